/*
 * Builds a small tree of system files in a temporary folder and points the ids at it, so that the
 * address, the unique id and the model follow from what the test wrote. Files pile up or are
 * overwritten within a test, so the order of its steps matters. The advertising id is tested both
 * with an engine stepping frames and without one, through Poll().
 */
#include "platform/device_ids.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "testing/engine_fixture.h"

namespace dobon::platform {
namespace {

// A stand-in for /sys/class/net and /etc/machine-id in a temporary folder.
class FakeSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds the
    // real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "dobon-ids-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "net");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void AddInterface(const std::string& name, const std::string& address, const char* marker) {
    auto dir = root_ / "net" / name;
    std::filesystem::create_directories(dir);
    // No marker makes a wired interface. A folder serves as the marker because the code only asks
    // whether the entry exists.
    if (marker) std::filesystem::create_directories(dir / marker);
    std::ofstream(dir / "address") << address << "\n";
  }
  void WriteMachineId(const std::string& text) { std::ofstream(root_ / "machine-id") << text; }
  void WriteModel(const std::string& file, const std::string& text) {
    std::ofstream(root_ / file, std::ios::binary) << text;
  }
  DesktopDeviceIds Ids() {
    return DesktopDeviceIds(root_ / "net", root_ / "machine-id",
                            {root_ / "devicetree-model", root_ / "product_name"});
  }

  std::filesystem::path root_;
};

TEST_F(FakeSystem, WifiAddressIsTheFirstWirelessInterface) {
  EXPECT_EQ(Ids().WifiMacAddress(), "");
  AddInterface("eth0", "11:22:33:44:55:66", nullptr);
  AddInterface("lo", "00:00:00:00:00:00", nullptr);
  EXPECT_EQ(Ids().WifiMacAddress(), "");
  AddInterface("wlp3s0", "aa:bb:cc:dd:ee:03", "phy80211");
  AddInterface("wlan9", "aa:bb:cc:dd:ee:09", "wireless");
  // "wlan0" sorts first but its address is malformed, and "wlan9" sorts before "wlp3s0", so the
  // address ending in 09 wins although it was added later.
  AddInterface("wlan0", "not an address", "wireless");
  EXPECT_EQ(Ids().WifiMacAddress(), "aa:bb:cc:dd:ee:09");
}

TEST_F(FakeSystem, UniqueIdIsDerivedFromTheMachineId) {
  EXPECT_EQ(Ids().DeviceUniqueId(), "");
  // The newline is trimmed before the length check, which leaves the 32 digits required.
  WriteMachineId("0123456789abcdef0123456789abcdef\n");
  std::string id = Ids().DeviceUniqueId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The machine id is this half written twice, so finding it in the result would mean that the
  // source shows through.
  EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Ids().DeviceUniqueId(), id);
  WriteMachineId("fedcba9876543210fedcba9876543210");
  EXPECT_NE(Ids().DeviceUniqueId(), id);
  WriteMachineId("not a machine id");
  EXPECT_EQ(Ids().DeviceUniqueId(), "");
}

TEST_F(FakeSystem, ModelIsTheFirstFirmwareNameThatReadsAsText) {
  EXPECT_EQ(Ids().DeviceModel(), "");
  WriteModel("product_name", "ThinkPad X1 Carbon\n");
  EXPECT_EQ(Ids().DeviceModel(), "ThinkPad X1 Carbon");
  // The device tree's text ends in a NUL; it comes first when present.
  WriteModel("devicetree-model", std::string("Raspberry Pi 4 Model B\0", 23));
  // The name has 22 characters; the length 23 given above carries the NUL into the file, and the
  // reader has to cut it off.
  EXPECT_EQ(Ids().DeviceModel(), "Raspberry Pi 4 Model B");
  // A file that holds no readable name is passed over.
  WriteModel("devicetree-model", std::string("\x01\x02", 2));
  EXPECT_EQ(Ids().DeviceModel(), "ThinkPad X1 Carbon");
}

class DesktopAdvertisingIdTest : public testing::EngineFixture {};

TEST_F(DesktopAdvertisingIdTest, AnsweredEmptyOnTheNextFrame) {
  DesktopDeviceIds ids;
  std::vector<std::string> answers;
  EXPECT_TRUE(ids.RequestAdvertisingId([&](const std::string& id) { answers.push_back(id); }));
  EXPECT_TRUE(answers.empty());
  StepFrames(1);
  EXPECT_EQ(answers, std::vector<std::string>{""});
  // The answer went through the engine, so none was left waiting here.
  EXPECT_EQ(ids.Poll(), 0u);
}

TEST_F(FakeSystem, WithoutAnEngineAnswersWaitForPoll) {
  DesktopDeviceIds ids = Ids();
  int answers = 0;
  std::string got = "unset";
  EXPECT_TRUE(ids.RequestAdvertisingId([&](const std::string& id) {
    ++answers;
    got = id;
  }));
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(ids.Poll(), 1u);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(got, "");
  EXPECT_EQ(ids.Poll(), 0u);
  // An empty callback is refused at once, and nothing is queued for it.
  EXPECT_FALSE(ids.RequestAdvertisingId(nullptr));
}

}  // namespace
}  // namespace dobon::platform

/*
 * Drives the choice of device identifier against a recording platform: hashed Wi-Fi address first,
 * then advertising id, then unique id. A test sets what the platform reports, calls GetDeviceID()
 * and looks at what the handler collected; where the advertising id is asked for, the test itself
 * delivers the answer.
 */
#include "app/device_id_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/recording_platform.h"

namespace dobon::app {
namespace {

class DeviceIDManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handler_ = DeviceIDManager::AddDeviceIDHandler(
        [this](const std::string& id) { received_.push_back(id); });
  }
  // The handler list outlives the fixture and the handler captures this, so leaving it registered
  // would let a later test call into a destroyed object.
  void TearDown() override { DeviceIDManager::RemoveDeviceIDHandler(handler_); }

  testing::RecordingPlatform platform_;
  // Bound to an object platform_ owns, so platform_ must be declared first.
  testing::RecordingDeviceIds& ids_ = *platform_.deviceIds;
  DeviceIDManager::HandlerId handler_ = 0;
  std::vector<std::string> received_;
};

TEST_F(DeviceIDManagerTest, RealWifiAddressIsHashedAtOnce) {
  ids_.wifi_mac = "aa:bb:cc:dd:ee:ff";
  DeviceIDManager::GetDeviceID();
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0], DeviceIDManager::Md5Hex("aa:bb:cc:dd:ee:ff"));
  // A published MD5 example pins the algorithm and the lower-case form, which the comparison above
  // cannot do since both of its sides use Md5Hex.
  EXPECT_EQ(DeviceIDManager::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ids_.advertising_requests, 0);
}

TEST_F(DeviceIDManagerTest, PlaceholderAddressFallsBackToTheAdvertisingId) {
  for (const char* mac : {"", "02:00:00:00:00:00", "00:00:00:00:00:00"}) {
    received_.clear();
    ids_.wifi_mac = mac;
    DeviceIDManager::GetDeviceID();
    EXPECT_TRUE(received_.empty()) << mac;  // the answer is still to come
    ids_.AnswerAdvertisingId("38400000-8cf0-11bd-b23e-10b96e40000d");
    // As given, not hashed.
    EXPECT_EQ(received_, std::vector<std::string>{"38400000-8cf0-11bd-b23e-10b96e40000d"}) << mac;
  }
}

TEST_F(DeviceIDManagerTest, EmptyAdvertisingIdGivesTheUniqueId) {
  ids_.wifi_mac = "02:00:00:00:00:00";
  ids_.unique_id = "unique-1";
  DeviceIDManager::GetDeviceID();
  // The unique id is read only after the advertising id has come back empty.
  EXPECT_EQ(ids_.unique_id_queries, 0);
  ids_.AnswerAdvertisingId("");
  EXPECT_EQ(received_, std::vector<std::string>{"unique-1"});
}

TEST_F(DeviceIDManagerTest, RefusedRequestGivesTheUniqueIdAtOnce) {
  ids_.accept_advertising_request = false;
  ids_.unique_id = "unique-2";
  DeviceIDManager::GetDeviceID();
  EXPECT_EQ(received_, std::vector<std::string>{"unique-2"});

  received_.clear();
  ids_.unique_id = "";
  DeviceIDManager::GetDeviceID();  // nothing to be had: an empty id
  // One call with an empty string, not silence: handlers must cope with an empty id.
  EXPECT_EQ(received_, std::vector<std::string>{""});
}

TEST_F(DeviceIDManagerTest, LateAnswerReachesOnlyHandlersStillRegistered) {
  std::vector<std::string> other;
  auto other_handler =
      DeviceIDManager::AddDeviceIDHandler([&](const std::string& id) { other.push_back(id); });
  DeviceIDManager::GetDeviceID();
  // Removed between request and answer; the handlers are looked up when the answer arrives.
  DeviceIDManager::RemoveDeviceIDHandler(other_handler);
  ids_.AnswerAdvertisingId("late-id");
  EXPECT_EQ(received_, std::vector<std::string>{"late-id"});
  EXPECT_TRUE(other.empty());
}

TEST_F(DeviceIDManagerTest, AnswerAfterThePlatformIsReplaced) {
  ids_.wifi_mac = "";
  DeviceIDManager::GetDeviceID();
  // The callbacks are taken out first, because ids_ dangles once the last reference to the device
  // ids is dropped below.
  auto pending = std::move(ids_.pending);
  ids_.pending.clear();
  platform::Platform::Get().deviceIds.reset();
  std::weak_ptr<testing::RecordingDeviceIds> gone = platform_.deviceIds;
  platform_.deviceIds.reset();
  // Proves that a pending request keeps only a weak reference to the device ids.
  ASSERT_TRUE(gone.expired());
  for (auto& answer : pending) answer("");  // the unique id is no longer to be had
  EXPECT_EQ(received_, std::vector<std::string>{""});
}

}  // namespace
}  // namespace dobon::app

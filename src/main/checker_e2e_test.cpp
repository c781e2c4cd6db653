// The card checker through the app's own start-up: master tables cached by a first run against
// the reference game server, bundles left on the device with their version list, then the app
// started in the checker's scene (as `dobon --scene cardchecker` does).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "content/asset_bundle_manager.h"
#include "content/asset_bundle_utility.h"
#include "content/audio_manager.h"
#include "content/member_voice_set.h"
#include "engine/text.h"
#include "main/command_line.h"
#include "net/api/client.h"
#include "testing/app/test_app.h"
#include "testing/bundle_fixture.h"
#include "testing/test_game_server.h"
#include "tools/card_checker/card_checker.h"
#include "tools/card_checker/card_checker_list.h"
#include "tools/card_checker/checker_dobon_scene.h"
#include "ui/menu_popup.h"

namespace dobon {
namespace {

using testing::BundleAsset;
using testing::TestApp;
using testing::TinyPng;

constexpr std::int32_t kMember = 1;

// The bundles of member 1 that the checker shows, by name.
std::map<std::string, std::string> MemberBundles() {
  using content::MemberVoiceSet;
  // The sprite's name is what matters here; its picture is a tiny placeholder.
  auto sprite = [](std::string name) {
    return BundleAsset{std::move(name), "sprite", TinyPng(), ""};
  };
  // ClipName builds the asset name from member and voice id, so the fixture follows the same
  // naming as the voice set.
  auto voice = [](std::int32_t id) {
    return BundleAsset{MemberVoiceSet::ClipName(kMember, id), "audio", testing::SilentWav(0.5), ""};
  };
  // Voice 53 is packed twice, in the voice bundle and in the introduction's, so neither bundle
  // depends on the other for it.
  return {
      {"voice_np_001_i", testing::MakeBundle({voice(53)})},
      {"fxmember1", testing::MakeBundle({sprite("cutin_dobon_1")})},
      {"guidemember1", testing::MakeBundle({sprite("guide_A_1"), sprite("guide_B_1")})},
      {"fxhonnin1",
       testing::MakeBundle({sprite("fx_honnin_member_1"), sprite("fx_honnin_member_ef_1"),
                            sprite("fx_honnin_tx_1"), voice(53), voice(54)})},
  };
}

// Leaves the bundles in the data folder's asset folder, named by their hashes, with the stored
// version list that names them.
void LeaveBundlesOnTheDevice(const std::filesystem::path& dataDir,
                             const std::map<std::string, std::string>& bundles) {
  const std::filesystem::path folder = dataDir / content::AssetBundleUtility::kAssetFolder;
  std::filesystem::create_directories(folder);
  std::string list = R"({"time":"test","assetBundleHashDatas":[)";
  bool first = true;
  for (const auto& [name, bytes] : bundles) {
    // The hash serves both as the file's name and as the list's entry, so a listed bundle leads
    // straight to its file.
    const std::string hash = content::AssetBundleUtility::ContentHash(bytes);
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the list is stored. Binary mode keeps line-end bytes from being translated.
    std::ofstream(folder / hash, std::ios::binary) << bytes;
    // The entries follow the map's order, fxhonnin1 first, with a comma before each one but the
    // first. Names go in unescaped, so they must not contain quotes or backslashes.
    list += std::string(first ? "" : ",") + R"({"assetBundleName":")" + name +
            R"(","assetBundleHash":")" + hash + R"(","assetBundleSize":)" +
            std::to_string(bytes.size()) + R"(,"download":true})";
    first = false;
  }
  list += "]}";
  app::Utility::SaveCFile((folder / content::AssetBundleUtility::assetVerssionFile).string(), list,
                          true);
}

// Searches the root objects in turn and returns the first component of the type, or null when no
// root has one.
template <class T>
T* Shown(TestApp& app) {
  for (engine::GameObject* root : app.engine().RootObjects())
    if (T* found = root->GetComponentInChildren<T>()) return found;
  return nullptr;
}

TEST(CardCheckerEndToEnd, BrowsesCardsPlaysAVoiceReplaysACutInAndTheIntroductionThenLeaves) {
  // Declared before the app, so it is destroyed after it and the app never outlives its server.
  testing::TestGameServer server;
  TestApp app;
  {
    // A first run caches the master tables in the folder the checker then starts on.
    TestApp first;
    // The folder belongs to the outer app, so the cached tables remain when this first app is
    // destroyed at the end of the block.
    first.environment.dataDir = app.folder.path();
    first.UseGameServer(server);
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(first.RunUntilScene("menu"));
    api::Client& client = *api::Client::Instance();
    using R = api::RESULTTYPE;
    // Each command's result is checked before the next is sent, so a failure stops the test at the
    // step that caused it.
    ASSERT_EQ(first.RunCommand([&](auto cb) { return client.CreateDeviceKey(cb); }), R::SUCCESS);
    ASSERT_EQ(first.RunCommand([&](auto cb) { return client.CreateUser("tester", cb); }),
              R::SUCCESS);
    int error = 0;
    ASSERT_EQ(first.RunCommand([&](auto cb) { return client.Login(error, cb); }), R::SUCCESS);
    for (int group = 1; group <= 3; ++group)
      ASSERT_EQ(first.RunCommand([&](auto cb) { return client.GetMasterData(group, {}, cb); }),
                R::SUCCESS);
    app::MasterData::Instance().Save();
    app::MasterData::Instance().WaitForSaves();
    // The version list is written last, on the main thread.
    const auto versions = app.folder.path() / app::MasterDataBase::kVersionFile;
    // Waiting for the saves isn't enough for this file: frames must keep running for the main
    // thread to write it.
    ASSERT_TRUE(first.RunUntil([&] { return std::filesystem::exists(versions); }));
  }

  app.UseGameServer(server);
  // Resolving the name through the command line's own lookup puts that mapping under test as well.
  std::optional<std::string> scene = app_main::SceneOfName("cardchecker");
  ASSERT_TRUE(scene);
  app.environment.firstScene = *scene;
  ASSERT_TRUE(app.Start());
  const std::map<std::string, std::string> bundles = MemberBundles();
  // The bundles are put down before the frames that lead to Checker_Out, so they are on the disk
  // when that scene comes up.
  LeaveBundlesOnTheDevice(app.folder.path(), bundles);
  ASSERT_TRUE(app.RunUntilScene("Checker_Out"));
  app.StepFrames(10);

  // The device id arrives after the view asked for it, and then shows.
  const std::string deviceIdPath = "Canvas/CardChecker/TestDeviceID/deviceID";
  ASSERT_NE(app.Get<engine::Text>(deviceIdPath), nullptr);
  EXPECT_EQ(app.Get<engine::Text>(deviceIdPath)->GetText(), "");
  ASSERT_GT(app.platform.deviceIds->AnswerAdvertisingId("advertising-id-1"), 0u);
  app.StepFrames(2);
  EXPECT_FALSE(app.Get<engine::Text>(deviceIdPath)->GetText().empty());
  // Compared with the id GameData holds, not with the literal answered above, so the test doesn't
  // fix how one follows from the other.
  EXPECT_EQ(app.Get<engine::Text>(deviceIdPath)->GetText(), app::GameData::Instance().deviceId);

  // The first member and its cards, from the cached tables.
  auto* menu = Shown<checker::CardCheckerMenu>(app);
  ASSERT_NE(menu, nullptr);
  // Guards the index 0 on the next line.
  ASSERT_FALSE(menu->d_member.Get()->Options().empty());
  EXPECT_EQ(menu->d_member.Get()->Options()[0].text, "1_日向 ひかり");
  ASSERT_EQ(menu->d_Card.Get()->Options().size(), 4u);
  ui::Common_Card* large = Shown<checker::CardChecker>(app)->common_card.Get();
  EXPECT_EQ(large->mst()->cardId, 101);
  ASSERT_TRUE(app.Tap("Canvas/CardChecker/Menu/btnNext"));
  EXPECT_EQ(large->mst()->cardId, 102);
  ASSERT_TRUE(app.Tap("Canvas/CardChecker/MenuList/btnNormalCards"));
  // The newest popup is at the back of the stack; the cast gives null if something other than the
  // card list is on top.
  auto* list = dynamic_cast<checker::CardCheckerList*>(ui::MenuPopup::Instance()->Stack().back());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->mstIdolCards.size(), 2u) << "101 and 103";
  // Index 1 of the normal cards 101 and 103 is 103, the number the details must show.
  list->ShowCardInfo(list->mstIdolCards[1]);
  auto* info = dynamic_cast<checker::CardCheckerInfo*>(ui::MenuPopup::Instance()->Stack().back());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->txtPctg.Get()->GetText(), "103");
  // The details lie on top of the list, so they are closed first.
  info->OnClose();
  list->OnClose();
  app.StepFrames(2);

  // The member's in-game line, from the bundle left on the device.
  checker::VoiceChecker* voices = menu->voiceChecker.Get();
  // The set is tested for null before it is asked for clip 53, and the GetClip call below relies
  // on both checks.
  ASSERT_TRUE(voices->voiceSet && voices->voiceSet->IsClip(53));
  ASSERT_TRUE(app.Tap("Canvas/CardChecker/VoiceChecker/btnPlay"));
  EXPECT_TRUE(content::AudioManager::Instance()->IsPlaying(voices->voiceSet->GetClip(53)));
  ASSERT_NE(voices->honnin.audioClip, nullptr);

  ASSERT_TRUE(app.Tap("Canvas/CardChecker/btnChangeScene"));
  ASSERT_TRUE(app.RunUntilScene("Checker_In"));
  app.StepFrames(10);
  auto* replay = Shown<checker::CheckerDobonScene>(app);
  ASSERT_NE(replay, nullptr);
  ASSERT_TRUE(app.Tap("Canvas/CheckerDobonScene/btnFx5"));
  EXPECT_TRUE(replay->fxView.Get()->cutinDobon->Owner().ActiveSelf()) << "the dobon cut-in";
  ASSERT_TRUE(app.Tap("Canvas/CheckerDobonScene/btnSelectMember"));
  checker::CheckerFxIntroHonnin* intro = replay->fxHonnin.Get();
  // The introduction need not show in the frame of the tap, so it gets up to 3 seconds to appear.
  ASSERT_TRUE(app.RunUntil([&] { return intro->IsShowing(); }, 3.0));
  EXPECT_TRUE(intro->member.Get()->Owner().ActiveSelf());

  ASSERT_TRUE(app.Tap("Canvas/CheckerDobonScene/btnTitle"));
  ASSERT_TRUE(app.RunUntilScene("menu"));
  app.StepFrames(2);
  // Read only after the menu scene is up and two more frames have run, which gives the checker's
  // scenes time to let go of their bundles.
  const auto& registry = content::AssetBundleManager::Instance()->downloadedAssetBundleDic();
  for (const auto& [name, bytes] : bundles) {
    const auto found = registry.find(name);
    // A bundle passes if it has left the registry or is still listed with no references; a count
    // of 1 or more fails and prints its name.
    EXPECT_TRUE(found == registry.end() || found->second->referencedCount <= 0)
        << name << " is still held";
  }
  EXPECT_EQ(app.ErrorsContaining("Checker"), 0);
}

}  // namespace
}  // namespace dobon

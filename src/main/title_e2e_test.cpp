// The title page's login chain end to end: the app built through its own start-up against the
// reference game server on loopback, driven by taps on the title and on the screens the chain
// opens.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "cards/card_get.h"
#include "engine/atomic_file.h"
#include "engine/button.h"
#include "engine/data_folder.h"
#include "engine/image.h"
#include "engine/preferences.h"
#include "engine/text.h"
#include "engine/web_backend.h"
#include "shell/main.h"
#include "shell/title_scene.h"
#include "testing/app/test_app.h"
#include "testing/game_server/store.h"
#include "testing/server_programs.h"
#include "testing/test_config.h"
#include "testing/test_game_server.h"
#include "ui/dialog_net_error.h"
#include "ui/dialog_ok.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/sprite_card.h"

namespace dobon {
namespace {

using testing::TestApp;
using testing::TestGameServer;

constexpr const char* kTapArea = "Canvas/TitleScene/Title/title_btn_group/TapArea";
constexpr const char* kPopups = "Canvas/MenuPopup/";

// The app's web backend, counting the transfers to each page (the address without its query).
class CountingWebBackend : public engine::WebBackend {
 public:
  explicit CountingWebBackend(std::shared_ptr<engine::WebBackend> inner)
      : inner_(std::move(inner)) {}
  TransferId Start(engine::WebTransferSpec spec,
                   std::weak_ptr<engine::WebTransferSink> sink) override {
    std::string page = spec.url.substr(0, spec.url.find('?'));
    page = page.substr(page.rfind('/') + 1);
    ++counts_[page];
    const TransferId id = inner_->Start(std::move(spec), std::move(sink));
    if (onStarted) onStarted(page);
    return id;
  }
  void Cancel(TransferId id) override { inner_->Cancel(id); }
  void Poll() override { inner_->Poll(); }
  // Transfers to the page named by its last path part ("login.twl").
  int Count(const std::string& page) const {
    auto it = counts_.find(page);
    return it == counts_.end() ? 0 : it->second;
  }
  // Runs once each transfer is on its way, with its page.
  std::function<void(const std::string& page)> onStarted;

 private:
  std::shared_ptr<engine::WebBackend> inner_;
  std::map<std::string, int> counts_;
};

template <class Server>
std::shared_ptr<CountingWebBackend> UseServer(TestApp& app, const Server& server) {
  app.UseGameServer(server);
  auto counting = std::make_shared<CountingWebBackend>(app.environment.web);
  app.environment.web = counting;
  return counting;
}

// Starts the app and waits on the title page until it accepts a tap.
bool OpenTitle(TestApp& app) {
  if (!app.Start() || !app.RunUntilScene("menu", 15.0)) return false;
  return app.RunUntil([] {
    const shell::Main* main = shell::Main::Instance();
    const shell::TitleScene* root = shell::TitleScene::Instance();
    return main && main->canLogin && root && root->isInited();
  });
}

bool Usable(TestApp& app, const std::string& path) {
  // The busy indicator catches every touch while it is up.
  const ui::Indicator* indicator = ui::Indicator::Instance();
  const engine::Image* mask = indicator ? indicator->mask.Get() : nullptr;
  if (mask && mask->Owner().ActiveInHierarchy()) return false;
  engine::GameObject* object = app.Find(path);
  if (!object || !object->ActiveInHierarchy()) return false;
  const auto* button = object->GetComponent<engine::Button>();
  return !button || button->Interactable();
}

// The popups shown and the errors reported, for a failure message.
std::string WhatIsShown(TestApp& app) {
  std::string shown;
  if (ui::MenuPopup* host = ui::MenuPopup::Instance())
    for (ui::AbstractPopup* popup : host->Stack()) {
      shown += " " + popup->Owner().Name();
      if (auto* dialog = dynamic_cast<ui::DialogOK*>(popup))
        shown += " (" + dialog->text_body.Get()->GetText() + ")";
      if (auto* dialog = dynamic_cast<ui::DialogNetError*>(popup))
        shown += " (" + dialog->text.Get()->GetText() + ")";
    }
  for (const std::string& error : app.errors()) shown += "\n  " + error;
  return "popups:" + shown;
}

// Taps the object once it is shown and can be used.
bool TapWhenUsable(TestApp& app, const std::string& path, double seconds = 20.0) {
  if (!app.RunUntil([&] { return Usable(app, path); }, seconds)) {
    ADD_FAILURE() << "never usable: " << path << "; " << WhatIsShown(app);
    return false;
  }
  return app.Tap(path);
}

// Opens every prize of the draw scene at once and waits for the menu page it returns to.
bool OpenTheDrawTo(TestApp& app, shell::TitleScene::SCENE page) {
  if (!TapWhenUsable(app, "Canvas/Gacha/btn_all")) return false;
  const bool back = app.RunUntil(
      [&app, page] {
        // The obtained cards are shown with their growth; the popup is closed once it can be.
        engine::GameObject* canvas = app.Find("Canvas");
        if (auto* got = canvas ? canvas->GetComponentInChildren<cards::CardGet>() : nullptr) {
          engine::Button* close = got->btn_close.Get();
          if (close && close->Owner().ActiveInHierarchy()) app.Tap(close->Owner());
        }
        const shell::TitleScene* root = shell::TitleScene::Instance();
        return root && root->scene() == page;
      },
      30.0);
  if (!back) ADD_FAILURE() << "not back on the menu; " << WhatIsShown(app);
  return back;
}

// The cards the player owns on the server.
int CardsOnServer(TestGameServer& server, std::int64_t userId) {
  int count = 0;
  server->WithStore([&](game_server::Store& store) {
    auto rows = store.db().Prepare("SELECT COUNT(*) FROM cards WHERE user_id = ?");
    rows.Bind(1, userId);
    if (rows.Step()) count = rows.Int(0);
  });
  return count;
}

// The master groups of the reference server's catalogue.
std::size_t MasterGroups(const TestGameServer& server) {
  std::set<int> groups;
  for (const auto& table : const_cast<TestGameServer&>(server).server().catalogue().tables())
    groups.insert(table.group);
  return groups.size();
}

// A new player from an empty data folder, tapped through every step up to the first gacha.
void RunFirstStart(TestApp& app) {
  ASSERT_TRUE(OpenTitle(app));
  EXPECT_EQ(app.Get<engine::Text>("Canvas/TitleScene/Title/UserId/Text")->GetText(), "UserId : -");
  ASSERT_TRUE(app.Tap(kTapArea));
  ASSERT_TRUE(TapWhenUsable(app, std::string(kPopups) + "Riyoukiyaku/btnConsent"));
  ASSERT_TRUE(TapWhenUsable(app, std::string(kPopups) + "PlayerNameInput/Input"));
  app.finger().Type("Hanako");
  app.finger().Submit();
  ASSERT_TRUE(TapWhenUsable(app, std::string(kPopups) + "PlayerNameInput/OK"));
  ASSERT_TRUE(TapWhenUsable(
      app, std::string(kPopups) + "OshimenSelect/Groups/OshimenItemGroup/Items/OshimenItem", 30.0));
  ASSERT_TRUE(TapWhenUsable(app, std::string(kPopups) + "OshimenSelect/OK"));
  // The prologue's pages turn by themselves; its start button works on the last one.
  ASSERT_TRUE(TapWhenUsable(app, std::string(kPopups) + "Prologue/Start", 60.0));
  ASSERT_TRUE(app.RunUntilScene("gacha", 20.0)) << WhatIsShown(app);
}

TEST(TitleEndToEnd, AFirstStartRunsTheWholeChainAndTheFirstGachaToHome) {
  TestGameServer server;
  TestApp app;
  auto web = UseServer(app, server);
  RunFirstStart(app);
  if (HasFatalFailure()) return;

  const app::GameData& data = app::GameData::Instance();
  EXPECT_GT(data.userId, 0);
  EXPECT_NE(data.encryptUserId, "-");
  EXPECT_TRUE(data.checkDeviceKey());
  EXPECT_GT(data._userData->memberId, 0);
  EXPECT_EQ(data._userData->playerName, "Hanako");
  for (const char* page :
       {"createDeviceKey.twl", "createUser.twl", "login.twl", "selectOshiMember.twl", "gacha.twl",
        "np_kiyaku.txt", "AssetVersion.json"})
    EXPECT_EQ(web->Count(page), 1) << page;
  EXPECT_EQ(web->Count("getMasterData.twl"), static_cast<int>(MasterGroups(server)));
  // Every table is cached, with the version list (written in the background, so waited for).
  app::MasterData::Instance().WaitForSaves();
  app.StepFrames(1);
  for (const auto& table : app::MasterData::Instance().mstList())
    EXPECT_TRUE(std::filesystem::exists(app.folder.path() / table->Name())) << table->Name();
  // The first draw is shown face down; opened all at once, it leads home.
  ASSERT_TRUE(OpenTheDrawTo(app, shell::TitleScene::SCENE::HOME));
  EXPECT_TRUE(app.Find("Canvas/TitleScene/Home")->ActiveInHierarchy());
  EXPECT_TRUE(data._userData->isEndTutorialGacha);
  EXPECT_EQ(app.ErrorsContaining("Not available yet"), 0) << WhatIsShown(app);
}

TEST(TitleEndToEnd, AfterTheFirstStartTheGachaPageDrawsACardIntoTheCollection) {
  TestGameServer server(21);
  TestApp app;
  UseServer(app, server);
  RunFirstStart(app);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(OpenTheDrawTo(app, shell::TitleScene::SCENE::HOME));
  const app::GameData& data = app::GameData::Instance();
  const int cards = CardsOnServer(server, data.userId);
  const std::int32_t coins = data._userData->coin;

  ASSERT_TRUE(TapWhenUsable(app, "Canvas/TitleScene/Common_footer/btnGacha"));
  const std::string row = "Canvas/TitleScene/Gacha/List/Content/GachaItem/";
  ASSERT_TRUE(TapWhenUsable(app, row + "single_Coin/btn"));
  EXPECT_EQ(app.Get<engine::Text>(std::string(kPopups) + "GachaConfirm/obj_confirm/text_desc_b")
                ->GetText(),
            "1回ガチャを回しますか？");
  ASSERT_TRUE(TapWhenUsable(app, std::string(kPopups) + "GachaConfirm/obj_confirm/btnOK"));
  ASSERT_TRUE(app.RunUntilScene("gacha", 20.0)) << WhatIsShown(app);
  // The drawn card lies on the stage as a sprite of its picture.
  engine::GameObject* stage = app.Find("Canvas/Gacha/obj_3D");
  ASSERT_NE(stage, nullptr);
  engine::GameObject* card = nullptr;
  ASSERT_TRUE(app.RunUntil([&] { return (card = stage->FindDescendant("GachaCardItem_Card")); }))
      << WhatIsShown(app);
  auto* picture = card->GetComponent<ui::Sprite_Card>();
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->mst(), nullptr);
  ASSERT_EQ(data.gacha_winPrizeList.size(), 1u);
  EXPECT_EQ(picture->mst()->cardId, data.gacha_winPrizeList.front()->prizeId);
  ASSERT_TRUE(OpenTheDrawTo(app, shell::TitleScene::SCENE::GACHA));

  EXPECT_EQ(CardsOnServer(server, data.userId), cards + 1);
  EXPECT_EQ(data._userData->coin, coins - 100);
  ASSERT_EQ(data.gacha_winPrizeList.size(), 1u);
  // The page shows its rows again with the fresh counts.
  EXPECT_TRUE(app.RunUntil([&] { return Usable(app, row + "single_Coin/btn"); }));
  EXPECT_EQ(app.ErrorsContaining("Not available yet"), 0) << WhatIsShown(app);
}

TEST(TitleEndToEnd, AfterTheFirstStartThePresentBoxClaimsAllAndTheCoinsReachTheHeader) {
  TestGameServer server(21);
  TestApp app;
  UseServer(app, server);
  RunFirstStart(app);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(OpenTheDrawTo(app, shell::TitleScene::SCENE::HOME));
  const app::GameData& data = app::GameData::Instance();
  const std::int32_t coins = data._userData->coin;
  const std::string header = "Canvas/TitleScene/Common_header/txtCoin";
  ASSERT_TRUE(app.RunUntil(
      [&] { return app.Get<engine::Text>(header)->GetText() == std::to_string(coins); }));

  ASSERT_TRUE(TapWhenUsable(app, "Canvas/TitleScene/Home/btnPresentBox"));
  const std::string box = std::string(kPopups) + "PresentBox/";
  // The new player's welcome present, one row on the first page.
  ASSERT_TRUE(TapWhenUsable(app, box + "btnReceive"));
  EXPECT_EQ(app.Get<engine::Text>(box + "txtPage")->GetText(), "1");
  EXPECT_EQ(app.Find(box + "ScrollNormal/Content")->Children().size(), 1u);
  ASSERT_TRUE(TapWhenUsable(app, std::string(kPopups) + "DialogOKCancel/OK"));
  // Nothing to present: the server's message, then the emptied box.
  ASSERT_TRUE(TapWhenUsable(app, std::string(kPopups) + "DialogOK/OK")) << WhatIsShown(app);
  EXPECT_TRUE(app.RunUntil([&] { return app.Find(box + "goNothing")->ActiveInHierarchy(); }));
  EXPECT_FALSE(app.Get<engine::Button>(box + "btnReceive")->Interactable());
  EXPECT_EQ(data._userData->coin, coins + 500);
  EXPECT_TRUE(app.RunUntil(
      [&] { return app.Get<engine::Text>(header)->GetText() == std::to_string(coins + 500); }));
  ASSERT_TRUE(TapWhenUsable(app, box + "btnClose"));
  EXPECT_EQ(app.ErrorsContaining("Not available yet"), 0) << WhatIsShown(app);
}

TEST(TitleEndToEnd, AtTheNextStartTheSavedPlayerGoesHomeOnTheCachedMasterData) {
  TestGameServer server;
  testing::TempDataFolder folder;
  {
    TestApp first;
    first.environment.dataDir = folder.path();
    UseServer(first, server);
    RunFirstStart(first);
    if (HasFatalFailure()) return;
  }
  const std::filesystem::path versions = folder.path() / app::MasterDataBase::kVersionFile;
  ASSERT_TRUE(std::filesystem::exists(versions));
  const auto written = std::filesystem::last_write_time(versions);

  TestApp next;
  next.environment.dataDir = folder.path();
  auto web = UseServer(next, server);
  ASSERT_TRUE(OpenTitle(next));
  const app::GameData& data = app::GameData::Instance();
  EXPECT_EQ(next.Get<engine::Text>("Canvas/TitleScene/Title/UserId/Text")->GetText(),
            "UserId : " + data.encryptUserId);
  EXPECT_GT(app::MasterData::Instance().mstIdolMemberList->size(), 0u);
  ASSERT_TRUE(next.Tap(kTapArea));
  ASSERT_TRUE(next.RunUntil(
      [] {
        const shell::TitleScene* root = shell::TitleScene::Instance();
        return root && root->scene() == shell::TitleScene::SCENE::HOME;
      },
      20.0));
  EXPECT_EQ(web->Count("login.twl"), 1);
  for (const char* page : {"createDeviceKey.twl", "createUser.twl", "getMasterData.twl",
                           "selectOshiMember.twl", "gacha.twl", "np_kiyaku.txt"})
    EXPECT_EQ(web->Count(page), 0) << page;
  EXPECT_TRUE(next.Find("Canvas/TitleScene/Home")->ActiveInHierarchy());
  EXPECT_EQ(std::filesystem::last_write_time(versions), written);
}

bool OnHome() {
  const shell::TitleScene* root = shell::TitleScene::Instance();
  return root && root->scene() == shell::TitleScene::SCENE::HOME;
}

// The text of the OK dialog on top, or empty.
std::string ShownDialogText() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return {};
  for (ui::AbstractPopup* popup : host->Stack())
    if (auto* dialog = dynamic_cast<ui::DialogOK*>(popup);
        dialog && dialog->Owner().ActiveInHierarchy())
      return dialog->text_body.Get()->GetText();
  return {};
}

// Requests the app sent to a command page of the fake game server.
int SentTo(TestApp& app, std::string_view page) {
  int count = 0;
  for (const auto& sent : app.web->sent())
    if (sent.spec.url.starts_with(app.CommandUrl(page))) ++count;
  return count;
}

void Damage(const std::filesystem::path& file) {
  std::ofstream(file, std::ios::trunc | std::ios::binary) << R"({"int":{"oshimenId":)";
}

// A damaged preferences or credentials file gives way to its last good copy: the same player
// logs in, and no new account is made.
TEST(TitleEndToEnd, ADamagedSavedFileFallsBackToItsLastGoodCopyAndTheSamePlayerLogsIn) {
  TestGameServer server;
  testing::TempDataFolder folder;
  std::int32_t userId = 0;
  {
    TestApp first;
    first.environment.dataDir = folder.path();
    UseServer(first, server);
    RunFirstStart(first);
    if (HasFatalFailure()) return;
    userId = app::GameData::Instance().userId;
  }
  for (const char* name : {"preferences.json", "credentials.json"}) {
    SCOPED_TRACE(name);
    Damage(folder.path() / name);
    TestApp next;
    next.environment.dataDir = folder.path();
    auto web = UseServer(next, server);
    ASSERT_TRUE(OpenTitle(next));
    EXPECT_EQ(ShownDialogText(), "");
    EXPECT_EQ(app::GameData::Instance().userId, userId);
    ASSERT_TRUE(next.Tap(kTapArea));
    ASSERT_TRUE(next.RunUntil(OnHome, 20.0)) << WhatIsShown(next);
    EXPECT_EQ(web->Count("createDeviceKey.twl"), 0);
    EXPECT_EQ(web->Count("login.twl"), 1);
    EXPECT_EQ(app::GameData::Instance().userId, userId);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / (std::string(name) + ".unreadable")));
  }
}

// When a file and its last good copy are both damaged, the title says so before a tap can
// make a new account, and the damaged files stay aside.
TEST(TitleEndToEnd, ALostAccountIsSaidOnTheTitleBeforeANewOneIsMade) {
  TestApp app;
  for (const char* name : {"credentials.json", "credentials.json.bak"})
    Damage(app.folder.path() / name);
  app.AnswerCommand("createDeviceKey", R"({"resultCode":0,"deviceKey":"k-0123456789"})");
  ASSERT_TRUE(OpenTitle(app));
  EXPECT_EQ(ShownDialogText(), app::ConstLanguage::savedDataLostAlert);
  app.Tap(kTapArea);
  app.StepSeconds(1.0);
  EXPECT_EQ(SentTo(app, "createDeviceKey"), 0) << "no account before the notice is read";
  EXPECT_TRUE(std::filesystem::exists(app.folder.path() / "credentials.json.unreadable"));
  EXPECT_TRUE(std::filesystem::exists(app.folder.path() / "credentials.json.bak.unreadable"));
  ASSERT_TRUE(TapWhenUsable(app, std::string(kPopups) + "DialogOK/OK"));
  ASSERT_TRUE(TapWhenUsable(app, kTapArea));
  EXPECT_TRUE(app.RunUntil([&] { return SentTo(app, "createDeviceKey") > 0; }));
}

// A data folder the app cannot write is named on standard error and on the title, and the
// title logs in nobody: the account it made could not be kept.
TEST(TitleEndToEnd, AFolderThatCannotBeWrittenIsNamedAndKeepsTheLoginFromStarting) {
  TestApp app;
  app.environment.dataDir = "/proc/self/fdinfo";  // refused even to the superuser
  ::testing::internal::CaptureStderr();
  const bool opened = OpenTitle(app);
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(opened);
  EXPECT_NE(err.find("/proc/self/fdinfo cannot be written"), std::string::npos) << err;
  const std::string shown = ShownDialogText();
  EXPECT_NE(shown.find("データフォルダに書き込めません"), std::string::npos) << shown;
  EXPECT_NE(shown.find("/proc/self/fdinfo"), std::string::npos) << shown;
  ASSERT_TRUE(TapWhenUsable(app, std::string(kPopups) + "DialogOK/OK"));
  ASSERT_TRUE(TapWhenUsable(app, kTapArea));
  app.StepSeconds(1.0);
  EXPECT_NE(ShownDialogText().find("データフォルダに書き込めません"), std::string::npos);
  EXPECT_EQ(SentTo(app, "createDeviceKey"), 0);
}

// A first start into the data folder `data`, its saves finished; `then` runs while the app
// still does. The new player's id.
template <class Server>
std::int32_t FirstStartInto(const std::filesystem::path& data, const Server& server,
                            const std::function<void()>& then = {}) {
  TestApp first;
  first.environment.dataDir = data;
  UseServer(first, server);
  RunFirstStart(first);
  if (::testing::Test::HasFatalFailure()) return 0;
  app::MasterData::Instance().WaitForSaves();
  first.StepFrames(1);
  if (then) then();
  return app::GameData::Instance().userId;
}

// A save of the app killed at one step of its write.
struct KillPoint {
  const char* file;  // the file whose write dies
  engine::WriteStep step;
};
KillPoint kill_point;

void KillAtThePoint(const std::filesystem::path& path, engine::WriteStep step) {
  if (path.filename() == kill_point.file && step == kill_point.step) ::raise(SIGKILL);
}

// Temporary files of writes, anywhere below the folder.
int TemporaryFilesIn(const std::filesystem::path& dir) {
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.path().filename().string().find(".tmp") != std::string::npos) ++count;
  return count;
}

// Each kind of file a player cannot get back, and the master data, killed at every step of a
// save (a real SIGKILL of a process saving as the app does): the next start finds the same
// player, logs in without a new account, reads every file, and no temporary file stays.
TEST(TitleEndToEnd, KilledAtAnyStepOfASaveTheNextStartLogsTheSamePlayerIn) {
  namespace fs = std::filesystem;
  TestGameServer server;
  testing::TempDataFolder folder;
  const fs::path data = folder.path() / "data";
  std::string table;
  const std::int32_t userId = FirstStartInto(data, server, [&] {
    for (const auto& each : app::MasterData::Instance().mstList())
      if (table.empty() && each->joList()) table = each->Name();
  });
  if (HasFatalFailure()) return;
  struct Save {
    const char* what;
    std::string file;
    std::function<void()> run;  // in the process that is killed
  };
  const Save saves[] = {
      {"preferences", "preferences.json",
       [] {
         engine::Preferences::Instance().SetInt(app::GameData::PREFKEY_COLLECTION, 7);
         engine::Preferences::Instance().Save();
       }},
      {"credentials", "credentials.json", [] { app::GameData::Instance().Save(); }},
      {"saved match", "credentials.json", [] { app::GameData::Instance().ClearMultiGameInfo(); }},
      {"master table", table,
       [&data, &table] {
         for (const auto& each : app::MasterData::Instance().mstList())
           if (each->Name() == table) each->Save(data.string());
       }},
  };
  using engine::WriteStep;
  // A measurement, not a check of CI: that many kills at random moments of a process that
  // saves all four in a loop.
  if (const char* rounds = std::getenv("DOBON_RANDOM_KILLS")) {
    std::mt19937 random(1);
    const int count = std::atoi(rounds);
    int lost = 0;
    for (int round = 0; round < count; ++round) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        engine::DataFolder::Set(data);
        engine::Preferences::Reopen();
        engine::ProtectedStore::Reopen();
        for (;;)
          for (const Save& save : saves) save.run();
      }
      ::usleep(std::uniform_int_distribution<int>(1000, 200000)(random));
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      const int left = TemporaryFilesIn(data);
      TestApp next;
      next.environment.dataDir = data;
      auto web = UseServer(next, server);
      ASSERT_TRUE(OpenTitle(next));
      ASSERT_TRUE(next.Tap(kTapArea));
      const bool home = next.RunUntil(OnHome, 20.0);
      const bool same = app::GameData::Instance().userId == userId &&
                        web->Count("createDeviceKey.twl") == 0 && TemporaryFilesIn(data) == 0;
      if (!home || !same) ++lost;
      std::printf("kill %d: %d temporary files left, %s\n", round + 1, left,
                  home && same ? "same player home" : "LOST");
    }
    EXPECT_EQ(lost, 0);
    return;
  }
  for (const Save& save : saves) {
    for (WriteStep step :
         {WriteStep::kTemporaryWritten, WriteStep::kLastGoodCopyKept, WriteStep::kReplaced}) {
      if (save.file == table && step == WriteStep::kLastGoodCopyKept) continue;  // keeps none
      SCOPED_TRACE(std::string(save.what) + " killed at step " +
                   std::to_string(static_cast<int>(step)));
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        engine::DataFolder::Set(data);
        engine::Preferences::Reopen();
        engine::ProtectedStore::Reopen();
        kill_point = {save.file.c_str(), step};
        engine::SetWriteStepObserver(KillAtThePoint);
        save.run();
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      if (step != WriteStep::kReplaced) EXPECT_GT(TemporaryFilesIn(data), 0) << "the kill's";

      TestApp next;
      next.environment.dataDir = data;
      auto web = UseServer(next, server);
      ASSERT_TRUE(OpenTitle(next));
      EXPECT_EQ(TemporaryFilesIn(data), 0);
      EXPECT_EQ(ShownDialogText(), "");
      EXPECT_EQ(app::GameData::Instance().userId, userId);
      for (const auto& each : app::MasterData::Instance().mstList())
        if (each->Name() == table) EXPECT_TRUE(each->Load(data.string()));
      ASSERT_TRUE(next.Tap(kTapArea));
      ASSERT_TRUE(next.RunUntil(OnHome, 20.0)) << WhatIsShown(next);
      EXPECT_EQ(web->Count("createDeviceKey.twl"), 0);
      EXPECT_EQ(app::GameData::Instance().userId, userId);
    }
  }
}

// From a start on the title, through whatever the app says of a failed connection (each
// dialog's OK), to home.
bool LogInToHome(TestApp& app) {
  return app.RunUntil(
      [&app] {
        if (OnHome()) return true;
        ui::MenuPopup* host = ui::MenuPopup::Instance();
        ui::AbstractPopup* top = host && !host->Stack().empty() ? host->Stack().back() : nullptr;
        if (top && top->Owner().ActiveInHierarchy()) {
          if (engine::GameObject* ok = top->Owner().FindDescendant("OK");
              ok && Usable(app, TestApp::PathOf(*ok)))
            app.Tap(*ok);
        } else if (Usable(app, kTapArea)) {
          app.Tap(kTapArea);
        }
        return false;
      },
      60.0);
}

// The game server program killed (SIGKILL) in the middle of requests of a start's login chain:
// after the login was done and before its answer, and while the asset list and a bundle were
// fetched. The app says what failed, and once the server runs again on its data folder the
// same player logs in and reaches home, with no new account.
TEST(TitleEndToEnd, TheGameServerKilledDuringARequestLosesNothingAndTheSamePlayerLogsInAgain) {
  testing::GameServerProcess server;
  ASSERT_TRUE(server.running());
  testing::TempDataFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  const std::int32_t userId = FirstStartInto(data, server);
  if (HasFatalFailure()) return;
  struct Kill {
    std::string what;
    std::vector<std::string> options;  // of the server program
    std::string doneLine;              // killed once the server said it did this
    int startedTransfer = -1;          // else killed as this transfer of the chain starts
    int afterMicroseconds = 0;         // of real time from that start
  };
  std::vector<Kill> kills = {
      {"a login done and not answered", {"--late", "login:30000"}, "login "},
      {"the asset list fetched", {}, {}, 1},
      {"a bundle fetched", {}, {}, 3},
  };
  // A measurement, not a check of CI: that many kills at random moments of the chain.
  const char* rounds = std::getenv("DOBON_RANDOM_SERVER_KILLS");
  if (rounds) {
    std::mt19937 random(1);
    kills.clear();
    for (int round = 1; round <= std::atoi(rounds); ++round)
      kills.push_back({"random kill " + std::to_string(round),
                       {},
                       {},
                       std::uniform_int_distribution<int>(0, 3)(random),
                       std::uniform_int_distribution<int>(0, 20000)(random)});
  }
  int lost = 0;
  for (const Kill& kill : kills) {
    SCOPED_TRACE(kill.what);
    ASSERT_TRUE(server.Start(kill.options));
    TestApp next;
    next.environment.dataDir = data;
    auto web = UseServer(next, server);
    int started = 0;
    std::string during;
    web->onStarted = [&](const std::string& page) {
      if (started++ != kill.startedTransfer) return;
      ::usleep(static_cast<useconds_t>(kill.afterMicroseconds));
      server.Kill();
      during = page;
    };
    ASSERT_TRUE(OpenTitle(next));
    ASSERT_TRUE(next.Tap(kTapArea));
    if (!kill.doneLine.empty()) {
      ASSERT_TRUE(server.Said(kill.doneLine));
      server.Kill();
      during = kill.doneLine;
    }
    // A bundle may be fetched only once home shows.
    ASSERT_TRUE(next.RunUntil([&] { return !during.empty(); }, 30.0))
        << "the chain made fewer requests; " << WhatIsShown(next);
    next.StepSeconds(1.0);
    ASSERT_TRUE(server.Start());
    const bool home = LogInToHome(next);
    EXPECT_TRUE(home) << WhatIsShown(next);
    const bool same =
        app::GameData::Instance().userId == userId && web->Count("createDeviceKey.twl") == 0;
    EXPECT_TRUE(same) << "another account";
    if (!home || !same) ++lost;
    if (rounds)
      std::printf("%s, during %s: %s\n", kill.what.c_str(), during.c_str(),
                  home && same ? "the same player at home" : "LOST");
  }
  EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace dobon

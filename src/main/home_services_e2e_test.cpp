// The home page's services against the reference game server: the app, built through its own
// start-up, shows the day's login bonus from the home page's queue, keeps a changed setting
// across a restart, shows the server's banners, lists and claims missions that played matches
// completed, and secures an account and moves it to another data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_data.h"
#include "app/option.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/toggle.h"
#include "home/account_registration.h"
#include "home/ad_area.h"
#include "home/login_bonus.h"
#include "home/menu_menu.h"
#include "home/message.h"
#include "home/message_info.h"
#include "home/mission.h"
#include "home/mode_select.h"
#include "home/news_notice.h"
#include "net/api/commands/match_protocols.h"
#include "net/api/client.h"
#include "shell/main.h"
#include "shell/title_scene.h"
#include "testing/app/new_player.h"
#include "testing/app/test_app.h"
#include "testing/temp_data_folder.h"
#include "testing/test_game_server.h"
#include "ui/common_header.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon {
namespace {

using testing::TestApp;
using R = api::RESULTTYPE;

constexpr const char* kPopups = "Canvas/MenuPopup/";
constexpr const char* kTitleButtons = "Canvas/TitleScene/Title/title_btn_group/";

template <class T>
T* Shown(TestApp& app) {
  engine::GameObject* canvas = app.Find("Canvas");
  T* screen = canvas ? canvas->GetComponentInChildren<T>() : nullptr;
  return screen && screen->Owner().ActiveInHierarchy() ? screen : nullptr;
}

// A tap on a popup's button once nothing blocks the touch.
bool TapPopup(TestApp& app, const std::string& path) {
  const bool ready = app.RunUntil([&] {
    const ui::Indicator* indicator = ui::Indicator::Instance();
    const engine::Image* mask = indicator ? indicator->mask.Get() : nullptr;
    engine::GameObject* object = app.Find(kPopups + path);
    return !(mask && mask->Owner().ActiveInHierarchy()) && object && object->ActiveInHierarchy();
  });
  return ready && app.Tap(kPopups + path);
}

// Types into a popup's text field.
bool TypeInto(TestApp& app, const std::string& path, const std::string& text) {
  if (!TapPopup(app, path)) return false;
  app.finger().Type(text);
  app.finger().Submit();
  app.StepFrames(1);
  return true;
}

std::int64_t UserValue(testing::TestGameServer& server, std::int64_t userId,
                       std::string_view column) {
  return server->WithStore(
      [&](game_server::Store& store) { return store.UserValue(userId, column); });
}

class HomeServicesAgainstServer : public ::testing::Test {
 protected:
  // Day one: a new player made through the client's commands, with a favourite member and the
  // first gacha behind it, logged in and on the home page.
  void FirstDay(TestApp& app) {
    app.environment.dataDir = folder.path();
    testing::StartNewPlayerAtHome(app, server);
  }

  // A start on a data folder, on the title page ready for a tap.
  void OpenTitle(TestApp& app, const std::filesystem::path& dataDir) {
    app.environment.dataDir = dataDir;
    app.UseGameServer(server);
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(app.RunUntilScene("menu", 15.0));
    ASSERT_TRUE(app.RunUntil([] {
      const shell::Main* main = shell::Main::Instance();
      const shell::TitleScene* root = shell::TitleScene::Instance();
      return main && main->canLogin && root && root->isInited();
    }));
  }

  // Logs in from the title page and waits for the home page.
  void LogInFromTitle(TestApp& app) {
    ASSERT_TRUE(app.Tap(std::string(kTitleButtons) + "TapArea"));
    ASSERT_TRUE(app.RunUntil(
        [] {
          const shell::TitleScene* root = shell::TitleScene::Instance();
          return root && root->scene() == shell::TitleScene::SCENE::HOME;
        },
        30.0));
  }

  // A later start on the same data folder, logged in from the title page.
  void LaterStart(TestApp& app) {
    OpenTitle(app, folder.path());
    if (HasFatalFailure()) return;
    LogInFromTitle(app);
  }

  // The "login" states of the daily sheet's shown cells, as digits ("0" not received, "1"
  // earlier, "2" today).
  static std::string Days(const home::LoginBonus& sheet) {
    std::string days;
    for (const auto& weak : sheet.items) {
      const home::LoginBonusItem* cell = weak.Get();
      if (cell && cell->Owner().ActiveInHierarchy()) days += std::to_string(cell->bonus.loginType);
    }
    return days;
  }

  testing::TestGameServer server;
  testing::TempDataFolder folder;
};

TEST_F(HomeServicesAgainstServer, TheSecondDayShowsTheLoginBonusAndASettingSurvivesTheRestart) {
  server.EnableLoginBonus();
  {
    TestApp app;
    FirstDay(app);
    if (HasFatalFailure()) return;
    auto* sheet = Shown<home::LoginBonus>(app);
    ASSERT_NE(sheet, nullptr) << "the first day's bonus opens from the home page's queue";
    EXPECT_EQ(Days(*sheet), "2000000");
    ASSERT_TRUE(TapPopup(app, "LoginBonus/btnClose"));
    app.StepFrames(2);
    EXPECT_FALSE(ui::MenuPopup::Instance()->isShowDispDialog) << "closing clears the gate";

    // The automatic draw, on in the settings from the main menu.
    ASSERT_FALSE(app::Option::Instance().autodraw_active);
    ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnMenu"));
    ASSERT_TRUE(TapPopup(app, "MenuMenu/btnOption"));
    ASSERT_TRUE(TapPopup(app, "MenuOption/toggleAutoPassOn"));
    app.StepFrames(1);
    EXPECT_FALSE(app::Option::Instance().autodraw_active) << "kept only when the popup closes";
    ASSERT_TRUE(TapPopup(app, "MenuOption/btnClose"));
    app.StepFrames(1);
    EXPECT_TRUE(app::Option::Instance().autodraw_active);
  }
  // The setting is read back from the preferences, not kept in memory.
  app::Option::Instance().autodraw_active = false;
  server.AdvanceClock(std::chrono::hours(24));

  TestApp app;
  LaterStart(app);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(app::Option::Instance().autodraw_active);
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::LoginBonus>(app) != nullptr; }));
  EXPECT_EQ(Days(*Shown<home::LoginBonus>(app)), "1200000");
  ASSERT_TRUE(TapPopup(app, "LoginBonus/btnClose"));

  // The settings show it when opened again.
  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnMenu"));
  ASSERT_TRUE(TapPopup(app, "MenuMenu/btnOption"));
  app.StepFrames(1);
  auto* settings = Shown<home::MenuOption>(app);
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->toggle_autoPass[1].Get()->IsOn());
  EXPECT_FALSE(settings->toggle_autoPass[0].Get()->IsOn());
}

TEST_F(HomeServicesAgainstServer, TheHomeCarouselShowsTheServersBannerAndATapOpensTheNews) {
  TestApp app;
  FirstDay(app);
  if (HasFatalFailure()) return;
  home::AdArea* area = home::AdArea::Current();
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->adItems.size(), 1u);
  EXPECT_EQ(area->adItems[0].Get()->banner.title, "サービス開始");
  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/adArea"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::Notice>(app) != nullptr; }));
}

TEST_F(HomeServicesAgainstServer, TheModeChoiceShowsItsAnswersBannerAndATapOpensTheNews) {
  TestApp app;
  FirstDay(app);
  if (HasFatalFailure()) return;
  app::GameData::Instance().instructTutrial = false;
  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnGameStart"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::ModeSelect>(app) != nullptr; }, 10.0));
  home::ModeSelectAdArea* area = Shown<home::ModeSelect>(app)->modeSelectAdArea.Get();
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(area->Owner().ActiveInHierarchy());
  ASSERT_EQ(area->adItems.size(), 1u);
  EXPECT_EQ(area->adItems[0].Get()->banner.title, "オンライン対戦のご案内");
  ASSERT_TRUE(app.TapIn(Shown<home::ModeSelect>(app)->Owner(), "modeSelectAdArea"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::Notice>(app) != nullptr; }));
}

TEST_F(HomeServicesAgainstServer, TheFavouriteMembersMessageShowsInTheHeaderAndTakesOneLike) {
  TestApp app;
  FirstDay(app);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::MessageInfo>(app) != nullptr; }));
  home::MessageInfo* info = Shown<home::MessageInfo>(app);
  EXPECT_EQ(info->txtMessage.Get()->GetText(), "おはよううれしい");
  EXPECT_EQ(info->txtGoogCount.Get()->GetText(), "3");
  EXPECT_EQ(info->txtTime.Get()->GetText(), "2026/12/01 10:00:00投稿");
  ASSERT_TRUE(info->btnGood.Get()->ActiveInHierarchy());
  engine::GameObject* good = info->btnGood.Get();
  std::string path = good->Name();
  for (const engine::GameObject* p = good->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  ASSERT_TRUE(app.Tap(path));
  ASSERT_TRUE(app.RunUntil([&] { return info->txtGoogCount.Get()->GetText() == "4"; }));
  EXPECT_FALSE(info->btnGood.Get()->ActiveInHierarchy()) << "one like per player";
}

TEST_F(HomeServicesAgainstServer, AnIdolAccountComposesAMessageThatTheServerKeeps) {
  TestApp app;
  FirstDay(app);
  if (HasFatalFailure()) return;
  const std::int64_t userId = app::GameData::Instance().userId;
  server->WithStore([&](game_server::Store& store) {
    store.SetUserValue(userId, "user_type", 2);
    return 0;
  });
  // A member without a message yet: the header offers the idol account its post button.
  api::Client& client = *api::Client::Instance();
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.SelectOshiMember(2, cb); }), R::SUCCESS);
  ui::Common_header* header = Shown<ui::Common_header>(app);
  ASSERT_NE(header, nullptr);
  ASSERT_TRUE(app.RunUntil([&] {
    const engine::Button* post = header->btnTweet.Get();
    return post && post->Owner().ActiveInHierarchy();
  }));
  ASSERT_TRUE(app.Tap(header->btnTweet.Get()->Owner()));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::Message>(app) != nullptr; }));
  home::Message* composer = Shown<home::Message>(app);
  auto word = [&](std::int32_t id) -> home::MessageItem* {
    for (auto* item : composer->Owner().GetComponentsInChildren<home::MessageItem>()) {
      if (item->wordId == id) return item;
    }
    return nullptr;
  };
  ASSERT_NE(word(2), nullptr);
  app.StepFrames(2);  // the list lays its words out
  ASSERT_TRUE(app.Tap(word(2)->Owner()));  // "こんにちは" on the first tab
  ASSERT_GE(composer->toggles.size(), 2u);
  ASSERT_TRUE(app.Tap(composer->toggles[1].Get()->Owner()));
  ASSERT_TRUE(app.RunUntil([&] { return word(5) != nullptr; }));
  app.StepFrames(2);
  ASSERT_TRUE(app.Tap(word(5)->Owner()));  // "がんばる" on the second
  EXPECT_EQ(composer->txtInput.Get()->GetText(), "こんにちはがんばる");
  ASSERT_TRUE(app.TapIn(composer->Owner(), "btnSend"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::MessageConfirm>(app) != nullptr; }));
  ASSERT_TRUE(app.TapIn(Shown<home::MessageConfirm>(app)->Owner(), "btnOK"));

  // The server keeps it as the member's newest message, which the header then shows.
  ASSERT_TRUE(app.RunUntil([&] { return Shown<home::MessageInfo>(app) != nullptr; }));
  EXPECT_EQ(Shown<home::MessageInfo>(app)->txtMessage.Get()->GetText(), "こんにちはがんばる");
  EXPECT_EQ(Shown<home::Message>(app), nullptr);
  const std::string stored = server->WithStore([&](game_server::Store& store) {
    auto row = store.db().Prepare("SELECT word_ids FROM idol_messages WHERE user_id = ?");
    row.Bind(1, userId);
    return row.Step() ? row.Text(0) : std::string();
  });
  EXPECT_EQ(stored, "2|5");
}

TEST_F(HomeServicesAgainstServer, AMatchPlayedCompletesAMissionThatIsThenClaimed) {
  TestApp app;
  FirstDay(app);
  if (HasFatalFailure()) return;
  app::GameData& data = app::GameData::Instance();
  const std::int64_t coins = UserValue(server, data.userId, "coin");

  // A single-play match as the client reports it: begun, won by the local seat, posted.
  api::Client& client = *api::Client::Instance();
  std::int64_t transaction = 0;
  ASSERT_EQ(app.RunCommand([&](auto cb) {
              return client.BeginSingleGame(
                  1, 0, 0, 1, false,
                  [&, cb](R result, const std::shared_ptr<api::Protocol>& p) {
                    if (auto begun = std::dynamic_pointer_cast<api::beginSingleGame>(p))
                      transaction = begun->gameTransactionId;
                    cb(result, p);
                  });
            }),
            R::SUCCESS);
  ASSERT_NE(transaction, 0);
  api::endSingleGame::EndSingleGameParam report;
  for (int seat = 0; seat < 4; ++seat) report.AddSeatRanking(seat == 0 ? 120 : 0, seat == 0 ? 1 : 0);
  ASSERT_EQ(app.RunCommand([&](auto cb) {
              return client.EndSingleGame(transaction, false, &report, cb);
            }),
            R::SUCCESS);
  const std::int64_t afterMatch = UserValue(server, data.userId, "coin");

  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnMission"));
  auto* missions = static_cast<home::Mission*>(nullptr);
  ASSERT_TRUE(app.RunUntil([&] {
    missions = Shown<home::Mission>(app);
    return missions && missions->missionPages.size() == 2 && missions->missionPages[1].count > 0;
  }));
  // The weekly tab: one of five plays this week.
  const auto& weekly = missions->missionPages[home::Mission::page_weekly].missionDatas;
  ASSERT_EQ(weekly.size(), 1u);
  EXPECT_EQ(weekly[0].progressValue, 1);
  EXPECT_EQ(weekly[0].targetValue, 5);
  EXPECT_EQ(weekly[0].status, 0);
  ASSERT_TRUE(TapPopup(app, "Mission/btnRegular"));
  const auto& regular = missions->missionPages[home::Mission::page_regular].missionDatas;
  ASSERT_FALSE(regular.empty());
  EXPECT_EQ(regular[0].missionId, 1) << "the one play completed the first mission";
  EXPECT_EQ(regular[0].status, 1);

  // The first row's own claim button: that mission alone.
  ASSERT_TRUE(TapPopup(app, "Mission/scrollParent/scrollRegular/Scroll/Content/MissionItem/btnReceive"));
  ASSERT_TRUE(app.RunUntil([&] {
    return missions->missionPages[home::Mission::page_regular].missionDatas[0].status == 2;
  }));
  EXPECT_EQ(UserValue(server, data.userId, "coin"), afterMatch + 100);
  EXPECT_GT(afterMatch, coins) << "the match paid too";
  EXPECT_EQ(missions->missionPages[home::Mission::page_regular].page, 1);
}

TEST_F(HomeServicesAgainstServer, ARegisteredAccountMovesToAnotherDataFolderAndLogsInThere) {
  std::int64_t userId = 0;
  std::string password;
  {
    TestApp app;
    FirstDay(app);
    if (HasFatalFailure()) return;
    userId = app::GameData::Instance().userId;
    ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnMenu"));
    ASSERT_TRUE(TapPopup(app, "MenuMenu/btnAccountRegistration"));
    ASSERT_TRUE(TapPopup(app, "AccountRegistrationEntrance/goActive/btnMail"));
    ASSERT_TRUE(TapPopup(app, "AccountRegistrationAttention/btnOK"));
    ASSERT_TRUE(TypeInto(app, "AccountRegistration/inputMail", "player@example.invalid"));
    ASSERT_TRUE(TypeInto(app, "AccountRegistration/inputAnswer", "ポチ"));
    ASSERT_TRUE(TapPopup(app, "AccountRegistration/btnOK"));
    ASSERT_TRUE(TapPopup(app, "AccountRegistrationConfirm/btnOK"));
    ASSERT_TRUE(TapPopup(app, "AccountRegistrationComp/btnOK"));
    app.StepFrames(2);
    // The entrance shows the address and the issued password without being opened again, and
    // no longer offers the registration.
    auto* entrance = Shown<home::AccountRegistrationEntrance>(app);
    ASSERT_NE(entrance, nullptr);
    EXPECT_FALSE(entrance->goActive.Get()->ActiveSelf());
    ASSERT_TRUE(entrance->goParent.Get()->ActiveSelf());
    EXPECT_EQ(entrance->txtMail.Get()->GetText(), "player@example.invalid");
    password = entrance->txtPass.Get()->GetText();
    EXPECT_GE(password.size(), 8u);
    // The copy buttons put the public id and the password on the clipboard.
    ASSERT_TRUE(TapPopup(app, "AccountRegistrationEntrance/CopyUserId/btnCopy"));
    ASSERT_TRUE(TapPopup(app, "AccountRegistrationEntrance/goParent/CopyPassword/btnCopy"));
    EXPECT_EQ(app.platform.clipboard->copied,
              (std::vector<std::string>{app::GameData::Instance().encryptUserId, password}));
    EXPECT_TRUE(app.Find(std::string(kPopups) +
                         "AccountRegistrationEntrance/goParent/CopyPassword/Copied")
                    ->ActiveSelf());
    for (const std::string& error : app.errors()) {
      EXPECT_EQ(error.find(password), std::string::npos) << "the password is never reported";
      EXPECT_EQ(error.find("ポチ"), std::string::npos) << "neither is the secret answer";
    }
  }

  // Another device: a fresh data folder, the transfer from its title page.
  testing::TempDataFolder other;
  TestApp app;
  OpenTitle(app, other.path());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(app.Tap(std::string(kTitleButtons) + "AccountTransfer"));
  ASSERT_TRUE(TapPopup(app, "AccountTransferEntrance/goMail/btnMail"));
  ASSERT_TRUE(TypeInto(app, "AccountTransfer/inputMail", "player@example.invalid"));
  ASSERT_TRUE(TypeInto(app, "AccountTransfer/inputPassword", password));
  ASSERT_TRUE(TapPopup(app, "AccountTransfer/btnOK"));
  ASSERT_TRUE(TapPopup(app, "AccountTransferConf/btnOK"));
  ASSERT_TRUE(TapPopup(app, "AccountTransferComp/btnOK"));
  EXPECT_EQ(app::GameData::Instance().userId, userId);
  LogInFromTitle(app);
  if (HasFatalFailure()) return;
  EXPECT_EQ(app::GameData::Instance().userId, userId);
  EXPECT_EQ(app::GameData::Instance()._userData->playerName, "player");
}

}  // namespace
}  // namespace dobon

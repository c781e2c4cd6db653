// The way from the home page's start button into a match: the mode choice, the heart check and
// the item choice, against a scripted game server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "home/home.h"
#include "home/home_templates.h"
#include "home/mode_select.h"
#include "items/item_select.h"
#include "items/item_templates.h"
#include "items/use_heart_item_confirm.h"
#include "net/api/client.h"
#include "shell/main.h"
#include "shell/recording_shell_hooks.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/dialog_net_error.h"
#include "ui/dialog_ok_cancel.h"
#include "ui/popup_test_fixture.h"

namespace dobon::home {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Left without its closing brace so that Answer can append fields: with "isOpen":true added, the
// result is {"resultType":0,"resultCode":0,"isOpen":true}. Called with no fields, Answer adds just
// the brace.
constexpr const char* kOk = R"({"resultType":0,"resultCode":0)";

std::string Answer(const std::string& fields = "") {
  return std::string(kOk) + (fields.empty() ? "" : "," + fields) + "}";
}

// Walks up the parents and puts each name in front, which gives the root-first form that Tap
// takes, such as Canvas/Home/btnGameStart.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::GameObject* p = object.Parent(); p; p = p->Parent()) {
    path = p->Name() + "/" + path;
  }
  return path;
}

class GameStartTest : public ui::PopupTest {
 protected:
  // The order matters: templates and web backend are in place before the objects that use them,
  // and the user state is filled before Home is created, because the frame stepped at the end
  // already runs the page against it. The player starts with 5 hearts, so tests of a shortage have
  // to lower the count themselves.
  GameStartTest() {
    RegisterHomeTemplates();
    items::RegisterItemTemplates();
    engine::WebBackend::Install(server.backend());
    engine.CreateObject("Client")->AddComponent<api::Client>();
    main = engine.CreateObject("Main")->AddComponent<shell::Main>();
    app::GameData& data = app::GameData::Instance();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.token = "token-abcdef";
    data.multiServerIp.clear();
    data.multiServerPort = 0;
    data._userData = std::make_shared<app::userData>();
    data._userInfo = std::make_shared<app::userInfo>();
    user = data._userData.get();
    user->heart = 5;
    user->cardDeckId = 1;
    home = app::Utility::Instantiate<Home>("Home", canvas_object);
    home->Owner().SetAsFirstSibling();
    engine.Step(kFrame);
  }
  ~GameStartTest() override {
    // The backend comes from the server member, which is destroyed after this body, so it is
    // uninstalled while that member still lives. GameData is shared by the whole process, so the
    // token and server address are emptied to keep them out of the next test.
    engine::WebBackend::Install(nullptr);
    app::GameData& data = app::GameData::Instance();
    data.token.clear();
    data.multiServerIp.clear();
    data.multiServerPort = 0;
  }

  void OpenInfoAnswers(const std::string& fields) {
    server.Answer("getMultiOpenInfo", Answer(fields));
  }
  // Taps the start button and runs until the mode choice has its answer.
  ModeSelect* Start() {
    Tap("Canvas/Home/btnGameStart");
    StepFrames(10);
    return Top<ModeSelect>();
  }
  // Gives null for an empty stack and also for a popup of another type, so a non-null result
  // proves both that the popup is open and that no other lies over it.
  template <class T>
  T* Top() const {
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
  }
  void TapIn(const engine::Component& popup, std::string_view name) {
    engine::GameObject* object = popup.Owner().FindDescendant(name);
    // A fatal assertion in a helper leaves only the helper: the test is marked failed, but its
    // next statement still runs.
    ASSERT_NE(object, nullptr) << name;
    Tap(PathOf(*object));
  }
  // A missing object counts as hidden, so a false result alone does not prove that the button
  // exists.
  static bool ShownIn(const engine::Component& popup, std::string_view name) {
    const engine::GameObject* object = popup.Owner().FindDescendant(name);
    return object != nullptr && object->ActiveSelf();
  }

  testing::ScriptedGameServer server;
  shell::ScopedShellHooks shellHooks;
  shell::Main* main = nullptr;
  Home* home = nullptr;
  app::userData* user = nullptr;
};

TEST_F(GameStartTest, TheModeChoiceShowsTheOnlineButtonInTheLookTheServerGives) {
  struct Case {
    std::string name;
    std::string answer;
    bool open;
    std::string description;
    std::int32_t heartBetCnt;
  };
  // The heart maximum is held between 1 and 3: an answer without the field gives 3, a 7 is cut to
  // 3, and a 0 is raised to 1. An answer without a description must hide the text panel instead of
  // showing it empty.
  const std::vector<Case> cases = {
      {"closed", R"("isOpen":false,"description":"closed now")", false, "closed now", 3},
      {"open, no maximum", R"("isOpen":true,"description":"open")", true, "open", 3},
      {"open for two", R"("isOpen":true,"heartBetCnt":2)", true, "", 2},
      {"a maximum past the bet table", R"("isOpen":true,"heartBetCnt":7)", true, "", 3},
      {"a maximum below one heart", R"("isOpen":true,"heartBetCnt":0)", true, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenInfoAnswers(c.answer);
    ModeSelect* mode = Start();
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->Owner().ActiveSelf());
    EXPECT_EQ(ShownIn(*mode, "btnMultiEnable"), c.open);
    EXPECT_EQ(ShownIn(*mode, "btnMultiDisable"), !c.open);
    const ModeSelect::MultiMode& look = c.open ? mode->multiEnable : mode->multiDisable;
    EXPECT_EQ(look.panel.Get()->ActiveSelf(), !c.description.empty());
    if (!c.description.empty()) {
      EXPECT_EQ(look.text.Get()->GetText(), c.description);
    }
    EXPECT_EQ(mode->heartBetCnt, c.heartBetCnt);
    // Each round has to leave an empty stack, because the next one taps the start button on the
    // page again and expects its own mode choice on top.
    TapIn(*mode, "btnCancel");
    EXPECT_TRUE(host->Stack().empty());
  }
  // One request per opening: the answer of an earlier round is not reused, or the five cases would
  // be checked against old data.
  EXPECT_EQ(server.Count("getMultiOpenInfo"), cases.size());
}

TEST_F(GameStartTest, AModeChoiceThatCannotAskTheServerClosesWithTheError) {
  app::GameData::Instance().token.clear();  // logged out: nothing can be queued
  Tap("Canvas/Home/btnGameStart");
  StepFrames(2);
  // With the token gone the request never reaches the server, so the error dialog comes from the
  // client side alone, and the mode choice must have closed itself rather than wait for an answer.
  EXPECT_EQ(server.Count("getMultiOpenInfo"), 0u);
  auto stack = host->Stack();
  ASSERT_EQ(stack.size(), 1u) << "no hidden mode choice is left behind";
  EXPECT_NE(dynamic_cast<ui::DialogNetError*>(stack[0]), nullptr);
}

TEST_F(GameStartTest, AFailedAnswerOpensTheErrorDialog) {
  server.Answer("getMultiOpenInfo", R"({"resultType":2,"resultCode":20,"nextSceneType":1})");
  Start();
  ASSERT_FALSE(host->Stack().empty());
  EXPECT_NE(dynamic_cast<ui::DialogNetError*>(host->Stack().back()), nullptr);
}

TEST_F(GameStartTest, AnAnswerAfterTheModeChoiceIsGoneOnlyLiftsTheBusyIndicator) {
  server.Answer("getMultiOpenInfo",
                Answer(R"("isOpen":true,"isPlaying":true,)"
                       R"("serverIp":"127.0.0.1","serverPortNo":4100)"),
                5);
  Tap("Canvas/Home/btnGameStart");
  // The answer describes a running match with a full server address, which a living mode choice
  // would rejoin. Closing everything before the frames run makes it arrive for a popup that is
  // gone, so an empty call list shows that it was dropped, while the indicator must still be taken
  // down.
  host->CloseAll();
  StepFrames(60);
  EXPECT_EQ(server.Count("getMultiOpenInfo"), 1u);
  EXPECT_FALSE(indicator->show);
  EXPECT_TRUE(host->Stack().empty());
  EXPECT_THAT(shellHooks->calls, IsEmpty()) << "no rejoin from a choice that is gone";
}

TEST_F(GameStartTest, TheGoldenBetTimeCountsDownForAPlayerOfRankThree) {
  struct Case {
    std::int32_t rank;
    bool shown;
  };
  // Both ranks get the same 90 seconds, so only the rank can decide whether the panel shows. The
  // time sits in remainSecGTItem with remainSecGT at 0, which shows that the item's time is enough
  // by itself.
  for (const Case& c : {Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.rank);
    user->playerRank = c.rank;
    user->remainSecGT = 0;
    user->remainSecGTItem = 90;
    OpenInfoAnswers(R"("isOpen":true)");
    ModeSelect* mode = Start();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->pnael_multi_gbt.Get()->ActiveSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(mode->text_multi_gbt.Get()->GetText(), "01:30");
      // The clock is moved by hand and one frame lets the text follow. After 1.5 seconds just one
      // whole second counts, so 90 becomes 89, or 01:29. Another 89 seconds make 90.5 in total,
      // past the end, where the text must stop at 00:00 instead of going negative.
      engine.GetClock().SetNow(engine.GetClock().Now() + std::chrono::milliseconds(1500));
      StepFrames(1);
      EXPECT_EQ(mode->text_multi_gbt.Get()->GetText(), "01:29");
      engine.GetClock().SetNow(engine.GetClock().Now() + std::chrono::seconds(89));
      StepFrames(1);
      EXPECT_EQ(mode->text_multi_gbt.Get()->GetText(), "00:00");
      EXPECT_FALSE(mode->pnael_multi_gbt.Get()->ActiveSelf());
      EXPECT_EQ(user->remainSecGTItem, 0);
    }
    host->CloseAll();
    StepFrames(1);
  }
  // 125 seconds are 2 minutes and 5 seconds. 6000 seconds are 100 minutes, which stay minutes:
  // there is no hour part, and the field grows to three digits.
  EXPECT_EQ(ModeSelect::FormatCountdown(125), "02:05");
  EXPECT_EQ(ModeSelect::FormatCountdown(6000), "100:00");
}

TEST_F(GameStartTest, AnOfferedWatchIsUsedOnlyWhenThePlayerAgrees) {
  for (bool agree : {false, true}) {
    SCOPED_TRACE(agree);
    // The first answer says closed and the one after using the item says open, so the look of the
    // online button tells which of the two filled the popup. Declining keeps the first and
    // agreeing takes the second.
    OpenInfoAnswers(R"("isOpen":false,"isCheckUseGbtItem":true)");
    server.Answer("useGbtItem", Answer(R"("isOpen":true)"));
    Start();
    auto* dialog = Top<ui::DialogOKCancel>();
    ASSERT_NE(dialog, nullptr);
    agree ? dialog->OnOK() : dialog->OnCancel();
    StepFrames(10);
    ModeSelect* mode = Top<ModeSelect>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(ShownIn(*mode, "btnMultiEnable"), agree) << "filled from the answer in force";
    host->CloseAll();
    StepFrames(1);
  }
  // Counted over both rounds: a single request means that the declined round sent none.
  EXPECT_EQ(server.Count("useGbtItem"), 1u);
}

TEST_F(GameStartTest, ARunningOnlineMatchIsRejoinedAtOnce) {
  OpenInfoAnswers(R"("isOpen":true,"isPlaying":true,"serverIp":"127.0.0.1","serverPortNo":4100,)"
                  R"("authKey":77)");
  ModeSelect* mode = Start();
  ASSERT_NE(mode, nullptr);
  EXPECT_TRUE(mode->Owner().ActiveSelf());
  // The rejoin needs no tap on the online button; the answer to the opening request is enough. The
  // checks below cover what must be in GameData for it, including the login token copied to
  // multiToken.
  EXPECT_THAT(shellHooks->calls, ElementsAre("rejoin"));
  const app::GameData& data = app::GameData::Instance();
  EXPECT_EQ(data.multiServerIp, "127.0.0.1");
  EXPECT_EQ(data.multiServerPort, 4100);
  EXPECT_EQ(data.multiAuthKey, 77);
  EXPECT_EQ(data.multiToken, data.token);
}

// Walks through the branches of StartGame for a player with no hearts: no heart item, an item
// declined, and an item used. The local heart count stays at 0 throughout, so reaching the item
// choice at the end shows that the successful answer is trusted without another check of that
// count.
TEST_F(GameStartTest, WithoutHeartsTheShortageOrTheHeartItemComesFirst) {
  OpenInfoAnswers(R"("isOpen":false)");
  server.Answer("useHeartItem", Answer());
  user->heart = 0;
  user->heartItemCnt = 0;
  TapIn(*Start(), "btnSingle");
  EXPECT_NE(Top<items::DialogHeartNothing>(), nullptr);
  EXPECT_EQ(server.Count("useHeartItem"), 0u);
  host->CloseAll();
  StepFrames(1);

  user->heartItemCnt = 1;
  ModeSelect* mode = Start();
  TapIn(*mode, "btnSingle");
  auto* confirm = Top<items::UseHeartItemConfirm>();
  ASSERT_NE(confirm, nullptr);
  confirm->OnCancel();
  StepFrames(1);
  // Compared by pointer, since it must be the same popup that lay under the confirmation and not a
  // new one. isFinish has to be false again, or the next tap on its button would be ignored.
  EXPECT_EQ(Top<ModeSelect>(), mode) << "declined: the mode choice is usable again";
  EXPECT_FALSE(mode->isFinish);

  TapIn(*mode, "btnSingle");
  Top<items::UseHeartItemConfirm>()->OnOK();
  StepFrames(10);
  EXPECT_EQ(server.Count("useHeartItem"), 1u);
  EXPECT_NE(Top<items::ItemSelect>(), nullptr) << "the item choice follows the heart item";
}

TEST_F(GameStartTest, SinglePlayStartsWithTheChosenItems) {
  OpenInfoAnswers(R"("isOpen":true,"heartBetCnt":2)");
  // The scripted failure does no harm here, because the checks look at what was sent and not at
  // the match that would follow.
  server.Answer("beginSingleGame", R"({"resultType":2,"resultCode":20,"nextSceneType":1})");
  ModeSelect* mode = Start();
  TapIn(*mode, "btnSingle");
  mode->OnPlay_Single();  // a second tap starts no second flow
  auto* choice = Top<items::ItemSelect>();
  ASSERT_NE(choice, nullptr);
  // Two entries are the mode choice and one item choice above it; a second flow would have added a
  // third.
  EXPECT_EQ(host->Stack().size(), 2u);
  EXPECT_EQ(choice->heartData->maxCnt, 2);
  // One tap raises the bet from 1 to 2, the maximum that the server gave. The same 2 must then
  // appear in GameData and in the request, and the ticket id stays 0 because none was picked.
  TapIn(*choice, "btnHeartBet");
  TapIn(*choice, "btnPlay");
  StepFrames(10);
  const app::GameData& data = app::GameData::Instance();
  EXPECT_FALSE(data.isMultiPlay);
  EXPECT_EQ(data.useHeartCnt, 2);
  ASSERT_EQ(server.Count("beginSingleGame"), 1u);
  const auto request = server.LastRequest("beginSingleGame");
  EXPECT_EQ(request.at("heartCnt").to_number<int>(), 2);
  EXPECT_EQ(request.at("coinUpTicketId").to_number<int>(), 0);
}

TEST_F(GameStartTest, OnlinePlayFetchesTheServerAndACancelledMatchingComesBackToTheChoice) {
  OpenInfoAnswers(R"("isOpen":true)");
  server.Answer("getMultiServerInfo",
                Answer(R"("serverIp":"127.0.0.1","serverPortNo":4100,"authKey":5)"));
  ModeSelect* mode = Start();
  TapIn(*mode, "btnMultiEnable");
  // The item choice opens from the callback of the server request, so online play needs these
  // frames before Top can find it, while single play has it at once.
  StepFrames(10);
  EXPECT_EQ(server.LastRequest("getMultiServerInfo").at("matchingType").to_number<int>(), 1);
  auto* choice = Top<items::ItemSelect>();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->imgGamePlay.Get()->Sprite(), choice->spGamePlays[1]);
  TapIn(*choice, "btnPlay");
  EXPECT_THAT(shellHooks->calls, ElementsAre("matching"));
  EXPECT_TRUE(app::GameData::Instance().isMultiPlay);
  ASSERT_TRUE(shellHooks->onCancelStart);
  // Calls the function that SelectItem gave to StartMultiGame. It holds the popup weakly, which is
  // why the second call, made after CloseAll and a frame, must end without touching anything.
  shellHooks->onCancelStart();
  EXPECT_EQ(Top<items::ItemSelect>(), choice) << "the choice stays open for another try";
  host->CloseAll();
  StepFrames(1);
  shellHooks->onCancelStart();  // after the popup is gone it reaches nothing
}

TEST_F(GameStartTest, TheGoldenBetVariantOpensOnlyOnlineInTheGoldenBetTime) {
  user->playerRank = 3;
  // The time and rank suit the variant during both passes, so the mode is the only difference:
  // SelectItem must look at isMultiPlay as well as at the time.
  user->remainSecGT = 600;
  OpenInfoAnswers(R"("isOpen":true)");
  server.Answer("getMultiServerInfo",
                Answer(R"("serverIp":"127.0.0.1","serverPortNo":4100,"authKey":5)"));
  TapIn(*Start(), "btnSingle");
  EXPECT_NE(Top<items::ItemSelect>(), nullptr) << "single play has the normal choice";
  host->CloseAll();
  StepFrames(1);
  TapIn(*Start(), "btnMultiEnable");
  StepFrames(10);
  EXPECT_NE(Top<items::ItemSelectGBT>(), nullptr);
}

}  // namespace
}  // namespace dobon::home

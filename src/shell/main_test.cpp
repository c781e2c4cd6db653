/*
 * Plays the run controller's flows on a stepped engine with a scripted web backend in place of the
 * server. A test sets the answer for a command, starts a flow and steps frames or seconds until it
 * has settled. It then looks at the requests sent, the values in app::GameData, the open dialog,
 * the active scene, and `calls`, which names the match connection hooks that ran.
 */
#include "shell/main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/shell_test_fixture.h"
#include "testing/scripted_game_server.h"
#include "ui/indicator.h"

namespace dobon::shell {
namespace {

// A full deal: each seat holds one to five of its own suit, the stack the rest of the deck.
std::string StartAnswer() {
  // A card is written as suit * 100 + number. Suit 1 gives the hand 101 to 105 and adds 106 to 113
  // to the stack; over four suits that makes 20 cards in hands and 32 in the stack.
  std::string seats;
  std::string stack;
  for (int suit = 1; suit <= 4; ++suit) {
    std::string hand;
    for (int number = 1; number <= 13; ++number) {
      std::string& to = number <= 5 ? hand : stack;
      to += (to.empty() ? "" : "|") + std::to_string(suit * 100 + number);
    }
    // The first seat has player id 0 and the others 12, 13 and 14; the success test expects the
    // player at index 0.
    seats += std::string(suit > 1 ? "," : "") + R"({"playerId":)" +
             std::to_string(suit == 1 ? 0 : 10 + suit) + R"(,"deck":")" + hand + "\"}";
  }
  return R"({"resultCode":0,"gameTransactionId":77,"yamaCardIds":")" + stack + R"(","seatList":[)" +
         seats + "]}";
}
const std::string kStartAnswer = StartAnswer();

class MainTest : public ShellTest {
 protected:
  // The retry flag of every start request sent, in order.
  std::vector<bool> RetryFlags() const {
    // A request whose flag is missing or not a boolean counts as false, so a resend that lost its
    // flag shows up in the comparison.
    std::vector<bool> flags;
    for (const auto& body : testing::ScriptedGameServer(backend_).Requests("beginSingleGame")) {
      const auto* retry = body.if_contains("isRetry");
      flags.push_back(retry != nullptr && retry->is_bool() && retry->as_bool());
    }
    return flags;
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void StartBehindMenu() {
    ASSERT_NE(LoadMenu(), nullptr);
    main->StartSingleGame();
  }
  // No indicator at all counts as not blocking.
  static bool IndicatorBlocks() {
    ui::Indicator* indicator = ui::Indicator::Instance();
    return indicator && indicator->show;
  }
};

TEST_F(MainTest, FiveTimeOutsThenSuccessStartTheMatchWithEveryResendFlagged) {
  StartBehindMenu();
  backend_->Script(Url("beginSingleGame"), testing::FakeWebBackend::Never());
  // Steps until the fifth request is out, with a limit of 2000 frames so that a missing resend
  // fails the next check instead of looping for ever.
  for (int i = 0; i < 2000 && SentTo("beginSingleGame") < 5; ++i) StepFrames(1);
  ASSERT_EQ(SentTo("beginSingleGame"), 5u);
  // The fifth request is already waiting without an answer and still times out; the new script
  // serves the sixth.
  Answer("beginSingleGame", kStartAnswer);

  ASSERT_TRUE(RunUntilScene("game"));
  // One first attempt and five resends.
  EXPECT_EQ(RetryFlags(), (std::vector<bool>{false, true, true, true, true, true}));
  EXPECT_EQ(app::GameData::Instance().gameTransactionId, 77);
  EXPECT_EQ(match::Game::Instance().myPlayerIndex, 0);
  EXPECT_FALSE(IndicatorBlocks());
}

TEST_F(MainTest, ASixthTimeOutEndsAtTheErrorDialogAndThenTheTitle) {
  backend_->Script(Url("beginSingleGame"), testing::FakeWebBackend::Never());
  StartBehindMenu();
  ui::DialogNetError* dialog = nullptr;
  for (int i = 0; i < 2000 && !(dialog = TopPopup<ui::DialogNetError>()); ++i) StepFrames(1);
  ASSERT_NE(dialog, nullptr);
  // The first attempt and kMaxSingleStartRetries = 5 resends make six.
  EXPECT_EQ(SentTo("beginSingleGame"), 6u);
  StepSeconds(2.0);
  EXPECT_EQ(SentTo("beginSingleGame"), 6u) << "no seventh attempt";

  // Leaves the title page first, so that finding it after the dialog proves that closing the
  // dialog brought it back.
  TitleScene::Instance()->ShowHome();
  dialog->OnOK();
  StepFrames(2);
  EXPECT_EQ(TitleScene::Instance()->scene(), TitleScene::SCENE::TITLE);
  EXPECT_EQ(ActiveScene(), "menu");
}

TEST_F(MainTest, AStartTheClientRefusesLeavesNoIndicatorAndShowsTheTitle) {
  ASSERT_NE(LoadMenu(), nullptr);
  TitleScene::Instance()->ShowHome();
  // Logged out, the client does not queue the call, so no answer will ever come and the controller
  // has to clean up at once.
  LogOut();
  main->StartSingleGame();
  StepFrames(3);
  EXPECT_FALSE(IndicatorBlocks());
  EXPECT_EQ(TitleScene::Instance()->scene(), TitleScene::SCENE::TITLE);
  EXPECT_EQ(SentTo("beginSingleGame"), 0u);
}

// The scripted answer is a good deal that would load the game scene. Staying in the menu shows
// that the callback found its weak reference empty and dropped the answer.
TEST_F(MainTest, AnAnswerAfterTheControllerIsGoneReachesNothing) {
  Answer("beginSingleGame", kStartAnswer);
  StartBehindMenu();
  engine::Destroy(&main->Owner());
  StepSeconds(1.0);
  EXPECT_EQ(ActiveScene(), "menu");
}

TEST_F(MainTest, ServerAddressIsStoredAndHandedToTheCaller) {
  ASSERT_NE(LoadMenu(), nullptr);
  app::GameData::Instance().token = "token-abcdef";
  Answer("getMultiServerInfo",
         R"({"resultCode":0,"serverIp":"10.0.0.5","serverPortNo":7000,"authKey":42})");
  std::vector<bool> results;
  main->GetMultiSeverInfo(3, [&](bool ok, auto) { results.push_back(ok); });
  StepSeconds(0.5);
  const app::GameData& data = app::GameData::Instance();
  // Exactly one call, with true.
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(data.multiMatchingType, 3);
  EXPECT_EQ(data.multiServerIp, "10.0.0.5");
  EXPECT_EQ(data.multiServerPort, 7000);
  EXPECT_EQ(data.multiAuthKey, 42);
  // The login token is copied for the match server when the answer arrives.
  EXPECT_EQ(data.multiToken, "token-abcdef");
}

TEST_F(MainTest, ARunningMatchStartsTheRejoinWithoutCallingBack) {
  ASSERT_NE(LoadMenu(), nullptr);
  Answer("getMultiServerInfo",
         R"({"resultCode":0,"serverIp":"10.0.0.5","serverPortNo":7000,"isPlaying":true})");
  int called = 0;
  main->GetMultiSeverInfo(1, [&](bool, auto) { ++called; });
  StepSeconds(0.5);
  // The caller hears nothing, neither true nor false, because the rejoin takes over the flow.
  EXPECT_EQ(called, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"rejoin"});
}

// An answer without a usable address is a failure: the caller hears false before the dialog
// opens, and nothing tries to connect to it.
TEST_F(MainTest, FailedOrUnusableAddressReportsFalseThenTheErrorDialog) {
  struct Case {
    const char* name;
    testing::FakeWebBackend::Answer answer;
  };
  const auto cipher = [](const char* json) {
    return testing::ScriptedGameServer::Enciphered(json);
  };
  // The first two cases fail in the call itself; the last two are successful answers whose address
  // cannot be used. The host "h" is not empty, so only the port, 70000 against a limit of 65535,
  // can fail the last one.
  const std::vector<Case> cases = {
      {"server failure", cipher(R"({"resultCode":1})")},
      {"network error", testing::FakeWebBackend::Fail(engine::WebError::kNetwork)},
      {"empty address", cipher(R"({"resultCode":0,"serverIp":"","serverPortNo":7000})")},
      {"port out of range", cipher(R"({"resultCode":0,"serverIp":"h","serverPortNo":70000})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A dialog still open from the case before would be seen inside the callback, so each case
    // loads the menu first.
    ASSERT_NE(LoadMenu(), nullptr);
    backend_->Script(Url("getMultiServerInfo"), c.answer);
    std::vector<bool> results;
    // Starts as true so that a callback that never runs fails the check below.
    bool dialogWhenCalled = true;
    main->GetMultiSeverInfo(1, [&](bool ok, auto api) {
      results.push_back(ok);
      EXPECT_EQ(api, nullptr);
      dialogWhenCalled = TopPopup<ui::DialogNetError>() != nullptr;
    });
    StepSeconds(1.0);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(dialogWhenCalled);
    EXPECT_NE(TopPopup<ui::DialogNetError>(), nullptr);
    EXPECT_TRUE(calls.empty());
    // The rejected address must not be stored, or the next start would go straight to matching
    // with it.
    EXPECT_TRUE(app::GameData::Instance().multiServerIp.empty());
  }
}

// A stored address with a port other than 0 is enough: matching starts and no request is sent.
TEST_F(MainTest, MultiPlayWithAStoredAddressGoesStraightToMatching) {
  app::GameData::Instance().multiServerIp = "10.0.0.5";
  app::GameData::Instance().multiServerPort = 7000;
  main->StartMultiGame([] {});
  StepFrames(3);
  EXPECT_EQ(calls, std::vector<std::string>{"matching"});
  EXPECT_EQ(SentTo("getMultiServerInfo"), 0u);
}

TEST_F(MainTest, MultiPlayWithoutAnAddressFetchesItThenMatches) {
  ASSERT_NE(LoadMenu(), nullptr);
  // The fetch inside StartMultiGame takes the type from here; the request body below must carry
  // the same 2.
  app::GameData::Instance().multiMatchingType = 2;
  Answer("getMultiServerInfo", R"({"resultCode":0,"serverIp":"10.0.0.5","serverPortNo":7000})");
  main->StartMultiGame([] {});
  StepSeconds(0.5);
  EXPECT_EQ(calls, std::vector<std::string>{"matching"});
  // One request only: the second pass finds the stored address and goes on to matching.
  EXPECT_EQ(SentTo("getMultiServerInfo"), 1u);
  EXPECT_EQ(SentOwnKeys("getMultiServerInfo"), R"({"matchingType":2})");
}

TEST_F(MainTest, EndingAnOnlineMatchLetsTheTitleLogInAndForgetsTheMatch) {
  app::GameData::Instance().multiServerIp = "10.0.0.5";
  app::GameData::Instance().multiServerPort = 7000;
  StepFrames(1);
  // False since Awake, so the true below can only come from EndMultiGame.
  EXPECT_FALSE(main->canLogin);
  main->EndMultiGame();
  EXPECT_TRUE(main->canLogin);
  EXPECT_EQ(calls, std::vector<std::string>{"disconnect"});
  EXPECT_TRUE(app::GameData::Instance().multiServerIp.empty());
}

TEST_F(MainTest, ASecondControllerDestroysItselfAndTheFirstSurvivesSceneLoads) {
  // The pointer is not used again, because its object is expected to be gone after the steps
  // below.
  Main* second = engine.CreateObject("Main2")->AddComponent<Main>();
  (void)second;
  ASSERT_NE(LoadMenu(), nullptr);
  StepFrames(1);
  // The first controller is still the instance after a scene load, so the duplicate neither
  // replaced it nor took it down.
  EXPECT_EQ(Main::Instance(), main);
  EXPECT_EQ(engine.Find("Main2"), nullptr);
}

}  // namespace
}  // namespace dobon::shell

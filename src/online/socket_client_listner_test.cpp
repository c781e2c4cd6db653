/*
 * Drives a SocketClientListner one frame at a time over a fake transport and checks its phase, the
 * frames it sends, its dialogs and the shared Game and GameData. The fixture plays the match
 * server: it pushes connection events and enciphered frames, and a later engine step lets the
 * listener take them. Scripted hooks stand in for scene loads, login state and the rejoin popup
 * and write what happens to a log. The tests follow a match from the start-up check through
 * matching and play to errors, rejoins and the listener's own end. Order matters throughout, since
 * the listener acts in its per-frame update and the server's cipher has to change in step with the
 * client's.
 */
#include "online/socket_client_listner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/const_language.h"
#include "app/game_data.h"
#include "engine/text.h"
#include "match/game.h"
#include "match/game_controller.h"
#include "match/match_messages.h"
#include "match/notices.h"
#include "match/stream_cipher.h"
#include "online/matching_view.h"
#include "online/online_templates.h"
#include "online/scripted_online_hooks.h"
#include "testing/fake_match_transport.h"
#include "testing/match_server_codec.h"
#include "ui/popup_test_fixture.h"

namespace dobon::online {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using PHASE = SocketClientListner::PHASE;
using match::ByteBuffer;
using match::Game;

// Each test gets its own listener, transport and log, but Game and GameData are shared instances,
// so the constructor resets the fields that an earlier test could have left behind.
class ListenerTest : public ui::PopupTest {
 protected:
  ListenerTest() {
    RegisterOnlineTemplates();
    Game& game = Game::Instance();
    game.Clear();
    game.isInplay = false;
    game.isOchimodori = false;
    game.isConnected = false;
    game.isAuthenticated = false;
    app::GameData& data = app::GameData::Instance();
    data.encryptUserId = "me";
    data.token = "login-token";
    data.multiToken.clear();
    data.multiServerIp.clear();
    data.multiServerPort = 0;
    // Writes the emptied address and token to the saved state as well; otherwise the start-up
    // check of the first frame could find an earlier test's match and begin a rejoin.
    data.SaveMultiGameInfo();
    hooks->onSetCanLogin = [this](bool can) { canLogin = can; };
    hooks->onLoadGame = [this] { log.push_back("loadGame"); };
    hooks->onOpenCurtainNow = [this] { log.push_back("curtain"); };
    // The timeout is logged as a whole number, so 10.0f gives "ochimodori 10". The give-up
    // callback is kept for a test to call as the popup would.
    hooks->onShowOchimodori = [this](float timeout, std::function<void()> onGiveUp) {
      log.push_back("ochimodori " + std::to_string(static_cast<int>(timeout)));
      giveUp = std::move(onGiveUp);
    };
    hooks->onCloseOchimodori = [this] { log.push_back("closeOchimodori"); };
    hooks->onMatchSceneOnError = [this] { log.push_back("sceneError"); };
    hooks->onPlayMemberVoice = [this](int id) { log.push_back("voice " + std::to_string(id)); };

    // The object stays inactive while the component is added, because the transport factory has to
    // be in place before the listener wakes.
    engine::GameObject* object = engine.CreateObject("Listener");
    object->SetActive(false);
    listener = object->AddComponent<SocketClientListner>();
    // Every connection gets the same fake, so its records of connects and sent frames run on
    // across a rejoin instead of starting again.
    listener->transportFactory = [this] { return transport; };
    object->SetActive(true);
  }
  ~ListenerTest() override {
    Game::Instance().Clear();
    Game::Instance().isInplay = false;
  }

  // Leaves a complete saved match by default: address, port and token. An empty token gives the
  // case of an address that no rejoin may use. Call it before the first step when the start-up
  // check is meant to see it.
  void SaveMatch(std::string token = "rejoin-token") {
    app::GameData& data = app::GameData::Instance();
    data.multiServerIp = "127.0.0.1";
    data.multiServerPort = 4100;
    data.multiToken = std::move(token);
    data.SaveMultiGameInfo();
  }

  // The server's frame of a message under the server's cipher.
  template <class Write>
  void Receive(std::string_view name, Write&& write) {
    // The frame is built at once with whatever cipher `server` holds now, so installing a key
    // later does not change frames already pushed.
    transport->PushBytes(testing::ServerFrame(server, name, write));
  }
  void Receive(std::string_view name) {
    Receive(name, [](ByteBuffer&) {});
  }
  template <class Notice>
  void ReceiveNotice(const Notice& notice) {
    Receive(notice.MessageName(), [&](ByteBuffer& out) { testing::WriteNotice(out, notice); });
  }
  // Level 2 with an MD5 key made from the configured prefix and the seed.
  void ReceiveAuthenticated() {
    // The payload order is level, type, seed. The same call sends the offer in the clear before
    // UseServerCipher() and enciphered after it.
    Receive("successAuthenticate", [](ByteBuffer& out) {
      out.WriteByte(2);
      out.WriteByte(1);
      out.WriteString("seed");
    });
  }
  // Call this only after the offer has been pushed: the client has no key until it has read the
  // offer, so the offer has to travel in the clear.
  void UseServerCipher() {
    // Built from the same prefix, type and seed as the offer in ReceiveAuthenticated(). If one of
    // them differed, the two sides would hold different keys and could not read each other's
    // frames.
    auto key = match::MakeStreamKey(match::SocketSecurityType::MD5,
                                    app::AppConfig::Current().streamKeyPrefix, "seed");
    server.Install(match::SocketSecurityLevel::level2, match::SocketSecurityType::MD5, *key);
  }
  // The names of the frames the client sent, read under the server's cipher.
  std::vector<std::string> SentNames() const {
    // Covers the frames of all connections so far, oldest first. A frame whose command cannot be
    // read becomes "<broken>" rather than being dropped, so positions still match those in sent().
    // Frames sent in the clear before the key was installed remain readable.
    std::vector<std::string> names;
    for (const auto& frame : transport->sent()) {
      ByteBuffer received = testing::Received(frame);
      names.push_back(server.GetCommand(received).value_or("<broken>"));
    }
    return names;
  }
  // A full table of four whose third entry is the local user: "me" equals the encryptUserId set by
  // the constructor, so the listener should find itself at index 2.
  match::NoticeMatchingComplete Matched() const {
    match::NoticeMatchingComplete notice;
    for (int i = 0; i < 4; ++i) notice.memberInfoList[i].userId = "user" + std::to_string(i);
    notice.memberInfoList[2].userId = "me";
    notice.shutampList = {1, 2, 3, 4, 5};
    return notice;
  }
  // Starts a new match and runs it until "matching" has gone out under the cipher.
  void StartUntilMatchingSent() {
    // One step per stage, because the listener moves through its phases frame by frame. On return
    // the connection is up, both sides hold the key and the matching popup is waiting for
    // entrants.
    SaveMatch();
    listener->StartMatching([this] { log.push_back("cancelled"); });
    engine.Step(kFrame);
    transport->PushConnected();
    engine.Step(kFrame);  // connected
    engine.Step(kFrame);  // authenticate sent
    ReceiveAuthenticated();
    engine.Step(kFrame);
    UseServerCipher();
    engine.Step(kFrame);  // matching sent
  }
  // Runs a new match up to the matched start (the match scene loaded).
  void PlayUntilMatched() {
    StartUntilMatchingSent();
    ReceiveNotice(Matched());
    engine.Step(kFrame);
    engine.Step(kFrame);  // scene loaded
  }
  // False when there is no dialog or it is hidden, so a true result means this exact text is on
  // screen.
  bool DialogShows(std::string_view text) const {
    engine::GameObject* body = engine.Find("Canvas/MenuPopup/DialogOK/Body");
    return body && body->ActiveInHierarchy() &&
           body->GetComponent<engine::Text>()->GetText() == text;
  }

  std::shared_ptr<testing::FakeMatchTransport> transport =
      std::make_shared<testing::FakeMatchTransport>();
  // Starts without a key, like a new connection. A test that reconnects has to replace it, since
  // the old key belongs to the old connection.
  match::StreamCipher server{app::AppConfig::Current().streamKeyPrefix};
  SocketClientListner* listener = nullptr;
  ScopedOnlineHooks hooks;
  // Begins false, so a true value proves that the listener allowed login.
  bool canLogin = false;
  std::vector<std::string> log;
  // Empty until the listener shows the rejoin popup, so testing it also tells whether the popup
  // came up.
  std::function<void()> giveUp;
};

TEST_F(ListenerTest, FirstFrameWithoutASavedMatchAllowsLogin) {
  engine.Step(kFrame);
  EXPECT_EQ(listener->phase(), PHASE::WAIT_START);
  EXPECT_TRUE(canLogin);
  EXPECT_THAT(transport->connects(), IsEmpty());
}

// The address alone is not enough for a rejoin: without a token the listener goes the same way as
// with nothing saved.
TEST_F(ListenerTest, SavedAddressWithoutTokenStartsNoRejoin) {
  SaveMatch("");
  engine.Step(kFrame);
  EXPECT_EQ(listener->phase(), PHASE::WAIT_START);
  EXPECT_TRUE(canLogin);
}

TEST_F(ListenerTest, NewMatchAuthenticatesTakesTheCipherMatchesAndQueuesNotices) {
  PlayUntilMatched();
  EXPECT_EQ(listener->phase(), PHASE::WAIT_MULTI_START);
  EXPECT_THAT(transport->connects(), ElementsAre(std::pair<std::string, int>{"127.0.0.1", 4100}));
  EXPECT_THAT(SentNames(), ElementsAre("authenticate", "matching"));
  // The authentication goes in the clear and carries the user state's credentials.
  ByteBuffer auth = testing::Received(transport->sent()[0]);
  ASSERT_EQ(match::StreamCipher().GetCommand(auth), "authenticate");
  match::AuthenticateMessage sent;
  ASSERT_TRUE(testing::ReadClientMessage(auth, sent));
  // The authentication carries the token that was saved before the start, not the login token.
  EXPECT_EQ(sent.multiToken, "rejoin-token");
  EXPECT_EQ(sent.deviceKey, app::GameData::Instance().deviceKey);

  Game& game = Game::Instance();
  EXPECT_TRUE(game.isInplay);
  EXPECT_EQ(game.myPlayerIndex, 2);
  // Once matched, the login token takes the place of the saved one.
  EXPECT_EQ(app::GameData::Instance().multiToken, "login-token");
  EXPECT_THAT(log, ::testing::Contains("loadGame"));
  ASSERT_NE(listener->matchingView(), nullptr);
  EXPECT_FALSE(listener->matchingView()->EnableCancel());

  // Notices enciphered at level 2 go to the pending list in order; a stamp too.
  ReceiveNotice(match::NoticeTurnPlayer(1));
  match::NoticeTalk talk;
  talk.who = 3;
  talk.shutampId = 7;
  ReceiveNotice(talk);
  Receive("noticePlayerList", [](ByteBuffer& out) {
    for (int i = 0; i < 8; ++i) out.WriteByte(0);
  });
  engine.Step(kFrame);
  // Three messages came in but two are pending: the player list is accepted without becoming a
  // notice for the match scene.
  ASSERT_EQ(game.noticeCommands.size(), 2u);
  EXPECT_EQ(game.noticeCommands[0]->MessageName(), "noticeTurnPlayer");
  EXPECT_EQ(game.noticeCommands[1]->MessageName(), "noticeTalk");

  // Moves go out under the cipher.
  listener->SendDropCard(412, 12.3456f);
  EXPECT_EQ(SentNames().back(), "dropCard");
}

// The result waits its turn on the list like other notices; the listener does not act on it by
// itself.
TEST_F(ListenerTest, ResultNoticeEndsUpOnThePendingList) {
  PlayUntilMatched();
  match::NoticeGameResult result;
  result.resultJson = boost::json::object{{"rank", 1}};
  ReceiveNotice(result);
  engine.Step(kFrame);
  ASSERT_EQ(Game::Instance().noticeCommands.size(), 1u);
  EXPECT_EQ(Game::Instance().noticeCommands[0]->MessageName(), "noticeGameResult");
}

TEST_F(ListenerTest, RepeatsOfTheStartingMessagesDuringPlayChangeNothing) {
  PlayUntilMatched();
  const std::size_t sent = transport->sent().size();
  Game::Instance().myPlayerIndex = 1;  // a mark the repeat would reset
  // Acting on this repeat as at the start would send "matching" a second time, which the count of
  // sent frames would show.
  ReceiveAuthenticated();
  match::NoticeMatchingComplete again = Matched();
  ReceiveNotice(again);
  StepFrames(2);
  EXPECT_EQ(listener->phase(), PHASE::WAIT_MULTI_START);
  EXPECT_EQ(transport->sent().size(), sent);
  EXPECT_EQ(Game::Instance().myPlayerIndex, 1);
  EXPECT_TRUE(listener->IsConnected());
}

TEST_F(ListenerTest, MatchWithoutTheLocalPlayerIsACommunicationError) {
  StartUntilMatchingSent();
  match::NoticeMatchingComplete strangers = Matched();
  // Replaces the only entry that equals the local user's id, so no seat can be found for the
  // player.
  strangers.memberInfoList[2].userId = "someone";
  ReceiveNotice(strangers);
  StepFrames(2);
  EXPECT_EQ(listener->phase(), PHASE::WAIT_ERROR);
  EXPECT_TRUE(DialogShows(app::ConstLanguage::SocketError_Exception));
  EXPECT_EQ(engine.Find("Canvas/MenuPopup/MatchingView"), nullptr);
  EXPECT_FALSE(Game::Instance().isInplay);
}

TEST_F(ListenerTest, KeepAliveProbesAfterFiveSecondsOfSilenceAndGivesUpFiveLater) {
  PlayUntilMatched();
  const std::size_t before = transport->sent().size();
  // The times add up to 4.0 and then 5.05 seconds of silence, just past the 5 second limit for
  // sending a probe. Another 5.05 without an answer passes the limit for receiving. The extra 0.05
  // leaves room for frames that do not land exactly on the limit.
  StepSeconds(4.0);
  EXPECT_EQ(transport->sent().size(), before);
  StepSeconds(1.05);
  EXPECT_EQ(SentNames().back(), "serverKeepAlive");
  EXPECT_TRUE(listener->IsConnected());
  StepSeconds(5.05);
  EXPECT_FALSE(listener->IsConnected());
  // The match had been entered: the dialog leads to a rejoin.
  EXPECT_EQ(listener->phase(), PHASE::WAIT_ERROR_AND_OCHIMODORI);
  EXPECT_TRUE(DialogShows(app::ConstLanguage::SocketError_Disconected));
}

TEST_F(ListenerTest, AnyMessageRestartsTheKeepAlive) {
  PlayUntilMatched();
  StepSeconds(5.05);
  EXPECT_EQ(SentNames().back(), "serverKeepAlive");
  Receive("serverKeepAlive");
  engine.Step(kFrame);
  StepSeconds(4.0);
  EXPECT_TRUE(listener->IsConnected());
  // The zero timer is what shows the restart. Still being connected would not be enough: only
  // about 9 seconds have passed since the match began, and an unanswered probe ends the connection
  // after about 10.
  EXPECT_FLOAT_EQ(listener->timeRecvServerKeepAlive(), 0.0f);
}

TEST_F(ListenerTest, ClientKeepAliveIsAnsweredWithTheLocalTime) {
  PlayUntilMatched();
  // Sets the engine's clock to a known time, with an hour, minute and second of one digit each, so
  // that the fixed length of 13 checked below is tested on short values.
  engine.GetClock().SetNow(std::chrono::sys_days{std::chrono::year{2026} / 12 / 26} +
                           std::chrono::hours{9} + std::chrono::minutes{5} +
                           std::chrono::seconds{7});
  Receive("clientKeepAlive", [](ByteBuffer& out) { out.WriteString("x"); });
  engine.Step(kFrame);
  ByteBuffer last = testing::Received(transport->sent().back());
  ASSERT_EQ(server.GetCommand(last), "clientKeepAlive");
  match::ClientKeepAliveMessage answer;
  ASSERT_TRUE(testing::ReadClientMessage(last, answer));
  EXPECT_EQ(answer.time, match::FormatKeepAliveTime(engine.GetClock().Now()));
  EXPECT_EQ(answer.time.size(), 13u);
}

// Four of four entrants already closes the way out, although the notice of the complete match has
// not come yet.
TEST_F(ListenerTest, FullEntrantsHideCancelBeforeTheMatchIsComplete) {
  StartUntilMatchingSent();
  MatchingView* view = listener->matchingView();
  ASSERT_NE(view, nullptr);
  match::noticeMatching three;
  three.count = 3;
  three.max = 4;
  ReceiveNotice(three);
  engine.Step(kFrame);
  EXPECT_EQ(view->EntryText(), "<color=#ffd700>3</color><color=#ffffff> / 4</color>");
  EXPECT_TRUE(view->EnableCancel());
  match::noticeMatching four;
  four.count = 4;
  four.max = 4;
  ReceiveNotice(four);
  engine.Step(kFrame);
  EXPECT_FALSE(listener->enableCancel());
  EXPECT_FALSE(engine.Find("Canvas/MenuPopup/MatchingView/btn_cancel")->ActiveSelf());
  // The button is hidden, so the method is called directly: it has to refuse by itself, without
  // relying on the popup.
  listener->CancelMatching();
  EXPECT_THAT(log, ::testing::Not(::testing::Contains("cancelled")));
}

TEST_F(ListenerTest, CancelEndsMatchingOnceAndClearsTheSavedMatch) {
  SaveMatch();
  listener->StartMatching([this] { log.push_back("cancelled"); });
  engine.Step(kFrame);
  transport->PushConnected();
  StepFrames(3);
  Tap("Canvas/MenuPopup/MatchingView/btn_cancel");
  // A second cancel after the tap has to find nothing left to do, so the callback is logged once.
  listener->CancelMatching();
  EXPECT_THAT(log, ::testing::Contains("cancelled").Times(1));
  EXPECT_EQ(listener->phase(), PHASE::NONE);
  EXPECT_FALSE(listener->IsConnected());
  EXPECT_EQ(engine.Find("Canvas/MenuPopup/MatchingView"), nullptr);
  // Reads the saved state back, so the check covers what the next start would find and not just
  // the values in memory.
  app::GameData::Instance().LoadMultiGameInfo();
  EXPECT_TRUE(app::GameData::Instance().multiServerIp.empty());
}

// Silence is counted from the connection, before any authentication succeeds. No match was
// entered, so the error leads to the title and not to a rejoin.
TEST_F(ListenerTest, AServerThatNeverAnswersIsProbedFromTheConnectAndGivenUp) {
  SaveMatch();
  listener->StartMatching({});
  engine.Step(kFrame);
  transport->PushConnected();
  StepFrames(2);
  ASSERT_EQ(SentNames().back(), "authenticate");
  StepSeconds(5.05);
  EXPECT_EQ(SentNames().back(), "serverKeepAlive");
  StepSeconds(5.05);
  EXPECT_FALSE(listener->IsConnected());
  EXPECT_EQ(listener->phase(), PHASE::WAIT_ERROR);
  EXPECT_TRUE(DialogShows(app::ConstLanguage::SocketError_Disconected));
}

// Cancel and give-up while the connect is still under way: the connect is abandoned and what
// it brings later does nothing.
TEST_F(ListenerTest, CancelWhileConnectingAbandonsTheConnect) {
  SaveMatch();
  listener->StartMatching([this] { log.push_back("cancelled"); });
  engine.Step(kFrame);
  // Makes sure the connect really is under way; otherwise the closed transport below would prove
  // nothing.
  ASSERT_TRUE(transport->open());
  listener->CancelMatching();
  EXPECT_THAT(log, ::testing::Contains("cancelled"));
  EXPECT_FALSE(transport->open());
  transport->PushConnected();
  StepFrames(3);
  EXPECT_EQ(listener->phase(), PHASE::NONE);
  EXPECT_TRUE(transport->sent().empty());
}

TEST_F(ListenerTest, GiveUpWhileTheRejoinConnectsAbandonsTheConnect) {
  SaveMatch();
  StepFrames(2);  // the start-up check starts the rejoin and its connect
  ASSERT_TRUE(giveUp);
  ASSERT_TRUE(transport->open());
  giveUp();
  EXPECT_EQ(listener->phase(), PHASE::NONE);
  EXPECT_FALSE(transport->open());
  transport->PushConnected();
  StepFrames(3);
  EXPECT_EQ(listener->phase(), PHASE::NONE);
  EXPECT_TRUE(transport->sent().empty());
}

TEST_F(ListenerTest, ARejoinLostAgainAndAgainIsGivenUpAfterItsLastAttempt) {
  PlayUntilMatched();
  for (int attempt = 1;; ++attempt) {
    // With a limit of 3, the first pass loses the original match and passes 2 to 4 lose the three
    // rejoins. The fourth loss has to end in WAIT_ERROR, so the loop may not go beyond 4.
    ASSERT_LE(attempt, SocketClientListner::MAX_OCHIMODORI_ATTEMPTS + 1);
    transport->PushDisconnected(match::SocketDisconnectType::ZeroByteRecieved);
    StepFrames(2);
    if (listener->phase() == PHASE::WAIT_ERROR) break;
    ASSERT_EQ(listener->phase(), PHASE::WAIT_ERROR_AND_OCHIMODORI);
    Tap("Canvas/MenuPopup/DialogOK/OK");
    engine.Step(kFrame);  // the rejoin connects
    // The rejoin gets a connection but never its snapshot, so the next disconnect counts as
    // another loss in a row.
    transport->PushConnected();
    StepFrames(2);
  }
  EXPECT_EQ(listener->ochimodoriAttempts(), SocketClientListner::MAX_OCHIMODORI_ATTEMPTS);
  EXPECT_TRUE(DialogShows(app::ConstLanguage::SocketError_Disconected));
  app::GameData::Instance().LoadMultiGameInfo();
  EXPECT_TRUE(app::GameData::Instance().multiToken.empty()) << "the saved match is given up";
  Tap("Canvas/MenuPopup/DialogOK/OK");
  EXPECT_THAT(flow->loads, ElementsAre(ui::SceneFlow::kTitle));
}

TEST_F(ListenerTest, AnErrorDialogTakenByASceneLoadIsShownAgainInTheNextScene) {
  PlayUntilMatched();
  transport->PushDisconnected(match::SocketDisconnectType::ZeroByteRecieved);
  StepFrames(2);
  ASSERT_TRUE(DialogShows(app::ConstLanguage::SocketError_Disconected));
  // The scene that showed it goes, with its popup host; the next scene brings its own.
  engine::Destroy(&host->Owner());
  engine.Step(kFrame);
  // Stands for the next scene's popup host, built under the same canvas so that the dialog is
  // found at the same path.
  host = app::Utility::Instantiate<ui::MenuPopup>("MenuPopup", canvas_object);
  host->toplayer = toplayer;
  StepFrames(2);
  EXPECT_EQ(listener->phase(), PHASE::WAIT_ERROR_AND_OCHIMODORI);
  EXPECT_TRUE(DialogShows(app::ConstLanguage::SocketError_Disconected));
  Tap("Canvas/MenuPopup/DialogOK/OK");
  StepFrames(2);
  EXPECT_TRUE(listener->ochimodori()) << "its OK leads on as the first one would have";
  // A rejoin waits for its connection in the same phase as a new match; ochimodori() is what tells
  // them apart.
  EXPECT_EQ(listener->phase(), PHASE::WAIT_MULTI_CONNET);
}

TEST_F(ListenerTest, ConnectFailureShowsItsDialogThenTheTitle) {
  SaveMatch();
  // The connect fails within the step that starts it, so a single frame is enough to reach the
  // dialog.
  transport->set_connect_result(false);
  listener->StartMatching({});
  engine.Step(kFrame);
  EXPECT_EQ(listener->phase(), PHASE::WAIT_ERROR);
  EXPECT_TRUE(DialogShows(app::ConstLanguage::SocketError_ConectedFailed));
  EXPECT_TRUE(canLogin);
  Tap("Canvas/MenuPopup/DialogOK/OK");
  EXPECT_THAT(flow->loads, ElementsAre(ui::SceneFlow::kTitle));
}

TEST_F(ListenerTest, BrokenMessagesEndTheMatchWithTheCommunicationError) {
  struct Case {
    const char* name;
    std::function<void(ByteBuffer&)> write;
  };
  // Three ways to be unusable: a payload the notice does not accept, one with nothing in it, and a
  // cipher offer whose type byte is 7 where the valid offer has 1. All are pushed in the clear,
  // since no key has been agreed.
  const std::vector<Case> cases = {
      {"noticeTurnPlayer",
       [](ByteBuffer& out) {
         out.WriteShort(1);
         out.WriteByte(9);
       }},
      {"noticeMatching", [](ByteBuffer&) {}},
      {"successAuthenticate",
       [](ByteBuffer& out) {
         out.WriteByte(2);
         out.WriteByte(7);
         out.WriteString("s");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveMatch();
    // Removes the dialog of the case before, which shows the same text and would otherwise satisfy
    // the check at once. The same listener then starts again from its error phase.
    host->CloseAll();
    listener->StartMatching({});
    engine.Step(kFrame);
    transport->PushConnected();
    StepFrames(2);
    Receive(c.name, c.write);
    StepFrames(2);
    EXPECT_EQ(listener->phase(), PHASE::WAIT_ERROR);
    EXPECT_FALSE(listener->IsConnected());
    EXPECT_TRUE(DialogShows(app::ConstLanguage::SocketError_Exception));
  }
}

TEST_F(ListenerTest, ANoticeThatContradictsTheMatchIsABrokenMessage) {
  PlayUntilMatched();
  ReceiveNotice(match::NoticeDealCard(
      {match::CardList{101, 102}, match::CardList{201}, match::CardList{301}, match::CardList{401}},
      40, 0));
  ReceiveNotice(match::NoticeDropCard(0, 1, 201, {}));  // seat 1 holds it
  engine.Step(kFrame);
  // Both notices are well formed and are queued. The contradiction with the dealt hands can only
  // appear when the second one is applied, so the listener has nothing to object to yet.
  ASSERT_EQ(Game::Instance().noticeCommands.size(), 2u);
  // The match scene applies the notices as it goes.
  match::GameController controller;
  controller.Init(nullptr, &Game::Instance());
  while (!Game::Instance().noticeCommands.empty()) {
    // Moved out of the list before it runs, so the notice stays alive through Execute() whatever
    // happens to the list meanwhile.
    std::unique_ptr<match::Command> notice = std::move(Game::Instance().noticeCommands.front());
    Game::Instance().noticeCommands.pop_front();
    notice->Execute(controller);
  }
  // The refused notice leaves seat 1's hand as it was dealt.
  EXPECT_EQ(Game::Instance().players[1].deck, (match::CardList{201}));
  engine.Step(kFrame);
  EXPECT_EQ(listener->phase(), PHASE::WAIT_ERROR);
  EXPECT_FALSE(listener->IsConnected());
  EXPECT_FALSE(Game::Instance().isInplay);
  EXPECT_TRUE(DialogShows(app::ConstLanguage::SocketError_Exception));
}

TEST_F(ListenerTest, ServerErrorShowsItsTextAndLaterErrorsChangeNothing) {
  PlayUntilMatched();
  match::NoticeError error;
  error.dialogMsg = "メンテナンス中です";
  ReceiveNotice(error);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(listener->phase(), PHASE::WAIT_ERROR);
  EXPECT_TRUE(DialogShows("メンテナンス中です"));
  EXPECT_FALSE(Game::Instance().isInplay);
  EXPECT_FALSE(listener->IsConnected());
  // The dead connection raises nothing more; the dialog still leads to the title.
  StepSeconds(11.0);
  EXPECT_EQ(listener->phase(), PHASE::WAIT_ERROR);
  EXPECT_EQ(host->Stack().size(), 1u);
  Tap("Canvas/MenuPopup/DialogOK/OK");
  EXPECT_THAT(flow->loads, ElementsAre(ui::SceneFlow::kTitle));
}

TEST_F(ListenerTest, LostConnectionInPlayLeadsToARejoinThatReplaysTheSnapshot) {
  PlayUntilMatched();
  transport->PushDisconnected(match::SocketDisconnectType::ZeroByteRecieved);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(listener->phase(), PHASE::WAIT_ERROR_AND_OCHIMODORI);
  EXPECT_THAT(log, ::testing::Contains("sceneError"));
  Tap("Canvas/MenuPopup/DialogOK/OK");
  EXPECT_TRUE(flow->loads.empty());
  EXPECT_TRUE(listener->ochimodori());
  engine.Step(kFrame);  // the rejoin popup opens and the connect starts
  EXPECT_THAT(log, ::testing::IsSupersetOf({"curtain", "ochimodori 10"}));
  ASSERT_EQ(transport->connects().size(), 2u);
  // The new connection begins in the clear again, so the server has to drop the key of the lost
  // one.
  server = match::StreamCipher(app::AppConfig::Current().streamKeyPrefix);
  transport->PushConnected();
  StepFrames(2);
  Receive("successAuthenticate");  // no cipher this time
  StepFrames(2);
  EXPECT_EQ(listener->phase(), PHASE::OCHIMODORI_WAIT);
  EXPECT_EQ(SentNames().back(), "ochimodori");

  // Leaves only what the snapshot causes, so the exact order can be checked: the rejoin popup
  // closes before the match scene loads.
  log.clear();
  // The snapshot carries earlier notices as name and payload pairs. The first seats the player
  // again through Matched(), and the second is a turn notice from play.
  std::vector<testing::SnapshotEntry> entries = {
      {"noticeMatchingComplete",
       testing::PayloadOf([&](ByteBuffer& out) { testing::WriteNotice(out, Matched()); })},
      {"noticeTurnPlayer", testing::PayloadOf([](ByteBuffer& out) {
         testing::WriteNotice(out, match::NoticeTurnPlayer(2));
       })},
  };
  Receive("successOchimodori", [&](ByteBuffer& out) {
    testing::WriteSnapshot(out, entries, testing::SnapshotTail{}, false);
  });
  StepFrames(2);
  EXPECT_EQ(listener->phase(), PHASE::WAIT_OCHIMODORI_SUCCESS);
  EXPECT_THAT(log, ElementsAre("closeOchimodori", "loadGame"));
  EXPECT_TRUE(Game::Instance().isInplay);
  EXPECT_TRUE(Game::Instance().isOchimodori);
}

TEST_F(ListenerTest, RejoinGiveUpReturnsToTheTitle) {
  SaveMatch();
  engine.Step(kFrame);
  // With a rejoin pending, login stays closed; it opens only when the player gives up.
  EXPECT_FALSE(canLogin);
  engine.Step(kFrame);
  ASSERT_TRUE(giveUp);
  giveUp();
  EXPECT_TRUE(canLogin);
  EXPECT_THAT(flow->loads, ElementsAre(ui::SceneFlow::kTitle));
  EXPECT_FALSE(transport->open());
}

TEST_F(ListenerTest, CallbacksOfAGoneListenerDoNothing) {
  SaveMatch();
  engine.Step(kFrame);
  engine.Step(kFrame);
  ASSERT_TRUE(giveUp);
  // The callback was handed out while the listener lived and outlasts it. In a living listener the
  // same call would load the title, so an empty list of loads shows that it did nothing.
  engine::Destroy(&listener->Owner());
  engine.Step(kFrame);
  giveUp();
  Game::Instance().Disconnect();
  EXPECT_TRUE(flow->loads.empty());
}

TEST_F(ListenerTest, SendersDoNothingWithoutAConnection) {
  // No frame has run and no connect was asked for, so there is no connection yet; the senders have
  // to cope with that and send nothing.
  listener->SendTakeCard();
  listener->SendTalk(3);
  EXPECT_THAT(transport->sent(), IsEmpty());
}

}  // namespace
}  // namespace dobon::online

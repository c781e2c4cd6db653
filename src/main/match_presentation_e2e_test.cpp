// The match scene's presentations of an online match, end to end: the app built through its own
// start-up, matched and dealt by a match server that the test scripts message by message over
// the app's match transport, played by taps. The guide's lines are read off the screen frame by
// frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <boost/json.hpp>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/const_language.h"
#include "app/game_data.h"
#include "engine/button.h"
#include "engine/text.h"
#include "match/byte_buffer.h"
#include "match/dobon_logic.h"
#include "match/game.h"
#include "match/notices.h"
#include "match/stream_cipher.h"
#include "match_scene/deck_view.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/match_player_test_support.h"
#include "match_scene/member_info_view.h"
#include "match_scene/navigation_view.h"
#include "match_scene/player_deck_view.h"
#include "match_scene/result1.h"
#include "match_scene/timer_view.h"
#include "match_scene/trump_card.h"
#include "match_scene/ui_group.h"
#include "online/socket_client_listner.h"
#include "shell/main.h"
#include "testing/app/test_app.h"
#include "testing/match_server_codec.h"

namespace dobon {
namespace {

using match::ByteBuffer;
using match::Game;
using match_scene::DobonScene;
using testing::TestApp;
using Language = app::ConstLanguage;

// The app in seat 2 of an online match whose server is the test.
class OnlineTableEndToEnd : public ::testing::Test {
 protected:
  // The match state outlives the app in this process: a later test starts without it.
  ~OnlineTableEndToEnd() override {
    app::GameData::Instance().ClearMultiGameInfo();
    Game::Instance().Clear();
    Game::Instance().isInplay = false;
  }

  template <class Write>
  void Receive(std::string_view name, Write&& write) {
    app.transport->PushBytes(testing::ServerFrame(*server, name, write));
  }
  template <class Notice>
  void ReceiveNotice(const Notice& notice) {
    Receive(notice.MessageName(), [&](ByteBuffer& out) { testing::WriteNotice(out, notice); });
  }
  // The next notice of the match, numbered as the server numbers them.
  template <class Notice>
  void Next(Notice notice) {
    notice.commandIndex = ++index_;
    ReceiveNotice(notice);
  }
  std::vector<std::string> SentNames() const {
    std::vector<std::string> names;
    for (const auto& frame : app.transport->sent()) {
      ByteBuffer received = testing::Received(frame);
      names.push_back(server->GetCommand(received).value_or("<broken>"));
    }
    return names;
  }
  bool Sent(std::string_view name) const {
    const auto names = SentNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  // Starts the app, logs in as the title would have, starts online play from the menu and
  // matches the app in seat 2 at cipher level 2; `members` may change the seats' records.
  void Match(const std::function<void(match::NoticeMatchingComplete&)>& members) {
    ASSERT_TRUE(app.Start());
    server.emplace(app::AppConfig::Current().streamKeyPrefix);
    player.emplace(app.engine(), app.finger(), TestApp::kFrame);
    player->step = [this](double dt) { app.StepFrames(1, dt); };
    ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
    Game::Instance().Clear();  // nothing of an earlier match in this process
    app::GameData& data = app::GameData::Instance();
    data.encryptUserId = "me";
    data.token = "login-token";
    data.multiServerIp = "127.0.0.1";
    data.multiServerPort = 4100;
    data.multiToken = "token";
    shell::Main::Instance()->StartMultiGame([] {});
    app.StepFrames(1);
    ASSERT_NE(online::SocketClientListner::Instance(), nullptr);
    // The scripted server answers no keep-alive; the introduction outlasts its time-out.
    online::SocketClientListner::Instance()->useServerKeepAlive = false;
    ASSERT_EQ(app.transport->connects().size(), 1u);
    app.transport->PushConnected();
    app.StepFrames(2);
    ASSERT_TRUE(Sent("authenticate"));
    Receive("successAuthenticate", [](ByteBuffer& out) {
      out.WriteByte(2);
      out.WriteByte(1);
      out.WriteString("seed");
    });
    app.StepFrames(1);
    auto key = match::MakeStreamKey(match::SocketSecurityType::MD5,
                                    app::AppConfig::Current().streamKeyPrefix, "seed");
    ASSERT_TRUE(key);
    server->Install(match::SocketSecurityLevel::level2, match::SocketSecurityType::MD5, *key);
    app.StepFrames(1);
    match::NoticeMatchingComplete matched;
    for (int i = 0; i < 4; ++i) matched.memberInfoList[i].userId = "user" + std::to_string(i);
    matched.memberInfoList[2].userId = "me";
    if (members) members(matched);
    ReceiveNotice(matched);
    ASSERT_TRUE(app.RunUntilScene("game", 10.0));
  }

  // Matched, past the introduction, dealt five cards each, with the turn at `first`.
  void DealWithTurnAt(int32_t first,
                      const std::function<void(match::NoticeMatchingComplete&)>& members = {}) {
    ASSERT_NO_FATAL_FAILURE(Match(members));
    // A cast member's entrance makes the introduction longer.
    ASSERT_TRUE(app.RunUntil([&] { return Sent("readyToReceiveDealCard"); }, 30.0));
    scene = DobonScene::Instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_NO_FATAL_FAILURE(Deal(first));
  }
  // Five cards each, the turn at `first`.
  void Deal(int32_t first) {
    const int32_t ids[] = {101, 202, 303, 404, 105, 206, 307, 408, 109, 210,
                           311, 412, 113, 201, 302, 403, 104, 205, 306, 407};
    for (int r = 0; r < 5; ++r)
      for (std::size_t s = 0; s < 4; ++s) hands[s].push_back(ids[r * 4 + static_cast<int>(s)]);
    Next(match::NoticeDealCard(hands, 32, first));
    Next(match::NoticeTurnPlayer(first));
    ASSERT_TRUE(Settle());
    if (first == 2) ASSERT_TRUE(RunUntil([&] { return scene->isDuringSelectHand; }));
  }

  // Steps until `done`, at most 20 s, keeping every line the guide showed at a frame's end.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20.0) {
    return app.RunUntil(
        [&] {
          if (match_scene::NavigationView* navi = scene->navigationView; navi && navi->text_guide)
            said.insert(navi->text_guide->GetText());
          return done();
        },
        seconds);
  }
  // Until every notice sent has been taken and played out on the table.
  bool Settle() {
    return RunUntil(
        [&] { return Game::Instance().lastCommandIndex == index_ && match_scene::Idle(*scene); });
  }
  bool Said(std::string_view line) const {
    return std::any_of(said.begin(), said.end(), [&](const std::string& text) {
      return text.find(line) != std::string::npos;
    });
  }
  bool PanelDobonShown(int32_t seat) const {
    auto* panel = dynamic_cast<match_scene::MemberInfoViewItem_Other*>(
        scene->memberInfoView->members[static_cast<std::size_t>((seat - 2 + 4) % 4)]);
    return panel && panel->fx_dobon && panel->fx_dobon->ActiveInHierarchy();
  }
  match_scene::PlayerDeckView* MyHand() const {
    return static_cast<match_scene::PlayerDeckView*>(scene->deckView->views[0]);
  }
  // Plays the local hand's last card by taps; its id.
  int32_t PlayALocalCard() {
    match_scene::PlayerDeckView* hand = MyHand();
    EXPECT_FALSE(hand->deck.empty());
    if (hand->deck.empty()) return 0;
    match_scene::TrumpCard* card = hand->deck.back();
    player->TapTable(match_scene::TappingPlayer::ScreenOf(*scene, *card));
    EXPECT_TRUE(player->Tap(scene->uiGroup->buttonDropCard));
    EXPECT_EQ(SentNames().back(), "dropCard");
    return card->cardId;
  }
  void EndWithResult() {
    boost::json::object record{
        {"resultIndex1", 0}, {"resultIndex2", 2}, {"resultIndex3", 1}, {"resultIndex4", 3}};
    Next(match::NoticeGameResult(record));
  }

  // The cards another seat's place on the table holds now.
  std::vector<match_scene::TrumpCard*> CardsAt(int32_t seat) const {
    return scene->deckView->views[static_cast<std::size_t>((seat - 2 + 4) % 4)]->deck;
  }
  static bool FaceUp(const match_scene::TrumpCard& card) {
    return (card.GetTransform().Rotation() * engine::Vec3{0.0f, 0.0f, 1.0f}).z < 0.0f;
  }

  TestApp app;
  std::optional<match_scene::TappingPlayer> player;
  std::optional<match::StreamCipher> server;
  DobonScene* scene = nullptr;
  std::array<match::CardList, 4> hands;
  std::set<std::string> said;
  int16_t index_ = 0;
};

// How the local player's match ends, and what the end shows of the others' hands.
struct MatchEndCase {
  enum class How { kNoCardPlayed, kTheLocalCardIsHit, kTheLocalPlayerDeclares };
  const char* name;
  How how;
  bool saysHint70;  // the local player's card was hit
  bool saysHint76;  // the local player did not win
  bool revealed;    // the hands left are laid open
  friend void PrintTo(const MatchEndCase& c, std::ostream* out) { *out << c.name; }
};

class MatchEnd : public OnlineTableEndToEnd, public ::testing::WithParamInterface<MatchEndCase> {};

// The match ends without a return; once a card was played the end lays every other hand that
// still holds cards open, sorted and face up, and the guide consoles the local player when it
// lost. The first result screen follows, at once when no card was played.
TEST_P(MatchEnd, LaysTheOtherHandsOpenThenShowsTheResult) {
  using How = MatchEndCase::How;
  const MatchEndCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(DealWithTurnAt(c.how == How::kTheLocalPlayerDeclares ? 1 : 2));
  if (c.how == How::kTheLocalPlayerDeclares) {
    Next(match::NoticeDropCard(1, 4, 206, match::SeatList{2}));
    ASSERT_TRUE(
        RunUntil([&] { return match_scene::TappingPlayer::Visible(scene->uiGroup->buttonDobon); }));
    ASSERT_TRUE(player->Tap(scene->uiGroup->buttonDobon));
    EXPECT_EQ(SentNames().back(), "dobon");
    Next(match::NoticeDobon(match::SeatList{2}, match::SeatList{}));
  } else if (c.how == How::kTheLocalCardIsHit) {
    const int32_t played = PlayALocalCard();
    Next(match::NoticeDropCard(2, 4, played, match::SeatList{0}));
    Next(match::NoticeDobon(match::SeatList{0}, match::SeatList{}));
  }
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Said(Language::Guide70), c.saysHint70);
  EXPECT_FALSE(Said(Language::Guide85)) << "no return is offered";

  // Seats 1 and 3 still hold their hands face down.
  constexpr std::array<int32_t, 2> kLeft = {1, 3};
  std::array<std::vector<match_scene::TrumpCard*>, 2> before;
  for (std::size_t i = 0; i < kLeft.size(); ++i) {
    before[i] = CardsAt(kLeft[i]);
    ASSERT_FALSE(before[i].empty());
    for (const match_scene::TrumpCard* card : before[i]) EXPECT_FALSE(FaceUp(*card));
  }
  said.clear();
  const double endedAt = app.engine().GetClock().Time();
  EndWithResult();
  ASSERT_TRUE(RunUntil(
      [&] {
        engine::GameObject* canvas = app.Find("Canvas");
        return canvas && canvas->GetComponentInChildren<match_scene::Result1>() != nullptr;
      },
      30.0));
  const double waited = app.engine().GetClock().Time() - endedAt;
  // The reveal waits a second before it and two after it.
  if (c.revealed)
    EXPECT_GE(waited, 3.0);
  else
    EXPECT_LT(waited, 1.0);
  EXPECT_EQ(Said(Language::Guide76), c.saysHint76);
  for (std::size_t i = 0; i < kLeft.size(); ++i) {
    const auto& deck = Game::Instance().players[static_cast<std::size_t>(kLeft[i])].deck;
    std::vector<int32_t> held(deck.begin(), deck.end());
    match::DobonLogic::SortCards(held);
    std::vector<int32_t> shown;
    for (const match_scene::TrumpCard* card : before[i]) {
      shown.push_back(card->cardId);
      EXPECT_EQ(FaceUp(*card), c.revealed) << "seat " << kLeft[i];
    }
    if (c.revealed) EXPECT_EQ(shown, held) << "seat " << kLeft[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MatchEnd,
    ::testing::Values(
        MatchEndCase{"NoCardPlayed", MatchEndCase::How::kNoCardPlayed, false, false, false},
        MatchEndCase{"TheLocalCardIsHit", MatchEndCase::How::kTheLocalCardIsHit, true, true, true},
        MatchEndCase{"TheLocalPlayerDeclares", MatchEndCase::How::kTheLocalPlayerDeclares, false,
                     false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The guide's line at the deal: 78 when a cast member plays at another seat, else 77.
struct DealHintCase {
  const char* name;
  int32_t castSeat;  // -1: none
  std::string_view said, notSaid;
  friend void PrintTo(const DealHintCase& c, std::ostream* out) { *out << c.name; }
};

class DealHint : public OnlineTableEndToEnd, public ::testing::WithParamInterface<DealHintCase> {};

TEST_P(DealHint, SaysItsLine) {
  const DealHintCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(DealWithTurnAt(1, [&](match::NoticeMatchingComplete& m) {
    if (c.castSeat >= 0) m.memberInfoList[static_cast<std::size_t>(c.castSeat)].userType = 7;
  }));
  EXPECT_TRUE(Said(c.said));
  EXPECT_FALSE(Said(c.notSaid));
}

INSTANTIATE_TEST_SUITE_P(Table, DealHint,
                         ::testing::Values(DealHintCase{"NoCastMember", -1, Language::Guide77,
                                                        Language::Guide78},
                                           DealHintCase{"ACastMemberAtAnotherSeat", 3,
                                                        Language::Guide78, Language::Guide77}),
                         [](const auto& info) { return std::string(info.param.name); });

// Seats 0 and 2 declare on seat 1's card: the local player's own dobon comes first though seat 0
// is named first; the return by seat 1 then leaves the local player returned, with hint 71.
TEST_F(OnlineTableEndToEnd, TheLocalDeclarersDobonIsShownFirstAndAReturnOnItSaysHint71) {
  ASSERT_NO_FATAL_FAILURE(DealWithTurnAt(1));
  Next(match::NoticeDropCard(1, 4, 206, match::SeatList{}));
  Next(match::NoticeDobon(match::SeatList{0, 2}, match::SeatList{1}));
  // Without a guide member's picture there is no cut-in; the guide's line 67 marks the local
  // player's dobon.
  ASSERT_TRUE(RunUntil([&] { return PanelDobonShown(0); }));
  EXPECT_TRUE(Said(Language::Guide67)) << "the local declarer's dobon before seat 0's";
  EXPECT_FALSE(Said(Language::Guide70)) << "the card hit was seat 1's";
  ASSERT_TRUE(Settle());

  Next(match::NoticeDobon(match::SeatList{1}, match::SeatList{}));
  ASSERT_TRUE(RunUntil([&] { return Said(Language::Guide71); }));
  EXPECT_EQ(Game::Instance().players[2].state, match::Player::STATE::DOBON_RETURNED);
}

// A dobon on the local player's card: the return is offered, with hint 85 in place of hint 70
// in the same frame, and a tap on the offer sends it.
TEST_F(OnlineTableEndToEnd, ADobonOnTheLocalCardOffersTheReturn) {
  ASSERT_NO_FATAL_FAILURE(DealWithTurnAt(2));
  const int32_t played = PlayALocalCard();
  Next(match::NoticeDropCard(2, 4, played, match::SeatList{}));
  Next(match::NoticeDobon(match::SeatList{0}, match::SeatList{2}));
  engine::Button* offer = scene->uiGroup->buttonDobonReturn;
  ASSERT_TRUE(RunUntil([&] { return match_scene::TappingPlayer::Visible(offer); }));
  EXPECT_TRUE(Said(Language::Guide85));
  ASSERT_TRUE(player->Tap(offer));
  EXPECT_EQ(SentNames().back(), "dobon");
}

// The listener feeds the scene: loading, then "readyToBeginGame"; after the introduction
// "readyToReceiveDealCard"; the deal laid out as the match state holds it; a tap on a card and
// on the play button sends "dropCard", and its notice puts the card on the field.
TEST_F(OnlineTableEndToEnd, TheListenerFeedsTheSceneAndCarriesTheLocalPlay) {
  ASSERT_NO_FATAL_FAILURE(Match({}));
  scene = DobonScene::Instance();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->localServer(), nullptr);
  EXPECT_TRUE(scene->waitingView->ActiveSelf());
  ASSERT_TRUE(app.RunUntil([&] { return Sent("readyToReceiveDealCard"); }, 10.0));
  EXPECT_TRUE(Sent("readyToBeginGame"));
  EXPECT_FALSE(scene->waitingView->ActiveSelf());

  ASSERT_NO_FATAL_FAILURE(Deal(2));
  match_scene::ExpectTableMatchesState(*scene);
  EXPECT_TRUE(Game::Instance().enableTimer);
  EXPECT_TRUE(scene->timerView->active);

  match_scene::TrumpCard* card = MyHand()->deck.back();
  const int32_t played = PlayALocalCard();
  Next(match::NoticeDropCard(2, 4, played, match::SeatList{}));
  ASSERT_TRUE(Settle());
  match_scene::ExpectTableMatchesState(*scene);
  ASSERT_EQ(scene->deckView->fieldCards.size(), 1u);
  EXPECT_EQ(scene->deckView->fieldCards.back(), card);
  EXPECT_EQ(Game::Instance().lastCommandIndex, 3);
}

}  // namespace
}  // namespace dobon

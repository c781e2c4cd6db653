// An online match in the match scene, fed by the real match connection's listener over a fake
// transport: matched, loaded, dealt, and the local player's play goes out as a message whose
// notice comes back onto the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/const_language.h"
#include "app/game_data.h"
#include "engine/button.h"
#include "engine/text.h"
#include "match/byte_buffer.h"
#include "match/notices.h"
#include "match/stream_cipher.h"
#include "match_scene/match_scene_test_fixture.h"
#include "match_scene/member_info_view.h"
#include "match_scene/navigation_view.h"
#include "match_scene/timer_view.h"
#include "match_scene/ui_group.h"
#include "online/online_templates.h"
#include "online/scripted_online_hooks.h"
#include "online/socket_client_listner.h"
#include "testing/fake_match_transport.h"
#include "testing/match_server_codec.h"

namespace dobon::match_scene {
namespace {

using match::ByteBuffer;
using match::Game;

// Joins a real listener to a fake transport. The test plays the server: it pushes frames made with
// its own cipher and reads back what the app sent.
class OnlineMatchTest : public MatchSceneTest {
 protected:
  OnlineMatchTest() {
    online::RegisterOnlineTemplates();
    Game& game = Game::Instance();
    game.Clear();
    game.isInplay = false;
    app::GameData& data = app::GameData::Instance();
    data.encryptUserId = "me";
    data.token = "login-token";
    data.multiServerIp = "127.0.0.1";
    data.multiServerPort = 4100;
    data.multiToken = "token";
    hooks->onLoadGame = [this] { engine.Scenes().Load("game"); };
    hooks->onMatchSceneOnError = [] {
      if (DobonScene* scene = DobonScene::Instance()) scene->OnError();
    };
    engine::GameObject* object = engine.CreateObject("Listener");
    // Kept inactive until transportFactory is set, so that nothing started by activation can run
    // without the fake transport.
    object->SetActive(false);
    listener = object->AddComponent<online::SocketClientListner>();
    listener->transportFactory = [this] { return transport; };
    object->SetActive(true);
    // Match loads "menu" and the onLoadGame hook loads "game"; the listener has to survive both
    // scene changes.
    engine::DontDestroyOnLoad(object);
  }
  // GameData and Game are shared instances, so what the constructor put there would leak into the
  // next test.
  ~OnlineMatchTest() override {
    app::GameData::Instance().ClearMultiGameInfo();
    Game::Instance().isInplay = false;
  }

  template <class Write>
  void Receive(std::string_view name, Write&& write) {
    // Frames are built with the cipher as it stands now, so the order of Receive calls and of
    // server.Install matters.
    transport->PushBytes(testing::ServerFrame(server, name, write));
  }
  template <class Notice>
  void ReceiveNotice(const Notice& notice) {
    Receive(notice.MessageName(), [&](ByteBuffer& out) { testing::WriteNotice(out, notice); });
  }
  // Decodes the whole list of sent frames again on each call, oldest first, so back() is the
  // latest message. A frame without a readable command becomes "<broken>", which keeps the
  // positions intact.
  std::vector<std::string> SentNames() const {
    std::vector<std::string> names;
    for (const auto& frame : transport->sent()) {
      ByteBuffer received = testing::Received(frame);
      names.push_back(server.GetCommand(received).value_or("<broken>"));
    }
    return names;
  }
  // Connects, authenticates with the level-2 cipher and is matched in seat 2.
  void Match(const std::function<void(match::NoticeMatchingComplete&)>& members = {}) {
    // The scripted server answers no keep-alive; the introduction outlasts its time-out.
    listener->useServerKeepAlive = false;
    engine.Scenes().Load("menu");
    StepFrames(2, kStep);
    listener->StartMatching([] {});
    StepFrames(1, kStep);
    transport->PushConnected();
    StepFrames(2, kStep);
    // The seed written here has to be the one used for the key below, or the two sides cannot read
    // each other.
    Receive("successAuthenticate", [](ByteBuffer& out) {
      out.WriteByte(2);
      out.WriteByte(1);
      out.WriteString("seed");
    });
    StepFrames(1, kStep);
    auto key = match::MakeStreamKey(match::SocketSecurityType::MD5,
                                    app::AppConfig::Current().streamKeyPrefix, "seed");
    // Installed after the authentication frame has been pushed and processed: that frame still
    // goes out under the cipher's earlier state, and the later ones use the key.
    server.Install(match::SocketSecurityLevel::level2, match::SocketSecurityType::MD5, *key);
    StepFrames(1, kStep);
    match::NoticeMatchingComplete matched;
    for (int i = 0; i < 4; ++i) matched.memberInfoList[i].userId = "user" + std::to_string(i);
    // "me" equals the encryptUserId set in the constructor, which is what makes seat 2 the local
    // one.
    matched.memberInfoList[2].userId = "me";
    // Run last, so a test can override any of the seats filled in above.
    if (members) members(matched);
    ReceiveNotice(matched);
    StepFrames(3, kStep);
  }

  std::shared_ptr<testing::FakeMatchTransport> transport =
      std::make_shared<testing::FakeMatchTransport>();
  match::StreamCipher server{app::AppConfig::Current().streamKeyPrefix};
  online::ScopedOnlineHooks hooks;
  online::SocketClientListner* listener = nullptr;
};

// The app in seat 2, dealt and past its introduction, with the turn at `first`.
class OnlineDobonTest : public OnlineMatchTest {
 protected:
  // Deals and then waits until the scene is idle, and for seat 2, the local one, also until a card
  // can be chosen. An ASSERT in here ends just this helper, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void DealWithTurnAt(int32_t first,
                      const std::function<void(match::NoticeMatchingComplete&)>& members = {}) {
    ASSERT_NO_FATAL_FAILURE(Match(members));
    scene = DobonScene::Instance();
    ASSERT_NE(scene, nullptr);
    // A cast member's entrance makes the introduction longer.
    const double end = engine.GetClock().Time() + 30;
    while (engine.GetClock().Time() < end && !Sent("readyToReceiveDealCard")) StepFrames(1, kStep);
    ASSERT_TRUE(Sent("readyToReceiveDealCard"));
    std::array<match::CardList, 4> hands;
    const int32_t ids[] = {101, 202, 303, 404, 105, 206, 307, 408, 109, 210,
                           311, 412, 113, 201, 302, 403, 104, 205, 306, 407};
    // Dealt in rounds, one card per seat: seat 0 gets 101, 105, 109, 113, 104, and seat 1 gets
    // 202, 206, 210, 201, 205. The tests rely on this, as when seat 1 later plays 206.
    for (int r = 0; r < 5; ++r)
      for (int s = 0; s < 4; ++s) hands[s].push_back(ids[r * 4 + s]);
    Next(match::NoticeDealCard(hands, 32, first));
    Next(match::NoticeTurnPlayer(first));
    RunUntil([&] { return Idle(*scene) && (first != 2 || scene->isDuringSelectHand); });
  }
  template <class Notice>
  void Next(Notice notice) {
    // Numbers the notices from 1 without gaps: the deal is 1, the turn is 2, and a test's own
    // first notice is 3.
    notice.commandIndex = ++index_;
    ReceiveNotice(notice);
  }
  bool Sent(const char* name) const {
    const auto names = SentNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // Steps until `done`, at most 20 s, keeping every line the guide said.
  void RunUntil(const std::function<bool()>& done) {
    const double end = engine.GetClock().Time() + 20;
    while (!done() && engine.GetClock().Time() < end) {
      StepFrames(1, kStep);
      // Sampled after each step because a new line replaces the old one in the bubble; looking
      // just at the end would miss the earlier ones.
      if (NavigationView* navi = scene->navigationView; navi && navi->text_guide)
        said.insert(navi->text_guide->GetText());
    }
    // Reaching the time limit is reported here as a failure but does not stop the test.
    EXPECT_TRUE(done());
  }
  // Searches for a part of the text, since the view wraps each line in colour tags.
  bool Said(std::string_view line) const {
    return std::any_of(said.begin(), said.end(), [&](const std::string& text) {
      return text.find(line) != std::string::npos;
    });
  }
  // Turns a match seat into a screen seat with the local seat 2 at 0: seat 0 gives (0 - 2 + 4) % 4
  // = 2 and seat 1 gives 3. The local panel is of another type, so the cast gives null and the
  // answer for seat 2 is false.
  bool PanelDobonShown(int32_t seat) const {
    auto* panel = dynamic_cast<MemberInfoViewItem_Other*>(
        scene->memberInfoView->members[static_cast<std::size_t>((seat - 2 + 4) % 4)]);
    return panel && panel->fx_dobon && panel->fx_dobon->ActiveInHierarchy();
  }

  DobonScene* scene = nullptr;
  std::set<std::string> said;
  int16_t index_ = 0;
};

// The guide's line at the deal: 78 when a cast member plays at another seat, else 77.
struct DealHintCase {
  const char* name;
  int32_t castSeat;  // -1: none
  std::string_view said, notSaid;
  // Found by GoogleTest when it prints a parameter, which would otherwise appear as raw bytes.
  friend void PrintTo(const DealHintCase& c, std::ostream* out) { *out << c.name; }
};

class OnlineDealHintTest : public OnlineDobonTest,
                           public ::testing::WithParamInterface<DealHintCase> {};

TEST_P(OnlineDealHintTest, SaysItsLine) {
  const DealHintCase& c = GetParam();
  // The turn goes to seat 1 so that the deal ends without waiting for the local player to choose a
  // card.
  ASSERT_NO_FATAL_FAILURE(DealWithTurnAt(1, [&](match::NoticeMatchingComplete& m) {
    if (c.castSeat >= 0) m.memberInfoList[static_cast<std::size_t>(c.castSeat)].userType = 7;
  }));
  EXPECT_TRUE(Said(c.said));
  // The two lines exclude each other, so the case also fails if both were said one after the
  // other.
  EXPECT_FALSE(Said(c.notSaid));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OnlineDealHintTest,
    ::testing::Values(DealHintCase{"NoCastMember", -1, app::ConstLanguage::Guide77,
                                   app::ConstLanguage::Guide78},
                      DealHintCase{"ACastMemberAtAnotherSeat", 3, app::ConstLanguage::Guide78,
                                   app::ConstLanguage::Guide77}),
    [](const auto& info) { return std::string(info.param.name); });

// Seats 0 and 2 declare on seat 1's card: the local player's own dobon comes first though seat 0
// is named first; the return by seat 1 then leaves the local player returned, with hint 71.
TEST_F(OnlineDobonTest, TheLocalDeclarersDobonIsShownFirstAndAReturnOnItSaysHint71) {
  ASSERT_NO_FATAL_FAILURE(DealWithTurnAt(1));
  Next(match::NoticeDropCard(1, 4, 206, match::SeatList{}));
  Next(match::NoticeDobon(match::SeatList{0, 2}, match::SeatList{1}));
  // Without a guide member's picture there is no cut-in; the guide's line 67 marks the local
  // player's dobon.
  RunUntil([&] { return PanelDobonShown(0); });
  EXPECT_TRUE(Said(app::ConstLanguage::Guide67)) << "the local declarer's dobon before seat 0's";
  // Lets the first dobon play out before the return arrives.
  RunUntil([&] { return Idle(*scene); });

  Next(match::NoticeDobon(match::SeatList{1}, match::SeatList{}));
  RunUntil([&] { return Said(app::ConstLanguage::Guide71); });
  EXPECT_EQ(Game::Instance().players[2].state, match::Player::STATE::DOBON_RETURNED);
}

// A dobon on the local player's card: the return is offered and a tap sends it.
TEST_F(OnlineDobonTest, ADobonOnTheLocalCardOffersTheReturn) {
  ASSERT_NO_FATAL_FAILURE(DealWithTurnAt(2));
  // View 0 belongs to the local player, whatever the match seat.
  auto* hand = static_cast<PlayerDeckView*>(scene->deckView->views[0]);
  ASSERT_FALSE(hand->deck.empty());
  TrumpCard* card = hand->deck.back();
  player.TapTable(TappingPlayer::ScreenOf(*scene, *card));
  // The tap on the card selects it; this button is what sends the play.
  ASSERT_TRUE(player.Tap(scene->uiGroup->buttonDropCard));
  // The fake transport answers nothing by itself, so the test supplies the notice that really
  // moves the card, and then the dobon by seat 0 on seat 2.
  Next(match::NoticeDropCard(2, 4, card->cardId, match::SeatList{}));
  Next(match::NoticeDobon(match::SeatList{0}, match::SeatList{2}));
  engine::Button* offer = scene->uiGroup->buttonDobonReturn;
  RunUntil([&] { return offer->Owner().ActiveInHierarchy(); });
  ASSERT_TRUE(player.Tap(offer));
  EXPECT_EQ(SentNames().back(), "dobon");
}

// Plays one turn with the notices numbered by hand, so the last check can compare lastCommandIndex
// with a known 3.
TEST_F(OnlineMatchTest, TheListenerFeedsTheSceneAndCarriesTheLocalPlay) {
  ASSERT_NO_FATAL_FAILURE(Match());
  DobonScene* scene = DobonScene::Instance();
  ASSERT_NE(scene, nullptr);
  // With no local server in the scene, the play below has to leave through the listener.
  EXPECT_EQ(scene->localServer(), nullptr);
  EXPECT_TRUE(scene->waitingView->ActiveSelf());

  // Loading, then "readyToBeginGame"; after the introduction "readyToReceiveDealCard".
  const double end = engine.GetClock().Time() + 10;
  auto sent = [&](const char* name) {
    const auto names = SentNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  while (engine.GetClock().Time() < end && !sent("readyToReceiveDealCard")) StepFrames(1, kStep);
  ASSERT_TRUE(sent("readyToBeginGame"));
  ASSERT_TRUE(sent("readyToReceiveDealCard"));
  EXPECT_FALSE(scene->waitingView->ActiveSelf());

  // The deal, the local player first.
  std::array<match::CardList, 4> hands;
  int32_t next = 0;
  const int32_t ids[] = {101, 202, 303, 404, 105, 206, 307, 408, 109, 210,
                         311, 412, 113, 201, 302, 403, 104, 205, 306, 407};
  for (int r = 0; r < 5; ++r)
    for (int s = 0; s < 4; ++s) hands[s].push_back(ids[next++]);
  match::NoticeDealCard deal(hands, 32, 2);
  deal.commandIndex = 1;
  ReceiveNotice(deal);
  match::NoticeTurnPlayer turn(2);
  turn.commandIndex = 2;
  ReceiveNotice(turn);
  // Counts on from the limit of the loading wait, so both waits together take at most 20 s of
  // engine time.
  while (engine.GetClock().Time() < end + 10 && !(scene->isDuringSelectHand && Idle(*scene)))
    StepFrames(1, kStep);
  ASSERT_TRUE(scene->isDuringSelectHand);
  ExpectTableMatchesState(*scene);
  EXPECT_TRUE(Game::Instance().enableTimer);
  EXPECT_TRUE(scene->timerView->active);

  // A tap on a card and on the play button: "dropCard" goes out, its notice comes back.
  auto* hand = static_cast<PlayerDeckView*>(scene->deckView->views[0]);
  ASSERT_FALSE(hand->deck.empty());
  TrumpCard* card = hand->deck.back();
  player.TapTable(TappingPlayer::ScreenOf(*scene, *card));
  ASSERT_TRUE(card->selected);
  ASSERT_TRUE(player.Tap(scene->uiGroup->buttonDropCard));
  EXPECT_EQ(SentNames().back(), "dropCard");
  match::NoticeDropCard played(2, 4, card->cardId, match::SeatList{});
  played.commandIndex = 3;
  ReceiveNotice(played);
  // Gives the card time to finish its flight, since the table is compared with the state at rest.
  StepSeconds(1.5, kStep);
  ExpectTableMatchesState(*scene);
  ASSERT_EQ(scene->deckView->fieldCards.size(), 1u);
  // Compares pointers: the tapped card object itself must lie on the field, not a new one with the
  // same id.
  EXPECT_EQ(scene->deckView->fieldCards.back(), card);
  EXPECT_EQ(Game::Instance().lastCommandIndex, 3);
}

}  // namespace
}  // namespace dobon::match_scene

/*
 * Drives the match scene frame by frame and checks which moves it sends and when. Loaded sets up
 * the shared Game from a fixed deal, loads the scene and gives it a sender that writes moves as
 * short strings into the fixture's list. A test then sets hands and flags directly, calls the
 * scene or queues a notice, steps the clock and compares. No server answers these recorded moves,
 * so the hand stays as it was until the test itself supplies the follow-up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/text.h"
#include "match/notices.h"
#include "match_scene/match_scene_test_fixture.h"
#include "match_scene/member_info_view.h"
#include "match_scene/move_sender.h"

namespace dobon::match_scene {
namespace {

using match::Game;

// Stands in for the single-play server or the listener: notes every move.
class RecordingSender : public MoveSender {
 public:
  // The log is held by reference and belongs to the fixture, while the scene owns the sender. The
  // test can therefore read and clear the list without reaching into the scene.
  explicit RecordingSender(std::vector<std::string>& log) : log_(log) {}
  void TakeCard(int32_t seat) override { log_.push_back("take " + std::to_string(seat)); }
  void DropCard(int32_t seat, int32_t id) override {
    log_.push_back("drop " + std::to_string(seat) + " " + std::to_string(id));
  }
  void Pass(int32_t seat) override { log_.push_back("pass " + std::to_string(seat)); }
  void Dobon(int32_t seat, bool yes) override {
    log_.push_back("dobon " + std::to_string(seat) + (yes ? " yes" : " no"));
  }
  // This entry has no seat, as the interface passes the suit alone.
  void SelectWild(int32_t suit) override { log_.push_back("suit " + std::to_string(suit)); }

 private:
  std::vector<std::string>& log_;
};

class SceneLoopTest : public MatchSceneTest {
 protected:
  // The scene on a seeded deal, its match not started yet, its moves recorded.
  DobonScene& Loaded() {
    // The deal has to be in place before the scene loads, and the scene instance is looked up
    // after one frame has run.
    match::Game::Instance().InitSinglePlay(Deal(31));
    engine.Scenes().Load("game");
    StepFrames(1, kStep);
    DobonScene* scene = DobonScene::Instance();
    // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void.
    EXPECT_NE(scene, nullptr);
    scene->SetMoveSender(std::make_unique<RecordingSender>(moves));
    return *scene;
  }
  // Replaces the hand in the game state alone. The cards on the table do not follow, so a test
  // that depends on them calls Refresh on the deck view afterwards.
  static void Hand(int seat, std::initializer_list<int32_t> cards) {
    match::Player& p = Game::Instance().players[seat];
    p.deck.clear();
    for (int32_t c : cards) p.deck.push_back(c);
  }
  std::vector<std::string> moves;
};

TEST_F(SceneLoopTest, PassBeforeDrawingDrawsFirstAndPassesAfterUnlessTheHandBursts) {
  struct Case {
    const char* name;
    int cards;
    // The cards in hand and those to draw are added up: 10 + 1 and 5 + 6 give 11 and the pass
    // follows, while 11 + 1 gives 12 and it does not.
    int toDraw;
    bool passesAfter;
  } cases[] = {{"ten cards, one to draw", 10, 1, true},
               {"eleven cards, one to draw", 11, 1, false},
               {"five cards, a pending draw of six", 5, 6, true}};
  DobonScene& scene = Loaded();
  Game& game = Game::Instance();
  for (const Case& c : cases) {
    moves.clear();
    match::Player& me = game.players[0];
    // A fresh player clears what the case before left behind, such as a draw already noted.
    me = match::Player(0);
    for (int i = 0; i < c.cards; ++i) me.deck.push_back(101 + i);
    game.takeCardCount = c.toDraw;
    scene.isDuringSelectHand = true;
    // With no card drawn yet this sends the draw, and the scene has to remember the pass. The
    // recorded draw adds no card, so the hand still has its old size when OnTakeCard runs.
    scene.OnSelectPass();
    // The turn reopens after the draw.
    scene.OnTakeCard(0);
    std::vector<std::string> expected = {"take 0"};
    if (c.passesAfter) expected.push_back("pass 0");
    EXPECT_EQ(moves, expected) << c.name;
  }
}

TEST_F(SceneLoopTest, TheDobonButtonPressedTwiceSendsOneDecision) {
  DobonScene& scene = Loaded();
  scene.ShowDobonButton();
  EXPECT_TRUE(scene.uiGroup->buttonDobon->Owner().ActiveSelf());
  scene.uiGroup->OnButtonDobon();
  scene.uiGroup->OnButtonDobon();
  // A contrary answer after the decision must not be sent either, whichever way it comes in.
  scene.OnSelectDobon(false);
  EXPECT_EQ(moves, (std::vector<std::string>{"dobon 0 yes"}));
  // Its press animation takes the button away.
  StepSeconds(0.5, kStep);
  EXPECT_FALSE(scene.uiGroup->buttonDobon->Owner().ActiveSelf());
  EXPECT_FALSE(scene.uiGroup->buttonCancel->Owner().ActiveSelf());
}

TEST_F(SceneLoopTest, ComputerSeatsPauseOnlyWhileTheLocalPlayerIsInPlay) {
  DobonScene& scene = Loaded();
  Game& game = Game::Instance();
  Hand(1, {105});
  game.lastCardId = 0;  // any card may be played
  scene.OnTakeCard(1);
  EXPECT_TRUE(moves.empty());
  // The pause is bracketed: nothing after 0.75 s, the move by 0.85 s.
  StepSeconds(0.75, 0.05);
  EXPECT_TRUE(moves.empty());
  StepSeconds(0.1, 0.05);
  EXPECT_EQ(moves, (std::vector<std::string>{"drop 1 105"}));

  moves.clear();
  // With the local player out of the round the same call moves at once, with no frame stepped.
  // Seat 1 still holds 105, since the first drop was only recorded.
  game.players[0].state = match::Player::STATE::AGARI;
  scene.OnTakeCard(1);
  EXPECT_EQ(moves, (std::vector<std::string>{"drop 1 105"}));
}

TEST_F(SceneLoopTest, AutoPlayAndAutoDrawMoveForTheLocalPlayer) {
  DobonScene& scene = Loaded();
  Game& game = Game::Instance();
  // Auto-draw with no playable card: the draw goes at once at the turn.
  Hand(0, {105});
  // The field shows suit 2, number 10. Card 105 is suit 1, number 5, and matches neither; 205
  // further down shares the suit and can be played.
  game.lastCardId = 210;
  game.CurrentSuit = 2;
  game.CurrentNumber = 10;
  game.autoDrawActive = true;
  scene.ExecuteEvent(match::EvtTurnPlayer(0));
  EXPECT_EQ(moves, (std::vector<std::string>{"take 0"}));

  // Auto-play switched on while the choice is open: a card 0.3 s later.
  moves.clear();
  game.autoDrawActive = false;
  // Clears the draw flag so that the second half starts as a fresh turn, with auto-draw off and
  // auto-play the only thing that can move.
  game.players[0].isTaked = false;
  Hand(0, {205});
  scene.OnTakeCard(0);
  ASSERT_TRUE(scene.isDuringSelectHand);
  scene.OnToggleAuto(true);
  EXPECT_TRUE(moves.empty());
  StepSeconds(0.35, 0.05);
  EXPECT_EQ(moves, (std::vector<std::string>{"drop 0 205"}));
}

TEST_F(SceneLoopTest, TheLocalSuitChoiceNeverSendsSuitZero) {
  DobonScene& scene = Loaded();
  // Both cards are of suit 3, so there is one sensible replacement for the 0 passed below: the
  // expected move is suit 3.
  Hand(0, {301, 305});
  scene.ShowChoiceSuite();
  scene.OnSelectSuite(0);
  scene.OnSelectSuite(2);  // the choice is over
  EXPECT_EQ(moves, (std::vector<std::string>{"suit 3"}));
}

TEST_F(SceneLoopTest, StampsOfOtherSeatsShowAtOnceWhileTheScreenIsHeld) {
  DobonScene& scene = Loaded();
  std::vector<std::pair<int, int>> shown;
  // The hook notes what would be shown, as pairs of seat and stamp.
  scene.showShutampOnPanel = [&](int who, int id) { shown.emplace_back(who, id); };
  Game& game = Game::Instance();
  scene.isReady = true;
  scene.pauseEvent = true;
  game.noticeCommands.push_back(std::make_unique<match::NoticeTalk>(1, 5));
  // The turn notice sits between the stamps to show that those behind it are still found, while it
  // keeps its own place in the list.
  game.noticeCommands.push_back(std::make_unique<match::NoticeTurnPlayer>(1));
  game.noticeCommands.push_back(std::make_unique<match::NoticeTalk>(0, 6));
  game.noticeCommands.push_back(std::make_unique<match::NoticeTalk>(2, 7));
  StepFrames(1, kStep);
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 5}, {2, 7}}));
  // The local seat's own stamp left the list unshown; the turn waits for the hold.
  ASSERT_EQ(game.noticeCommands.size(), 1u);
  EXPECT_EQ(game.noticeCommands.front()->MessageName(), "noticeTurnPlayer");
}

TEST_F(SceneLoopTest, AnEventWithoutAHoldAndTheNextNoticeGoInOneFrame) {
  DobonScene& scene = Loaded();
  Game& game = Game::Instance();
  Hand(1, {105});
  scene.isReady = true;
  scene.phase = 3;
  scene.pauseEvent = false;
  scene.EnqueueEvent(std::make_unique<match::EvtTurnPlayer>(1));
  game.noticeCommands.push_back(std::make_unique<match::NoticeTurnPlayer>(2));
  StepFrames(1, kStep);
  // One event has been played, and applying the notice has queued the next one, which is why a
  // single event waits and the current seat is already 2.
  EXPECT_EQ(scene.playedEvents(), 1u);
  EXPECT_TRUE(game.noticeCommands.empty());
  ASSERT_EQ(scene.waitingEventList.size(), 1u);
  EXPECT_EQ(game.currentPlayerIndex, 2);
}

TEST_F(SceneLoopTest, LoadingThatNeverFinishesStartsTheMatchAfterFiveSeconds) {
  DobonScene& scene = Loaded();
  ASSERT_EQ(scene.phase, 0);
  // The two steps put the clock on either side of the limit, at 4.9 s and 5.1 s. The later pair
  // does the same for the start of the match, at 8.6 s and 8.8 s.
  StepSeconds(4.9, 0.1);
  EXPECT_FALSE(scene.isReady);
  StepSeconds(0.2, 0.1);
  EXPECT_TRUE(scene.isReady);
  // The introduction starts a second later and, with no support power, lasts 2.6 s; then
  // the deal.
  StepSeconds(3.5, 0.1);
  EXPECT_FALSE(scene.localServer()->isStarted());
  StepSeconds(0.2, 0.1);
  EXPECT_TRUE(scene.localServer()->isStarted());
}

TEST_F(SceneLoopTest, AFrameFailureLeavesForTheTitleAndEndsTheMatch) {
  DobonScene& scene = Loaded();
  // The count is taken beforehand so that the check below is about this one failure.
  const int ended = gameHooks->ends;
  scene.isReady = true;
  scene.phase = 3;
  scene.pauseEvent = false;
  // A notice whose application throws.
  struct Broken : match::NoticeCommand {
    void Execute(match::GameController&) override { throw std::runtime_error("broken"); }
    std::string_view MessageName() const override { return "broken"; }
  };
  Game::Instance().noticeCommands.push_back(std::make_unique<Broken>());
  StepFrames(1, kStep);
  EXPECT_EQ(gameHooks->ends, ended + 1);
  EXPECT_FALSE(scene.isReady);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("match scene failed"), std::string::npos);
}

TEST_F(SceneLoopTest, APlayFromAHandThatIsMissingStillReleasesTheScreen) {
  DobonScene& scene = Loaded();
  scene.isReady = true;
  scene.phase = 3;
  // Takes away the view of seat 1's hand, so the play has no card object to move. The hold it sets
  // must still end, or no later event would be played.
  scene.deckView->views[1] = nullptr;
  Hand(1, {105, 106});
  scene.ExecuteEvent(match::EvtDropCard(1, 105, match::SeatList{}));
  EXPECT_TRUE(scene.pauseEvent);
  StepSeconds(0.5, kStep);
  EXPECT_FALSE(scene.pauseEvent);
}

TEST_F(SceneLoopTest, WithTimersTheTimeUpsAnswerForThePlayer) {
  DobonScene& scene = Loaded();
  Game& game = Game::Instance();
  game.enableTimer = true;
  scene.ShowDobonButton();
  // Just over five seconds without an answer sends the refusal for the player.
  StepSeconds(5.2, 0.05);
  EXPECT_EQ(moves, (std::vector<std::string>{"dobon 0 no"}));

  // The turn runs out with no card chosen on an empty field: a card of the hand is played.
  moves.clear();
  Hand(0, {205});
  // The other hands are emptied, and with 0 as the last card the field is empty too, so 205 can be
  // played and is the one possible choice.
  for (int s = 1; s < 4; ++s) Hand(s, {});
  game.lastCardId = 0;
  // Together these give a turn of 0.1 s, which the 0.3 s stepped below safely passes.
  game.timeBase = 0.1f;
  game.timeLong = 0;
  scene.deckView->Refresh();
  scene.OnTakeCard(0);
  StepSeconds(0.3, 0.05);
  EXPECT_EQ(moves, (std::vector<std::string>{"drop 0 205"}));
}

TEST_F(SceneLoopTest, AConnectionErrorFreezesTheScreenWithTheTableCleared) {
  DobonScene* scene = StartSingle(Deal(5));
  ASSERT_NE(scene, nullptr);
  StepSeconds(4, kStep);  // into the deal
  // Taken in the middle of the deal, when events are still to come, so an unchanged count three
  // seconds later shows that the hold lasts.
  const uint64_t played = scene->playedEvents();
  scene->OnError();
  EXPECT_TRUE(scene->pauseEvent);
  for (TrumpCard* card : scene->deckView->cards) EXPECT_FALSE(card->IsShown());
  StepSeconds(3, kStep);
  EXPECT_EQ(scene->playedEvents(), played);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "game");
}

// A rejoin snapshot as the listener hands it over: the deal, a play, a draw, and the local
// player's turn still to come.
TEST_F(SceneLoopTest, ARejoinRebuildsTheTableOnceAndTheMatchGoesOn) {
  const match::SingleGameStart deal = Deal(41);
  Game& game = Game::Instance();
  ASSERT_TRUE(game.InitSinglePlay(deal));
  std::array<match::CardList, 4> hands;
  for (int s = 0; s < 4; ++s)
    for (int32_t id : Game::ParseCardList(deal.memberInfoList[s].deck)) hands[s].push_back(id);
  const auto stack = Game::ParseCardList(deal.yamaCardIds);
  // The single-play setup above fills the players; these flags then turn the match into an online
  // one being rejoined.
  game.isOnlineMulti = true;
  game.isOchimodori = true;
  auto snapshot = std::make_shared<match::SuccessOchimodori>();
  auto& list = snapshot->commandList;
  // The stack of 32 goes with four hands of five, 52 in all. The play then leaves seat 0 with four
  // cards, and the draw gives seat 1 the first card of the stack.
  list.push_back(std::make_unique<match::NoticeDealCard>(hands, 32, 0));
  list.push_back(std::make_unique<match::NoticeTurnPlayer>(0));
  list.push_back(std::make_unique<match::NoticeDropCard>(0, 4, hands[0][0], match::SeatList{}));
  list.push_back(std::make_unique<match::NoticeTurnPlayer>(1));
  list.push_back(std::make_unique<match::NoticeTakeCard>(1, match::CardList{stack[0]}));
  list.push_back(std::make_unique<match::NoticeTurnPlayer>(0));
  snapshot->remainChoukoTime = 12;
  game.ochimodoriDat = snapshot;

  engine.Scenes().Load("game");
  StepFrames(1, kStep);
  DobonScene* scene = DobonScene::Instance();
  ASSERT_NE(scene, nullptr);
  scene->SetMoveSender(std::make_unique<RecordingSender>(moves));
  // The wait is limited to ten seconds of engine time, so a turn that never opens fails the next
  // check instead of looping forever.
  const double end = engine.GetClock().Time() + 10;
  while (!scene->isDuringSelectHand && engine.GetClock().Time() < end) StepFrames(1, kStep);
  ASSERT_TRUE(scene->isDuringSelectHand);
  EXPECT_EQ(scene->phase, 3);
  EXPECT_FLOAT_EQ(game.timeLong, 12);
  ExpectTableMatchesState(*scene);
  EXPECT_EQ(scene->deckView->fieldCards.size(), 1u);
  std::size_t shown = scene->deckView->stackedCards.size() + scene->deckView->fieldCards.size();
  for (DeckLayout* v : scene->deckView->views) shown += v->deck.size();
  // The count adds up as 31 in the stack, 1 on the field and hands of 4, 6, 5 and 5. A snapshot
  // applied twice, or a card lost, would change it.
  EXPECT_EQ(shown, 52u);
  // No introduction on a rejoin. The turn marker was put on the snapshot's current seat (1)
  // and the turn still to come, the local player's, shows it gliding from there.
  EXPECT_FALSE(scene->instanceIntroduction);
  MovableFxTurn* marker = scene->memberInfoView->movableFxTurn;
  EXPECT_TRUE(marker->Owner().ActiveSelf());
  EXPECT_EQ(marker->moveTo, 0);
  EXPECT_EQ(scene->memberInfoView->members[1]->text_name->GetText(), "seat1");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(scene->memberInfoView->members[i]->instance_fx_pageone->ActiveSelf(),
              game.players[i].deck.size() == 1)
        << i;
  }

  // The local player plays by the card table; the move goes to the listener and its notice
  // comes back.
  auto* hand = static_cast<PlayerDeckView*>(scene->deckView->views[0]);
  // Whether a card fits depends on the deal, so both a play and a draw are covered.
  TrumpCard* playable = nullptr;
  for (TrumpCard* c : hand->deck)
    if (c->selectable) playable = c;
  int32_t sent = 0;
  if (playable) {
    hand->selectedCardId = playable->cardId;
    hand->OnButtonDrop();
    sent = playable->cardId;
    ASSERT_EQ(moves, (std::vector<std::string>{"drop 0 " + std::to_string(sent)}));
    // The recorder sends nothing back, so the test queues the notice itself. The hand still
    // contains the played card, hence the size less one.
    game.noticeCommands.push_back(std::make_unique<match::NoticeDropCard>(
        0, static_cast<int32_t>(game.players[0].deck.size()) - 1, sent, match::SeatList{}));
  } else {
    hand->OnTakeCard();
    ASSERT_EQ(moves, (std::vector<std::string>{"take 0"}));
    // The second card of the stack, since seat 1 drew the first in the snapshot.
    game.noticeCommands.push_back(
        std::make_unique<match::NoticeTakeCard>(0, match::CardList{stack[1]}));
  }
  StepSeconds(2, kStep);
  ExpectTableMatchesState(*scene);
  EXPECT_EQ(scene->deckView->fieldCards.size(), playable ? 2u : 1u);
}

}  // namespace
}  // namespace dobon::match_scene

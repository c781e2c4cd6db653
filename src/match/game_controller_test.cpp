/*
 * Drives GameController through direct calls and through executed notices, then checks both the
 * Game it changed and the events a recording sink collected. Most cases use a fixture with a fixed
 * deal, so their numbers follow from the same four hands. The rejoin cases build their own Game,
 * because they need a snapshot to supply the deal. Event positions in the sink matter: tests that
 * index into it rely on what was queued or cleared before.
 */
#include "match/game_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "match/game.h"
#include "match/match_test_util.h"
#include "match/notices.h"

namespace dobon::match {
namespace {

using E = ControllerEvent::EVENT_TYPE;

// Each seat starts with five cards whose hundreds digit is its index plus one, so seat 1 holds
// 202, 203, 209, 210 and 211. Seat 0 is local and starts, and 32 cards remain in the stack.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Clear();
    game.myPlayerIndex = 0;
    controller.Init(&sink, &game);
    NoticeDealCard deal({CardList{102, 103, 109, 110, 111}, CardList{202, 203, 209, 210, 211},
                         CardList{302, 303, 309, 310, 311}, CardList{402, 403, 409, 410, 411}},
                        32, 0);
    deal.Execute(controller);
    // Drops the two events of the deal, so a test's own first event is at index 0.
    sink.events.clear();
  }
  std::vector<E> Types() const {
    std::vector<E> types;
    for (const auto& e : sink.events) types.push_back(e->type);
    return types;
  }

  Game game;
  test::RecordingSink sink;
  GameController controller;
};

// The hand is dealt out of order to show that it ends up sorted.
TEST_F(ControllerTest, DealQueuesDealThenStart) {
  Game fresh;
  test::RecordingSink events;
  GameController c;
  c.Init(&events, &fresh);
  NoticeDealCard({CardList{113, 101}, {}, {}, {}}, 40, 3).Execute(c);
  EXPECT_EQ(fresh.players[0].deck, (CardList{101, 113}));
  EXPECT_EQ(fresh.currentPlayerIndex, 3);
  EXPECT_EQ(fresh.lastPlayerIndex, 3);
  EXPECT_EQ(fresh.remainStackCount, 40);
  ASSERT_EQ(events.events.size(), 2u);
  EXPECT_EQ(events.events[0]->type, E::DEAL_CARD);
  EXPECT_EQ(static_cast<EvtStartGame&>(*events.events[1]).startPlayerIndex, 3);
}

TEST_F(ControllerTest, DrawCountsFollowThePendingDraw) {
  // The threes add up, 3 and then 3 + 3 = 6, and the draw of six resets the count to 1. The twos
  // that follow therefore give 2 and 4, not 8 and 10.
  controller.DropCard(0, 103, {});
  EXPECT_EQ(game.takeCardCount, 3);
  controller.DropCard(1, 203, {});
  EXPECT_EQ(game.takeCardCount, 6);
  EXPECT_TRUE(game.isRestrictDraw3);
  // None of these ids is in a hand or on the field, so the draw is accepted.
  controller.TakeCard(2, std::vector<int32_t>{101, 104, 105, 106, 107, 108});
  EXPECT_EQ(game.takeCardCount, 1);
  EXPECT_FALSE(game.isRestrictDraw3);
  controller.DropCard(2, 302, {});
  EXPECT_EQ(game.takeCardCount, 2) << "a two after a taken draw starts again";
  controller.DropCard(3, 402, {});
  EXPECT_EQ(game.takeCardCount, 4);
  EXPECT_EQ(game.players[2].draw2Cnt, 1);
  EXPECT_EQ(game.players[1].draw3Cnt, 1);
}

TEST_F(ControllerTest, EmptiedHandIsAgariAtOnce) {
  // A one-card hand, so a single drop empties it.
  game.players[1].deck = CardList{207};
  controller.DropCard(1, 207, SeatList{2});
  EXPECT_EQ(game.players[1].state, Player::STATE::AGARI);
  auto& drop = static_cast<EvtDropCard&>(*sink.events.at(0));
  EXPECT_EQ(drop.canDobonPlayers, (SeatList{2}));
  EXPECT_EQ(game.lastPlayerIndex, 1);
}

TEST_F(ControllerTest, RestackAddsThePileToWhatWasLeftAndNeverGoesNegative) {
  // The id gives its holder: 209 / 100 - 1 is seat 1. Seven cards reach the field, and 210, played
  // last, is the one a restack must keep.
  for (int32_t card : {109, 209, 309, 409, 410, 310, 210}) {
    controller.DropCard(card / 100 - 1, card, {});
  }
  // Fewer than the four cards drawn next, which is what triggers the restack.
  game.remainStackCount = 2;
  controller.TakeCard(1, std::vector<int32_t>{101, 104, 105, 106});
  EXPECT_EQ(game.remainStackCount, 2 + 6 - 4);
  ASSERT_EQ(game.fieldHistoryList.size(), 1u);
  EXPECT_EQ(game.fieldHistoryList[0].dropCardId, 210);
  // Only the top card left: the take holds what existed and the count stays at zero.
  game.remainStackCount = 0;
  // The restack adds 1 - 1 = 0 cards, and 0 - 1 is clamped to 0.
  controller.TakeCard(1, std::vector<int32_t>{107});
  EXPECT_EQ(game.remainStackCount, 0);
  controller.TakeCard(1, std::vector<int32_t>{});
  // Five dealt, minus 209 and 210, plus draws of four and one, makes eight.
  EXPECT_EQ(game.players[1].deck.size(), 5u - 2 + 5) << "an empty take is ignored";
}

TEST_F(ControllerTest, FirstDobonThenItsReturn) {
  controller.DropCard(0, 109, {1, 3});
  sink.events.clear();
  // An empty declaration must not set isDoboned, or the call after it would be taken for the
  // return.
  controller.Dobon({}, {});
  EXPECT_TRUE(sink.events.empty());
  controller.Dobon({1, 3}, {});
  EXPECT_EQ(game.players[0].state, Player::STATE::DOBONED);
  EXPECT_EQ(game.players[1].state, Player::STATE::DOBON);
  EXPECT_EQ(game.players[3].state, Player::STATE::DOBON);
  ASSERT_EQ(Types(), (std::vector<E>{E::DOBON}));
  auto& dobon = static_cast<EvtDobon&>(*sink.events[0]);
  ASSERT_EQ(dobon.players.size(), 2u);
  EXPECT_EQ(dobon.players[0].who, 1);
  EXPECT_EQ(dobon.players[1].who, 3);
  EXPECT_EQ(dobon.canDobonRetPlayer, -1);

  // Now that a dobon stands, the same method records the return: seat 0 goes from DOBONED to
  // DOBON_RETURN, and both declarers become DOBON_RETURNED. Seat 2 took no part and stays INPLAY.
  controller.Dobon({0}, {});
  EXPECT_EQ(game.players[0].state, Player::STATE::DOBON_RETURN);
  EXPECT_EQ(game.players[1].state, Player::STATE::DOBON_RETURNED);
  EXPECT_EQ(game.players[3].state, Player::STATE::DOBON_RETURNED);
  EXPECT_EQ(game.players[2].state, Player::STATE::INPLAY);
  ASSERT_EQ(Types(), (std::vector<E>{E::DOBON, E::DOBON_RETURN}));
  EXPECT_EQ(static_cast<EvtDobonReturn&>(*sink.events[1]).who, 0);
}

TEST_F(ControllerTest, EventsOwnTheHandsTheyCarry) {
  controller.DropCard(0, 109, {1});
  controller.Dobon({1}, {0});
  controller.TakeCard(2, std::vector<int32_t>{101});
  // Index 0 holds the drop, so the dobon and the draw are at 1 and 2.
  auto& dobon = static_cast<EvtDobon&>(*sink.events[1]);
  auto& take = static_cast<EvtTakeCard&>(*sink.events[2]);
  // A later burst with a hand and a new deal replace the seats' hands.
  const CardList burstHand{401, 404};
  controller.Burst(1, &burstHand);
  // Empties all four hands, so an event that merely referred to a seat's hand would show it here.
  NoticeDealCard({}, 0, 0).Execute(controller);
  EXPECT_EQ(dobon.players[0].deck, (CardList{202, 203, 209, 210, 211}));
  EXPECT_EQ(dobon.canDobonRetPlayer, 0);
  EXPECT_EQ(take.takeCardList, (CardList{101}));
}

TEST_F(ControllerTest, TurnResetsFlagsAndOnlyTheLocalBaseTime) {
  // A marker value: it survives the turn of seat 2 and is replaced only on the turn of local seat
  // 0.
  game.timeBase = 1;
  game.players[2].isTaked = game.players[2].isPassed = game.players[2].forcePassAfterTake = true;
  controller.TurnPlayer(2);
  EXPECT_EQ(game.timeBase, 1);
  EXPECT_FALSE(game.players[2].isTaked || game.players[2].isPassed ||
               game.players[2].forcePassAfterTake);
  controller.TurnPlayer(0);
  EXPECT_EQ(game.timeBase, Game::DEFAULT_TIME_BASE);
  game.myPlayerIndex = -1;
  game.timeBase = 1;
  controller.TurnPlayer(0);
  EXPECT_EQ(game.timeBase, 1) << "no local seat, no base-time reset";
  sink.events.clear();
  controller.TurnPlayer(9);
  controller.Pass(-1);
  EXPECT_TRUE(sink.events.empty()) << "a seat that does not exist stops there";
  // Burst queues its event whether or not the seat exists, so exactly this one appears.
  controller.Burst(9, nullptr);
  EXPECT_EQ(Types(), (std::vector<E>{E::BURST}));
}

TEST_F(ControllerTest, NoticesThatContradictTheCardsAreReportedAndNotApplied) {
  int broken = 0;
  game.brokenNoticeHook = [&] { ++broken; };
  controller.DropCard(0, 109, {});
  controller.DropCard(1, 209, {});
  sink.events.clear();
  struct Case {
    const char* why;
    std::function<void()> apply;
  };
  // The cases run one after another on the same match and all target seat 2, so each also depends
  // on the previous one having changed nothing.
  const Case cases[] = {
      {"a play from a hand without the card", [&] { controller.DropCard(2, 102, {}); }},
      {"a play of a card on the field", [&] { controller.DropCard(2, 109, {}); }},
      {"a draw of a card another hand holds",
       [&] {
         // 104 is free but seat 3 holds 410, so the whole draw is refused, the free card included.
         controller.TakeCard(2, CardList{104, 410});
       }},
      {"a draw of a card the drawing hand holds", [&] { controller.TakeCard(2, CardList{302}); }},
      {"a draw of a card on the field", [&] { controller.TakeCard(2, CardList{109}); }},
      {"the same card drawn twice",
       [&] {
         controller.TakeCard(2, CardList{104, 104});
       }},
  };
  // The second of the two drops above, which stays on top through every case.
  const Game::FieldHistory top{1, 209};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    broken = 0;
    c.apply();
    EXPECT_EQ(broken, 1);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(game.players[2].deck, (CardList{302, 303, 309, 310, 311}));
    EXPECT_EQ(game.lastPlayerIndex, 1);
    EXPECT_EQ(game.remainStackCount, 32);
    ASSERT_EQ(game.fieldHistoryList.size(), 2u);
    EXPECT_EQ(game.fieldHistoryList.back(), top);
  }

  // A draw that restacks may take the field's cards back, all but the one in play.
  game.remainStackCount = 0;
  // With an empty stack, a draw of one restacks. 209 is in play and is refused; 109 goes back
  // under and can be drawn, leaving the count at 1 and seat 2 with six cards.
  broken = 0;
  controller.TakeCard(2, CardList{209});
  EXPECT_EQ(broken, 1);
  controller.TakeCard(2, CardList{109});
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(game.players[2].deck.size(), 6u);
}

TEST(ControllerDeal, ADealHoldsEachCardOnceAndNoMoreThanTheDeck) {
  // Four cards in hands plus 48 in the stack make 52, the limit; 49 would make 53. The repeated
  // deal totals only 42, so the duplicate 101 alone makes it invalid.
  const NoticeDealCard fair({CardList{101, 102}, CardList{201}, CardList{}, CardList{413}}, 48, 1);
  const NoticeDealCard repeated({CardList{101}, CardList{101}, CardList{}, CardList{}}, 40, 1);
  const NoticeDealCard overfull({CardList{101, 102}, CardList{201}, CardList{}, CardList{413}}, 49,
                                1);
  EXPECT_TRUE(fair.IsValid());
  EXPECT_FALSE(repeated.IsValid());
  EXPECT_FALSE(overfull.IsValid());
}

TEST(ControllerRejoin, ASnapshotThatContradictsItselfIsNotReplayed) {
  Game game;
  game.Clear();
  int broken = 0;
  game.brokenNoticeHook = [&] { ++broken; };
  GameController controller;
  controller.Init(nullptr, &game);
  SuccessOchimodori snapshot;
  snapshot.commandList.push_back(std::make_unique<NoticeDealCard>(
      std::array<CardList, 4>{CardList{101}, CardList{201}, CardList{301}, CardList{401}}, 48, 0));
  // Seat 0 plays 201, which was dealt to seat 1, so the replay breaks at the second notice.
  snapshot.commandList.push_back(std::make_unique<NoticeDropCard>(0, 0, 201, SeatList{}));
  // Two turns are needed: the last notice is never executed in a replay, so only the first could
  // show that replaying went on.
  snapshot.commandList.push_back(std::make_unique<NoticeTurnPlayer>(1));
  snapshot.commandList.push_back(std::make_unique<NoticeTurnPlayer>(2));
  EXPECT_FALSE(controller.Ochimodori(&snapshot));
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(game.currentPlayerIndex, 0) << "nothing after the broken notice is applied";
  EXPECT_TRUE(game.noticeCommands.empty());
}

TEST_F(ControllerTest, SuitRankingAndEnd) {
  // The spare 102 keeps the hand from emptying when 108 is played.
  game.players[0].deck = CardList{102, 108};
  controller.DropCard(0, 108, {});
  controller.DoSelectSuit(0);
  controller.SelectWild(3);
  EXPECT_EQ(game.CurrentSuit, 3);
  EXPECT_EQ(game.CurrentNumber, 8);
  // Changes scores without queuing an event, which is why the list below has no entry for it.
  NoticeRanking({1, 2, 3, 4}).Execute(controller);
  EXPECT_EQ(game.players[3].score, 4);
  NoticeGameResult(boost::json::object{{"score1", 1}}).Execute(controller);
  EXPECT_EQ(Types(), (std::vector<E>{E::DROP_CARD, E::SELECT_SUIT, E::SELECT_WILD, E::END_GAME}));
}

TEST(ControllerRejoin, ReplaysSilentlyAndHandsOverTheLastNotice) {
  Game game;
  game.Clear();
  game.myPlayerIndex = 1;
  test::RecordingSink sink;
  GameController controller;
  controller.Init(&sink, &game);
  EXPECT_FALSE(controller.Ochimodori(nullptr));
  SuccessOchimodori empty;
  EXPECT_FALSE(controller.Ochimodori(&empty));

  SuccessOchimodori snapshot;
  snapshot.remainChoukoTime = 12.5f;
  auto deal = std::make_unique<NoticeDealCard>(
      std::array<CardList, 4>{CardList{101, 102}, CardList{201}, CardList{301}, CardList{401}}, 44,
      0);
  deal->commandIndex = 1;
  auto turn = std::make_unique<NoticeTurnPlayer>(0);
  turn->commandIndex = 2;
  auto drop = std::make_unique<NoticeDropCard>(0, 1, 101, SeatList{});
  drop->commandIndex = 3;
  snapshot.commandList.push_back(std::move(deal));
  snapshot.commandList.push_back(std::move(turn));
  snapshot.commandList.push_back(std::move(drop));
  ASSERT_TRUE(controller.Ochimodori(&snapshot));
  EXPECT_TRUE(sink.events.empty());
  EXPECT_FALSE(controller.inOchimodori());
  // The drop with index 3 was handed over, not executed, so the last applied command is the turn.
  EXPECT_EQ(game.lastCommandIndex, 2);
  EXPECT_EQ(game.currentPlayerIndex, 0);
  // 101 is still in the hand, which shows that the drop was not applied.
  EXPECT_EQ(game.players[0].deck, (CardList{101, 102}));
  ASSERT_EQ(game.noticeCommands.size(), 1u);
  EXPECT_EQ(game.noticeCommands.front()->MessageName(), "noticeDropCard");
  EXPECT_EQ(game.timeLong, 12.5f);

  // A snapshot of a match that was only dealt replays with its events.
  SuccessOchimodori dealt;
  // Without a turn notice the replay is not muted: the first deal queues its two events, and the
  // second joins the drop still pending from the snapshot above.
  dealt.commandList.push_back(std::make_unique<NoticeDealCard>());
  dealt.commandList.push_back(std::make_unique<NoticeDealCard>());
  ASSERT_TRUE(controller.Ochimodori(&dealt));
  EXPECT_EQ(sink.events.size(), 2u);
  EXPECT_EQ(game.noticeCommands.size(), 2u);
}

}  // namespace
}  // namespace dobon::match

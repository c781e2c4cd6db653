/*
 * Scripts single-play matches call by call and checks the server's notices, the state that
 * GameController builds from them in Game, and the events that reach the sink. In the fixture
 * tests a call runs on the server, its notices leave the pending list in order, are described and
 * executed, and then both sides are compared. Deals are written out in full, with card ids of suit
 * * 100 + number, so turns, draws and scores can be worked out by hand. Changing one dealt card
 * therefore shifts later draws and expected scores. The plain TEST cases use no controller and
 * look at the pending list or the start answer itself.
 */
#include "match/local_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "match/game.h"
#include "match/game_controller.h"
#include "match/match_test_util.h"
#include "match/notices.h"

namespace dobon::match {
namespace {

using test::MakeStart;
using V = std::vector<std::string>;

// Drives the server call by call; after each call the notices go through the controller and
// the controller's copy is compared with the server.
class ScriptedMatch : public ::testing::Test {
 protected:
  // The controller must be bound before the first Apply() executes a notice on it. A derived
  // fixture that overrides SetUp() has to call this one before it starts a match.
  void SetUp() override { controller.Init(&sink, &game); }

  // The order matters: the match state takes in the start answer first, the server is then bound
  // to that state, and StartGame() deals from the answer held there. The deal and first-turn
  // notices are already applied when this returns.
  V Start(const SingleGameStart& start) {
    EXPECT_TRUE(game.InitSinglePlay(start));
    server.Init(&game);
    EXPECT_TRUE(server.StartGame());
    return Apply();
  }
  V Apply() {
    V out;
    // The notice is moved out and popped before it executes, so the local pointer owns it for the
    // whole call and the queue can change meanwhile. It is described first, while it is still as
    // the server made it.
    while (!game.noticeCommands.empty()) {
      std::unique_ptr<Command> notice = std::move(game.noticeCommands.front());
      game.noticeCommands.pop_front();
      out.push_back(test::Describe(*notice));
      notice->Execute(controller);
    }
    // The comparison has to wait until the queue is empty. The server has finished its call before
    // the first notice is applied, so halfway through a batch the controller's copy is rightly
    // behind.
    EXPECT_TRUE(test::MirrorEquals(game, server));
    return out;
  }
  V Take(int32_t seat) {
    server.TakeCard(seat);
    return Apply();
  }
  V Drop(int32_t seat, int32_t card) {
    server.DropCard(seat, card);
    return Apply();
  }
  V Pass(int32_t seat) {
    server.Pass(seat);
    return Apply();
  }
  V Wild(int32_t suit) {
    server.SelectWild(suit);
    return Apply();
  }
  V Dobon(int32_t seat, bool yes) {
    server.Dobon(seat, yes);
    return Apply();
  }

  // Every suit's 3 to 7 is dealt, the rest is the stack in id order; the 4s, 5s and 6s are
  // played in turn, leaving each seat its 3 and 7 and twelve cards on the pile.
  void DealThreesToSevensAndPlayDownToTwo() {
    // 20 of the 52 cards are dealt, so the stack starts at 32. No dobon window opens on the way
    // down: a hand's numbers never add up to less than 3 + 7 = 10, while the highest card played
    // is a 6.
    Start(MakeStart({{{103, 104, 105, 106, 107},
                      {203, 204, 205, 206, 207},
                      {303, 304, 305, 306, 307},
                      {403, 404, 405, 406, 407}}},
                    0));
    for (int32_t n : {4, 5, 6}) {
      // The seat's suit is its index plus one, so seat 2 plays 304, 305 and 306. Seat 3 plays
      // last, which leaves 406 on top and the turn with seat 0.
      for (int32_t seat = 0; seat < 4; ++seat) Drop(seat, (seat + 1) * 100 + n);
    }
  }

  Game game;
  // The fixed seed makes whatever the server draws at random repeat from run to run.
  LocalServer server{7};
  test::RecordingSink sink;
  GameController controller;
};

// Seat 0's hand is given unsorted to show that the dealt copy comes out ascending. The hands use
// up 101 to 113 and 201 to 205, so 206 is the lowest card left and heads the stack.
TEST_F(ScriptedMatch, StartAnswerDealsItsHandsAndStack) {
  EXPECT_EQ(Start(MakeStart({{{113, 101, 205, 304, 412},
                              {102, 103, 104, 105, 106},
                              {107, 108, 109, 110, 111},
                              {112, 201, 202, 203, 204}}},
                            2)),
            (V{"DealCard(first=2,remain=32)", "TurnPlayer(2)"}));
  EXPECT_EQ(game.players[0].deck, (CardList{101, 113, 205, 304, 412}));
  EXPECT_EQ(server.Stack().front(), 206);
  EXPECT_EQ(game.myPlayerIndex, 0);
  // Two notices give three events: the deal, the start with its first seat, and one more for the
  // turn.
  ASSERT_EQ(sink.events.size(), 3u);
  EXPECT_EQ(sink.events[0]->type, ControllerEvent::EVENT_TYPE::DEAL_CARD);
  EXPECT_EQ(static_cast<EvtStartGame&>(*sink.events[1]).startPlayerIndex, 2);
}

TEST(LocalServerStart, RefusesStartAnswersThatAreNoDeal) {
  const std::array<std::vector<int32_t>, 4> hands = {{{101, 102, 103, 104, 105},
                                                      {106, 107, 108, 109, 110},
                                                      {111, 112, 113, 201, 202},
                                                      {203, 204, 205, 206, 207}}};
  // Each case breaks one thing in an otherwise good start answer, and `what` names it in the
  // failure message.
  struct Case {
    const char* what;
    std::function<void(SingleGameStart&)> spoil;
  };
  const std::vector<Case> cases = {
      {"three seats", [](SingleGameStart& s) { s.memberInfoList.pop_back(); }},
      {"four cards", [](SingleGameStart& s) { s.memberInfoList[1].deck = "106|107|108|109"; }},
      {"six cards",
       [](SingleGameStart& s) { s.memberInfoList[1].deck = "106|107|108|109|110|413"; }},
      {"card twice", [](SingleGameStart& s) { s.memberInfoList[1].deck = "101|107|108|109|110"; }},
      {"no such card",
       [](SingleGameStart& s) { s.memberInfoList[1].deck = "114|107|108|109|110"; }},
      {"stack short", [](SingleGameStart& s) { s.yamaCardIds.resize(s.yamaCardIds.rfind('|')); }},
      {"no local seat", [](SingleGameStart& s) { s.memberInfoList[0].playerId = 5; }},
      {"two local seats", [](SingleGameStart& s) { s.memberInfoList[3].playerId = 0; }},
      {"first seat 4", [](SingleGameStart& s) { s.startPlayerIndex = 4; }},
      {"first seat -1", [](SingleGameStart& s) { s.startPlayerIndex = -1; }},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that one case's damage can't cause the refusal of the next.
    SingleGameStart start = MakeStart(hands, 0);
    c.spoil(start);
    Game game;
    EXPECT_FALSE(game.InitSinglePlay(start)) << c.what;
    EXPECT_FALSE(game.singleDeck.has_value()) << c.what;
  }
  // A broken deal placed in the match state directly is refused by the server too.
  Game game;
  ASSERT_TRUE(game.InitSinglePlay(MakeStart(hands, 0)));
  // Dropping one card leaves a stack of 31. The state accepted the deal while it was whole, so
  // this reaches the server's own check. The draw afterwards shows that a refused start leaves the
  // server inactive.
  game.singleStack.pop_back();
  LocalServer server;
  server.Init(&game);
  EXPECT_FALSE(server.StartGame());
  EXPECT_TRUE(game.noticeCommands.empty());
  server.TakeCard(0);
  EXPECT_TRUE(game.noticeCommands.empty());
}

// Clear() leaves no start answer in the match state, so the server shuffles a deck itself. The
// notices are read straight from the pending list because no controller runs here.
TEST(LocalServerStart, LocalDealShufflesFiveEachFromTheWholeDeck) {
  Game game;
  game.Clear();
  LocalServer server(42);
  server.Init(&game);
  ASSERT_TRUE(server.StartGame());
  ASSERT_EQ(game.noticeCommands.size(), 2u);
  auto& deal = dynamic_cast<NoticeDealCard&>(*game.noticeCommands[0]);
  EXPECT_EQ(deal.remainStack, 32);
  EXPECT_EQ(dynamic_cast<NoticeTurnPlayer&>(*game.noticeCommands[1]).who, deal.currentPlayerIndex);
  // The set drops duplicates, so a size of 52 after adding 32 stack cards and 4 * 5 hand cards
  // proves that no card is dealt twice or lost.
  std::set<int32_t> all(server.Stack().begin(), server.Stack().end());
  for (const CardList& hand : deal.deck) {
    EXPECT_EQ(hand.size(), 5u);
    EXPECT_TRUE(std::is_sorted(hand.begin(), hand.end()));
    all.insert(hand.begin(), hand.end());
  }
  EXPECT_EQ(all.size(), 52u);
  EXPECT_FALSE(server.StartGame()) << "a second start is refused";
}

// The first two replaces the resting count of 1 and gives 2, not 3; the next ones add 2 each, up
// to 8. With its 4 cards left seat 0 then holds 4 + 8 = 12, which is a burst. Its expected 447 is
// (1000 - 105) / 2 with the half dropped; seat 1's 729 is (7 * 42 + 7000) / 10, cut the same way.
TEST_F(ScriptedMatch, DrawTwosStackToEightAndTheDrawBurstsAtTwelve) {
  Start(MakeStart({{{102, 109, 110, 113, 209},
                    {202, 210, 213, 309, 310},
                    {302, 313, 409, 410, 413},
                    {402, 111, 112, 211, 212}}},
                  0));
  EXPECT_EQ(Drop(0, 102), (V{"DropCard(0,102,remain=4,dobon=[])", "TurnPlayer(1)"}));
  EXPECT_EQ(game.takeCardCount, 2);
  Drop(1, 202);
  EXPECT_EQ(game.takeCardCount, 4);
  Drop(2, 302);
  EXPECT_EQ(game.takeCardCount, 6);
  Drop(3, 402);
  EXPECT_EQ(game.takeCardCount, 8);
  EXPECT_FALSE(DobonLogic::CheckValidCard(game, 108)) << "an eight may not answer a draw";
  // The stack in id order begins 101 103 104 105 106 107 108 201.
  EXPECT_EQ(Take(0), (V{"TakeCard(0,[101,103,104,105,106,107,108,201])", "Burst(0)",
                        "Ranking[447,729,731,756]", "GameResult"}));
  // h: burst seat 9+10+13+9 + 1+20+4+5+6+7+20+1 = 105; the others 42, 45, 80, whose
  // scores grow with their own hand: (7h + 7000) / 10.
  EXPECT_EQ(game.players[0].state, Player::STATE::BURST);
  EXPECT_EQ(game.players[0].deck.size(), 12u);
  EXPECT_TRUE(server.isEnded());
  // Every call after the end does nothing.
  EXPECT_TRUE(Take(1).empty());
  EXPECT_TRUE(Drop(1, 210).empty());
  EXPECT_TRUE(Pass(1).empty());
}

// Two threes make a count of 6, which takes seat 2 from 5 cards to 11, one below the 12 that
// bursts.
TEST_F(ScriptedMatch, DrawReturnsTheCountToOneAndElevenCardsDoNotBurst) {
  Start(MakeStart({{{103, 109, 110, 113, 209},
                    {203, 210, 213, 309, 310},
                    {302, 313, 409, 410, 413},
                    {402, 111, 112, 211, 212}}},
                  0));
  Drop(0, 103);
  EXPECT_EQ(game.takeCardCount, 3);
  Drop(1, 203);
  EXPECT_EQ(game.takeCardCount, 6);
  const V take = Take(2);
  ASSERT_EQ(take.size(), 1u) << "no burst with eleven cards";
  EXPECT_EQ(game.players[2].deck.size(), 11u);
  EXPECT_EQ(game.takeCardCount, 1);
  EXPECT_EQ(game.currentPlayerIndex, 2) << "the turn does not move on a draw";
  EXPECT_EQ(Pass(2), (V{"PassTurn(2)", "TurnPlayer(3)"}));
  EXPECT_TRUE(Drop(1, 210).empty()) << "a seat that is not to move is ignored";
  // Seat 3 is to move here, so only the card can be the reason for the refusal: 101 headed the
  // stack and went to seat 2 with the draw.
  EXPECT_TRUE(Drop(3, 101).empty()) << "a card the seat does not hold is ignored";
  // After the taken draw a two starts a new count of 2.
  Drop(3, 402);
  EXPECT_EQ(game.takeCardCount, 2);
}

// Seat 3 draws in rounds 3, 7, 11, 15 and 19, so it holds 2 + 5 = 7 cards, 6 after playing 403,
// and 6 + 12 = 18 after the penalty draw. The pile then has 12 + 4 = 16 cards; 303 stays and 15 go
// back, so the stack ends at 9 + 15 - 12 = 12.
TEST_F(ScriptedMatch, DrawThreesStackToTwelveRestackAndBurst) {
  DealThreesToSevensAndPlayDownToTwo();
  // 23 draws and passes bring the stack down to 9 and the turn to seat 3.
  for (int32_t k = 0; k < 23; ++k) {
    const int32_t seat = k % 4;
    Take(seat);
    Pass(seat);
  }
  EXPECT_EQ(game.remainStackCount, 9);
  EXPECT_EQ(game.currentPlayerIndex, 3);
  Drop(3, 403);
  Drop(0, 103);
  Drop(1, 203);
  EXPECT_EQ(game.takeCardCount, 9);
  Drop(2, 303);
  EXPECT_EQ(game.takeCardCount, 12);
  EXPECT_EQ(game.fieldHistoryList.size(), 16u);
  const V take = Take(3);
  // Four notices: the draw, the burst, the ranking and the result. The restack sends none of its
  // own.
  ASSERT_EQ(take.size(), 4u);
  EXPECT_EQ(take[1], "Burst(3)");
  EXPECT_EQ(game.players[3].deck.size(), 18u);
  // 9 from the stack, then 15 restacked under the top card, 3 of them taken.
  EXPECT_EQ(server.StackCount(), 12);
  EXPECT_EQ(server.DiscardPile(), (CardList{303}));
}

// 36 single draws bring each hand to 2 + 9 = 11 cards without a burst. The first 32 empty the
// stack, the restack brings 11, and four more draws leave 7.
TEST_F(ScriptedMatch, DrawFromAnExhaustedStackGivesWhatThereIsThenBursts) {
  DealThreesToSevensAndPlayDownToTwo();
  // Every seat draws up to eleven cards; the 33rd draw restacks the eleven cards under 406.
  for (int32_t k = 0; k < 36; ++k) {
    Take(k % 4);
    Pass(k % 4);
  }
  EXPECT_EQ(game.remainStackCount, 7);
  // These seats pass without drawing, as a twelfth card would burst them. It brings the turn to
  // seat 3 with the stack still at 7.
  for (int32_t seat : {0, 1, 2}) Pass(seat);
  Drop(3, 403);
  Drop(0, 103);
  Drop(1, 203);
  Drop(2, 303);
  EXPECT_EQ(game.takeCardCount, 12);
  // 7 in the stack and 4 under the top card: 11 cards exist.
  const V take = Take(3);
  // Seat 3 holds 10 cards after playing 403 and gets 7 + 4 = 11 of the 12 it owes, hence 21. The
  // other three hands hold 10 each and 303 lies on the field, which accounts for all 52.
  ASSERT_EQ(take.size(), 4u);
  EXPECT_EQ(take[1], "Burst(3)");
  EXPECT_EQ(game.players[3].deck.size(), 21u);
  EXPECT_EQ(server.StackCount(), 0);
  EXPECT_EQ(game.remainStackCount, 0);
  EXPECT_EQ(server.DiscardPile(), (CardList{303}));
}

// Hands that leave seat 1 with 3 and 4, seat 2 with 2, 2 and 3, seat 3 with one 7, and seat 0
// with 5, 2 and the 7 it plays next, without any earlier dobon window.
class DobonWindow : public ScriptedMatch {
 protected:
  void SetUp() override {
    ScriptedMatch::SetUp();
    Start(MakeStart({{{106, 310, 105, 402, 107},
                      {109, 206, 313, 203, 204},
                      {110, 209, 202, 302, 103},
                      {113, 210, 301, 101, 407}}},
                    1));
    // A card of 0 is a pass, whose notice has no dobon list, so the check below lets it through.
    // For real cards the list must be empty: a window opened early would hold up the turn and
    // derail the rest of the script.
    for (auto [seat, card] : std::vector<std::pair<int32_t, int32_t>>{{1, 109},
                                                                      {2, 110},
                                                                      {3, 113},
                                                                      {0, 106},
                                                                      {1, 206},
                                                                      {2, 209},
                                                                      {3, 210},
                                                                      {0, 310},
                                                                      {1, 313},
                                                                      {2, 0},
                                                                      {3, 301},
                                                                      {0, 0},
                                                                      {1, 0},
                                                                      {2, 0},
                                                                      {3, 101}}) {
      const V notices = Drop(seat, card);
      ASSERT_FALSE(notices.empty());
      ASSERT_EQ(notices.front().find("dobon=[]") != std::string::npos || card == 0, true)
          << notices.front();
    }
    // Forgets the events of the opening moves, so that the drop of 107 is event 0 for the tests.
    sink.events.clear();
    // No TurnPlayer follows: the turn is held until seats 1 and 2 have both answered. Seat 1 has 3
    // + 4 and seat 2 has 2 + 2 + 3, both equal to the 7 played.
    ASSERT_EQ(Drop(0, 107), (V{"DropCard(0,107,remain=2,dobon=[1,2])"}));
  }
};

TEST_F(DobonWindow, OffersEverySeatWhoseHandAddsUp) {
  auto& drop = static_cast<EvtDropCard&>(*sink.events.at(0));
  EXPECT_EQ(drop.canDobonPlayers, (SeatList{1, 2}));
  EXPECT_TRUE(Dobon(3, true).empty()) << "seat 3 holds one card and is not offered";
}

// The first answer gives no notice because seat 2 is still due. If seat 1's later yes replaced its
// no, the last call would give a Dobon notice instead of the next turn.
TEST_F(DobonWindow, BothDeclineAndTheTurnMovesOn) {
  EXPECT_TRUE(Dobon(1, false).empty());
  EXPECT_TRUE(Dobon(1, true).empty()) << "a second answer is ignored";
  EXPECT_EQ(Dobon(2, false), (V{"TurnPlayer(1)"}));
}

// Seat 0 may return because its 5 and 2 add up to 7 as well. After it declines, the pool of 25 + 7
// = 32 goes in full to both winners, (1000 + 32) * 3 = 3096 each, and is not split. Seat 0 gets
// (1000 - 25) / 3 = 325 and seat 3 gets 1000 - 7 = 993.
TEST_F(DobonWindow, TwoDeclarersWinTogether) {
  EXPECT_TRUE(Dobon(1, true).empty());
  EXPECT_EQ(Dobon(2, true), (V{"Dobon([1,2],[0])"}));
  auto& event = static_cast<EvtDobon&>(*sink.events.back());
  ASSERT_EQ(event.players.size(), 2u);
  EXPECT_EQ(event.players[0].who, 1);
  EXPECT_EQ(event.players[0].deck, (CardList{203, 204}));
  EXPECT_EQ(event.players[1].deck, (CardList{103, 202, 302}));
  EXPECT_EQ(event.canDobonRetPlayer, 0);
  EXPECT_EQ(game.players[0].state, Player::STATE::DOBONED);
  // Declining the return: DOBON row. Pool: seat 0 (5 + 20) and seat 3 (7).
  EXPECT_EQ(Dobon(0, false), (V{"Ranking[325,3096,3096,993]", "GameResult"}));
}

// The expected scores work out as (1000 + 91) * 4 = 4364 for seat 0, (1000 - 24) / 4 = 244 for
// seat 1, and 1000 less the hand for the others. Seat 2 declined, so it stays INPLAY and loses no
// more than its 60.
TEST_F(DobonWindow, ReturnDeclared) {
  Dobon(1, true);
  EXPECT_EQ(Dobon(2, false), (V{"Dobon([1],[0])"}));
  // DOBON_RETURN row. Pool: seat 1 (20 + 4), seat 2 (60), seat 3 (7) = 91.
  EXPECT_EQ(Dobon(0, true), (V{"Dobon([0],[])", "Ranking[4364,244,940,993]", "GameResult"}));
  EXPECT_EQ(game.players[0].state, Player::STATE::DOBON_RETURN);
  EXPECT_EQ(game.players[1].state, Player::STATE::DOBON_RETURNED);
  EXPECT_EQ(game.players[2].state, Player::STATE::INPLAY);
  EXPECT_EQ(static_cast<EvtDobonReturn&>(*sink.events[sink.events.size() - 2]).who, 0);
  ASSERT_EQ(sink.events.back()->type, ControllerEvent::EVENT_TYPE::END_GAME);
  // The end event of this match comes with a null result, so a handler can't count on one being
  // there.
  EXPECT_EQ(static_cast<EvtEndGame&>(*sink.events.back()).result, nullptr);
}

// The winner's own 24 stays out of the pool, so seat 1 gets (1000 + 92) * 3 = 3276.
TEST_F(DobonWindow, ReturnDeclined) {
  Dobon(1, true);
  Dobon(2, false);
  // DOBON row. Pool: seat 0 (25), seat 2 (60), seat 3 (7) = 92.
  EXPECT_EQ(Dobon(0, false), (V{"Ranking[325,3276,940,993]", "GameResult"}));
  EXPECT_EQ(game.players[0].state, Player::STATE::DOBONED);
  EXPECT_EQ(game.players[1].state, Player::STATE::DOBON);
}

// Seat 0 gets (1000 + 188) * 2 = 2376 and the others 1000 less their hands, such as 1000 - 23 =
// 977.
TEST_F(ScriptedMatch, EmptiedHandWinsWithTheAgariRow) {
  Start(MakeStart({{{109, 110, 310, 313, 413},
                    {101, 204, 205, 206, 207},
                    {211, 212, 213, 209, 210},
                    {111, 112, 113, 108, 208}}},
                  0));
  for (int32_t card : {109, 110, 310, 313}) {
    Drop(0, card);
    // Passing without a draw keeps the three other hands as dealt, so the pool can be read off the
    // deal above.
    for (int32_t seat = 1; seat < 4; ++seat) Pass(seat);
  }
  // Pool 23 + 72 + 93 = 188.
  EXPECT_EQ(Drop(0, 413),
            (V{"DropCard(0,413,remain=0,dobon=[])", "Ranking[2376,977,928,907]", "GameResult"}));
  EXPECT_EQ(game.players[0].state, Player::STATE::AGARI);
}

// Seat 0 plays down to its last card, 307, while seat 1 holds A, A, A, 2, 2 (7): the last card
// opens a dobon window and the emptied hand waits for seat 1's answer.
class LastCardInDobonWindow : public ScriptedMatch {
 protected:
  // Seat 1's numbers add up to 1 + 1 + 1 + 2 + 2 = 7, but its hand value is 43, as a two counts
  // 20. The window goes by the numbers and the scores by the values.
  void SetUp() override {
    ScriptedMatch::SetUp();
    Start(MakeStart({{{109, 110, 310, 313, 307},
                      {101, 201, 301, 102, 202},
                      {211, 212, 213, 209, 210},
                      {111, 112, 113, 108, 208}}},
                    0));
    for (int32_t card : {109, 110, 310, 313}) {
      const V notices = Drop(0, card);
      ASSERT_EQ(notices.size(), 2u);
      ASSERT_NE(notices.front().find("dobon=[]"), std::string::npos) << notices.front();
      for (int32_t seat = 1; seat < 4; ++seat) Pass(seat);
    }
    ASSERT_EQ(Drop(0, 307), (V{"DropCard(0,307,remain=0,dobon=[1])"}));
    EXPECT_FALSE(server.isEnded()) << "the emptied hand does not end the match yet";
    EXPECT_EQ(server.State(0).state, LocalServer::PlayerState::STATE::INPLAY);
  }
};

// Seat 0 holds nothing and still gets a third of the starting points, 1000 / 3 = 333. Seat 1 gets
// (1000 + 165) * 3 = 3495.
TEST_F(LastCardInDobonWindow, DeclaredDobonBeatsTheEmptiedHand) {
  // No return offer: the doboned seat has no cards left.
  EXPECT_EQ(Dobon(1, true), (V{"Dobon([1],[])", "Ranking[333,3495,928,907]", "GameResult"}));
  // DOBON row. h: seat 0 0, seat 1 43, seat 2 72, seat 3 93; pool 0 + 72 + 93 = 165.
  EXPECT_EQ(game.players[0].state, Player::STATE::DOBONED);
  EXPECT_EQ(game.players[1].state, Player::STATE::DOBON);
  EXPECT_EQ(server.resultType(), LocalServer::RESULT_TYPE::DOBON);
  // Looked up by type because the end of the match adds events after the dobon.
  auto dobon = std::find_if(sink.events.begin(), sink.events.end(), [](const auto& event) {
    return event->type == ControllerEvent::EVENT_TYPE::DOBON;
  });
  ASSERT_NE(dobon, sink.events.end());
  EXPECT_EQ(static_cast<EvtDobon&>(**dobon).canDobonRetPlayer, -1);
  ASSERT_EQ(sink.events.back()->type, ControllerEvent::EVENT_TYPE::END_GAME);
  EXPECT_TRUE(Dobon(0, true).empty()) << "seat 0 was offered no return";
}

// The same position pays seat 0 (1000 + 208) * 2 = 2416, and seat 1 now loses its own 43, giving
// 957.
TEST_F(LastCardInDobonWindow, DeclinedDobonLetsTheEmptiedHandWin) {
  // AGARI row. Pool 43 + 72 + 93 = 208.
  EXPECT_EQ(Dobon(1, false), (V{"Ranking[2416,957,928,907]", "GameResult"}));
  EXPECT_EQ(game.players[0].state, Player::STATE::AGARI);
  EXPECT_EQ(server.resultType(), LocalServer::RESULT_TYPE::AGARI);
}

// The queen turns play around, so seat 3 follows seat 0. Its jack passes over seat 2 to seat 1,
// whose jack passes over seat 0 back to seat 3. The second queen restores the order, and the turn
// wraps from 3 to 0. Both counters go up for the seat that plays the card: seat 3 itself is never
// skipped here.
TEST_F(ScriptedMatch, SkipAndReverse) {
  Start(MakeStart({{{112, 109, 110, 209, 210},
                    {311, 113, 309, 310, 410},
                    {213, 313, 409, 413, 106},
                    {111, 312, 107, 207, 307}}},
                  0));
  EXPECT_EQ(Drop(0, 112), (V{"DropCard(0,112,remain=4,dobon=[])", "TurnPlayer(3)"}));
  EXPECT_TRUE(game.isReverse);
  EXPECT_EQ(Drop(3, 111), (V{"DropCard(3,111,remain=4,dobon=[])", "TurnPlayer(1)"}));
  EXPECT_EQ(Drop(1, 311), (V{"DropCard(1,311,remain=4,dobon=[])", "TurnPlayer(3)"}));
  EXPECT_EQ(Drop(3, 312), (V{"DropCard(3,312,remain=3,dobon=[])", "TurnPlayer(0)"}));
  EXPECT_FALSE(game.isReverse);
  EXPECT_EQ(game.players[3].skipCnt, 1);
  EXPECT_EQ(game.players[3].reverseCnt, 1);
}

// The eight holds the turn until its suit is chosen, and an invalid suit leaves that wait open.
// Afterwards 213 fits through suit 2, while 113 shares neither the suit nor the number 8.
TEST_F(ScriptedMatch, WildEightWaitsForItsSuit) {
  Start(MakeStart({{{108, 109, 110, 209, 210},
                    {311, 113, 309, 310, 410},
                    {213, 313, 409, 413, 106},
                    {111, 312, 107, 207, 307}}},
                  0));
  EXPECT_EQ(Drop(0, 108), (V{"DropCard(0,108,remain=4,dobon=[])", "DoSelectSuit(0)"}));
  EXPECT_TRUE(Wild(5).empty()) << "a suit outside 1 to 4 is ignored";
  EXPECT_EQ(Wild(2), (V{"SelectWild(0,2)", "TurnPlayer(1)"}));
  EXPECT_EQ(game.CurrentSuit, 2);
  EXPECT_EQ(game.CurrentNumber, 8);
  EXPECT_TRUE(Wild(3).empty()) << "no suit is awaited";
  EXPECT_TRUE(DobonLogic::CheckValidCard(game, 213));
  EXPECT_FALSE(DobonLogic::CheckValidCard(game, 113));
}

}  // namespace
}  // namespace dobon::match

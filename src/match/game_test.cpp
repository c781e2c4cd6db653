/*
 * Covers the rules and the state of a match without a server: which cards may be played, how a
 * computer seat chooses, how seats are numbered from the local player, and how a start answer or a
 * matching notice fills the game. Fields are set by hand to reach one rule at a time. Random
 * choices come from seeded sources and are checked by range or membership, not by exact value.
 */
#include "match/game.h"

#include <gtest/gtest.h>

#include "match/dobon_logic.h"
#include "match/match_test_util.h"
#include "match/notices.h"
#include "match/player.h"
#include "match/random_source.h"

namespace dobon::match {
namespace {

// With no card on the field every real card is valid, but 0 is not.
TEST(Legality, FollowsTheChecksInOrder) {
  Game game;
  game.Clear();
  EXPECT_FALSE(DobonLogic::CheckValidCard(game, 0));
  for (int32_t card : {101, 213, 308, 402}) EXPECT_TRUE(DobonLogic::CheckValidCard(game, card));

  // A two of suit 2 with a draw pending: only another two may answer. The eight, the three and
  // even 205 of the same suit are refused.
  game.lastCardId = 202;
  game.CurrentSuit = 2;
  game.CurrentNumber = 2;
  game.isRestrictDraw2 = true;
  EXPECT_TRUE(DobonLogic::CheckValidCard(game, 102));
  for (int32_t card : {108, 103, 205}) EXPECT_FALSE(DobonLogic::CheckValidCard(game, card));

  // An eight with hearts chosen: the number in force stays 8.
  game.isRestrictDraw2 = false;
  // Card 108 itself is of suit 1, but the chosen suit 2 counts: 205 fits by suit, 308 by number,
  // and 105 is refused although it shares the suit printed on the eight.
  game.lastCardId = 108;
  game.CurrentSuit = 2;
  game.CurrentNumber = 8;
  EXPECT_TRUE(DobonLogic::CheckValidCard(game, 308));
  EXPECT_TRUE(DobonLogic::CheckValidCard(game, 205));
  EXPECT_FALSE(DobonLogic::CheckValidCard(game, 105));
  EXPECT_FALSE(DobonLogic::CheckValidCard(game, 301));
}

// The set form the computer seats use agrees with the rule for every field and every id,
// those that are no card included.
TEST(Legality, PlayableSetAgreesWithTheRule) {
  // Together the loops form 5 x 6 x 15 x 4 = 1800 fields. Some cannot arise in play, such as suit
  // 5 or number 14; the two forms must agree there as well.
  const std::vector<int32_t> onField = {0, 101, 202, 308, 413};
  for (int32_t last : onField) {
    for (int32_t suit = 0; suit <= 5; ++suit) {
      for (int32_t number = 0; number <= 14; ++number) {
        // Two bits give the four combinations of the pending-draw flags: bit 0 for twos, bit 1 for
        // threes.
        for (int32_t pending = 0; pending < 4; ++pending) {
          const FieldView field{last, suit, number, (pending & 1) != 0, (pending & 2) != 0};
          const CardSet playable = DobonLogic::PlayableCards(field);
          for (int32_t card = 0; card < 512; ++card) {
            // The set has no bit for an id that is no card, so those ids are left out here and
            // checked below through SelectableCards.
            if (!DobonConst::IsCardId(card)) continue;
            ASSERT_EQ((playable & DobonConst::CardBit(card)) != 0,
                      DobonLogic::CheckValidCard(field, card))
                << "card " << card << " on " << last << " suit " << suit << " number " << number
                << " pending " << pending;
          }
        }
      }
    }
  }
  // A hand holding an id that is no card still gets the rule's answer for it.
  RandomSource random(1);
  // The 0 is dropped, 514 stays, and the order of the hand is kept.
  EXPECT_EQ(Player::SelectableCards(CardList{0, 514, 101}, FieldView{}), (CardList{514, 101}));
  EXPECT_EQ(DobonConst::CardBit(0) | DobonConst::CardBit(514) | DobonConst::CardBit(-3), 0u);
}

// The suit choice takes the suit held most often: 201, 205, 301, 305 is a tie of two each and
// gives 2, while 101, 301, 305, 401 gives 3.
TEST(PlayerChoices, SuitCardAndHand) {
  RandomSource random(3);
  Player player(2);
  player.deck = CardList{201, 205, 301, 305};
  EXPECT_EQ(player.ThinkSelectSuite(random), 2) << "the lowest suit wins a tie";
  player.deck = CardList{101, 301, 305, 401};
  EXPECT_EQ(player.ThinkSelectSuite(random), 3);
  player.ClearDeck();
  // An empty hand has no commonest suit, so the answer may be any suit; fifty draws check that it
  // stays within 1 to 4.
  for (int k = 0; k < 50; ++k) {
    const int32_t suit = player.ThinkSelectSuite(random);
    EXPECT_TRUE(suit >= 1 && suit <= 4);
  }

  player.deck = CardList{205};
  player.TakeCard(std::vector<int32_t>{413, 101});
  // TakeCard keeps the hand sorted although the cards came as 413, 101.
  EXPECT_EQ(player.deck, (CardList{101, 205, 413}));
  EXPECT_TRUE(player.DropCard(205));
  EXPECT_FALSE(player.DropCard(205));

  Game game;
  game.Clear();
  game.lastCardId = 110;
  game.CurrentSuit = 1;
  game.CurrentNumber = 10;
  player.deck = CardList{101, 208, 309, 413};
  // On the ten of suit 1, 101 fits by suit and 208 is playable as an eight; 309 and 413 match
  // neither suit nor number.
  EXPECT_EQ(player.FindSelectableCards(game), (CardList{101, 208}));
  for (int k = 0; k < 20; ++k) {
    const int32_t card = player.Think(game, random);
    EXPECT_TRUE(card == 101 || card == 208);
  }
  player.deck = CardList{309, 413};
  // 0 means that no card can be played.
  EXPECT_EQ(player.Think(game, random), 0);
}

TEST(PlayerChoices, UserTypeBounds) {
  using U = Player::USERTYPE;
  // The values sit on both sides of each limit: 1 to 999 is HONNIN, anything above 100000000 is
  // GEININ, and the rest, negatives included, is NORMAL.
  const std::pair<int32_t, U> cases[] = {
      {0, U::NORMAL},         {1, U::HONNIN},         {999, U::HONNIN}, {1000, U::NORMAL},
      {100000000, U::NORMAL}, {100000001, U::GEININ}, {-5, U::NORMAL}};
  for (auto [value, type] : cases) EXPECT_EQ(Player::UserTypeOf(value), type) << value;
}

TEST(RandomSourceTest, SameSeedSameSequenceAndRangesHold) {
  RandomSource a(99), b(99);
  for (int k = 0; k < 100; ++k) {
    EXPECT_EQ(a.Next(), b.Next());
    const uint32_t v = a.Below(7);
    // The second source must draw as well, or the two sequences would be out of step at the next
    // comparison.
    b.Below(7);
    EXPECT_LT(v, 7u);
  }
}

TEST(GameState, ParseCardListSkipsBadParts) {
  EXPECT_EQ(Game::ParseCardList("101||x|0|213"), (std::vector<int32_t>{101, 213}));
  EXPECT_TRUE(Game::ParseCardList("").empty());
  // A part counts only if all of it is a number: 12a and +4 are dropped. A negative number is
  // kept, so the list may still hold ids that are no card.
  EXPECT_EQ(Game::ParseCardList("12a|-3|+4|305|"), (std::vector<int32_t>{-3, 305}));
}

TEST(GameState, SeatMappingAroundTheLocalSeat) {
  Game game;
  game.Clear();
  EXPECT_EQ(game.MyPlayer(), nullptr);
  EXPECT_EQ(game.SeatIndex(2), 2) << "without a local seat the mapping is the identity";
  game.myPlayerIndex = 3;
  EXPECT_EQ(game.SeatIndex(3), 0);
  // Seats are counted onwards from the local one and wrap at four: for local seat 3, seat 0 is (0
  // - 3 + 4) % 4 = 1. IndexFromMe goes the other way: (3 + 2) % 4 = 1.
  EXPECT_EQ(game.SeatIndex(0), 1);
  EXPECT_EQ(game.PlayerFromMe(0), game.MyPlayer());
  EXPECT_EQ(game.IndexFromMe(2), 1);
  EXPECT_EQ(game.GetPlayer(4), nullptr);
  EXPECT_EQ(game.GetPlayer(-1), nullptr);
}

TEST(GameState, SinglePlayStartFillsSeatsAndDeal) {
  Game game;
  // The arguments after the hands are the starting seat, 3, and the local seat, 2.
  SingleGameStart start = test::MakeStart({{{101, 102, 103, 104, 105},
                                            {106, 107, 108, 109, 110},
                                            {111, 112, 113, 201, 202},
                                            {203, 204, 205, 206, 207}}},
                                          3, {}, 2);
  start.timeBonusFlg = true;
  start.guideMemberId = 17;
  start.memberInfoList[1].issuiRyoku = 123.4f;
  start.memberInfoList[1].supportGoodsList = {5, 6};
  ASSERT_TRUE(game.InitSinglePlay(start));
  EXPECT_EQ(game.myPlayerIndex, 2);
  EXPECT_EQ(game.startPlayerIndex, 3);
  EXPECT_TRUE(game.isBonusTime);
  EXPECT_EQ(game.guideMemberId, 17);
  EXPECT_FALSE(game.enableTimer);
  EXPECT_EQ(game.players[1].playerName, "seat1");
  EXPECT_EQ(game.players[1].supportGoodsList, (std::vector<int32_t>{5, 6}));
  // 52 cards less four hands of five leave 32.
  EXPECT_EQ(game.singleStack.size(), 32u);
  EXPECT_EQ((*game.singleDeck)[2], (CardList{111, 112, 113, 201, 202}));
}

TEST(GameState, MatchingNoticeFindsTheLocalSeatByUserId) {
  Game game;
  NoticeMatchingComplete notice;
  for (int32_t i = 0; i < 4; ++i) notice.memberInfoList[i].userId = "u" + std::to_string(i);
  // A user type of 5 lies in the range 1 to 999, which is what sets isHonninPresent below.
  notice.memberInfoList[2].userType = 5;
  notice.shutampList = {1, 2, 3, 4, 5};
  notice.cyalumeDeck = {{7, 2, 0}};
  EXPECT_TRUE(game.InitMultiPlay(notice, "u1"));
  EXPECT_EQ(game.myPlayerIndex, 1);
  EXPECT_TRUE(game.isOnlineMulti);
  EXPECT_TRUE(game.enableTimer);
  EXPECT_TRUE(game.isHonninPresent);
  EXPECT_EQ(game.cyalumeDeck.size(), 1u);
  // Without a seat of that user id the call fails and the local seat from the earlier call is not
  // kept.
  EXPECT_FALSE(game.InitMultiPlay(notice, "someone else"));
  EXPECT_EQ(game.MyPlayer(), nullptr);

  auto snapshot = std::make_shared<SuccessOchimodori>();
  snapshot->noticeMatchingComplete = std::make_unique<NoticeMatchingComplete>(notice);
  snapshot->cyalumeState = {0, 1};
  EXPECT_TRUE(game.InitOchimodori(snapshot, "u3"));
  EXPECT_TRUE(game.isOchimodori);
  EXPECT_EQ(game.cyalumeActive, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(game.ochimodoriDat, snapshot);
  // A snapshot that holds no matching notice is refused, since the seats are filled from it.
  EXPECT_FALSE(game.InitOchimodori(std::make_shared<SuccessOchimodori>(), "u3"));
}

// Each refused notice has one bad value: a seat outside 0 to 3, a suit outside 1 to 4, or a card
// id whose number is 0 or above 13.
TEST(NoticeChecks, ValuesFromOutsideAreCheckedBeforeUse) {
  EXPECT_TRUE(NoticeTurnPlayer(3).IsValid());
  EXPECT_FALSE(NoticeTurnPlayer(4).IsValid());
  EXPECT_FALSE(NoticeSelectWild(0, 5).IsValid());
  EXPECT_FALSE(NoticeSelectWild(0, 0).IsValid());
  EXPECT_FALSE(NoticeDropCard(0, 1, 114, {}).IsValid());
  EXPECT_FALSE(NoticeDropCard(0, 1, 113, SeatList{4}).IsValid());
  EXPECT_FALSE(NoticeTakeCard(1, CardList{100}).IsValid());
  EXPECT_FALSE(NoticeDobon(SeatList{-1}, {}).IsValid());
  EXPECT_FALSE(NoticeDealCard({}, 0, 4).IsValid());
  EXPECT_FALSE(NoticeDealCard({CardList{0}, {}, {}, {}}, 0, 0).IsValid());
  EXPECT_TRUE(NoticeDealCard({CardList{413}, {}, {}, {}}, 51, 0).IsValid());
}

}  // namespace
}  // namespace dobon::match

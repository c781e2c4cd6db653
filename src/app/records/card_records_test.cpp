/*
 * Feeds small JSON texts to the card, deck, collection, present and history records and checks the
 * fields, list lookups and copies. Parsed builds a new record from a text, and its optional second
 * argument is the result the parse should give. Tests that parse into an existing record call
 * ParseJSON directly. The collection test also fills the shared MasterData and clears it again.
 */
#include "app/records/card_records.h"

#include <gtest/gtest.h>

#include "app/master_data.h"
#include "app/records/test_parse.h"
#include "testing/test_config.h"

namespace dobon::app {
namespace {

TEST(CardRecordsTest, SupportPercentageIsReadTwiceAtTwoScales) {
  auto card = Parsed<userIdolCard>(
      R"({"cardSerialNo":8589934593,"cardId":3,"suicidePctg":1525,"gpSuicidePctg":250})");
  // The serial is 2^33 + 1; cut to 32 bits it would read as 1.
  EXPECT_EQ(card.cardSerialNo, 8589934593);
  EXPECT_FLOAT_EQ(card.suicidePctg, 15.25f);
  EXPECT_EQ(card.suicidePctgNum, 1525);
  EXPECT_FLOAT_EQ(card.gpSuicidePctg, 2.5f);
  auto empty = Parsed<userIdolCard>("{}");
  EXPECT_EQ(empty.suicidePctg, 0);
  EXPECT_EQ(empty.suicidePctgNum, 0);
}

TEST(CardRecordsTest, DeckKeepsNullSlotsAsEmptyCards) {
  auto deck = Parsed<userIdolCardDeck>(
      R"({"cardDeckId":1,"oshiCardSerialNo":77,"memberId":4,
          "userIdolCardList":[{"cardSerialNo":77,"cardId":5},null,{"cardSerialNo":78}]})");
  EXPECT_EQ(deck.oshiCardSerialNo, 77);
  ASSERT_TRUE(deck.userIdolCardList);
  ASSERT_EQ(deck.userIdolCardList->size(), 3u);
  EXPECT_EQ((*deck.userIdolCardList)[1]->cardSerialNo, 0);
  EXPECT_EQ((*deck.userIdolCardList)[1]->cardId, 0);
  // Compares pointers: the lookup must return the very card in slot 2, which also shows that the
  // null before it kept its place.
  EXPECT_EQ(deck.userIdolCardList->FindBySerialNo(78), (*deck.userIdolCardList)[2]);
}

// The first two decks are new, so a missing or null key leaves them with no list at all. The third
// already has one card: a parse without the key keeps it, and an object in place of the array
// empties the list.
TEST(CardRecordsTest, DeckWithoutCardKeyKeepsItsList) {
  EXPECT_FALSE(Parsed<userIdolCardDeck>(R"({"cardDeckId":1})").userIdolCardList);
  EXPECT_FALSE(Parsed<userIdolCardDeck>(R"({"userIdolCardList":null})").userIdolCardList);
  auto deck = Parsed<userIdolCardDeck>(R"({"userIdolCardList":[{"cardId":1}]})");
  ASSERT_TRUE(deck.ParseJSON(json::parse(R"({"cardDeckId":2})")));
  EXPECT_EQ(deck.userIdolCardList->size(), 1u);
  ASSERT_TRUE(deck.ParseJSON(json::parse(R"({"userIdolCardList":{}})")));
  EXPECT_TRUE(deck.userIdolCardList->empty());
}

TEST(CardRecordsTest, DeckCopyIsIndependent) {
  auto source = Parsed<userIdolCardDeck>(
      R"({"cardDeckId":2,"oshiCardSerialNo":9,"memberId":3,
          "userIdolCardList":[{"cardSerialNo":9,"level":4},{"cardSerialNo":0}]})");
  userIdolCardDeck copy;
  copy.Copy(source);
  ASSERT_EQ(copy.userIdolCardList->size(), 2u);
  (*copy.userIdolCardList)[0]->level = 10;
  // Only the copy's card went to level 10; had the cards been shared, the source would show 10 as
  // well.
  EXPECT_EQ((*source.userIdolCardList)[0]->level, 4);
  EXPECT_EQ(copy.cardDeckId, 2);
  EXPECT_EQ(copy.oshiCardSerialNo, 9);
  EXPECT_EQ((*copy.userIdolCardList)[0]->cardSerialNo, 9);

  userIdolCardDeck noCards;
  userIdolCardDeck copyOfNone;
  copyOfNone.Copy(noCards);
  // The copy gets a list even when the source has none, so a copied deck can be walked without a
  // null check.
  ASSERT_TRUE(copyOfNone.userIdolCardList);
  EXPECT_TRUE(copyOfNone.userIdolCardList->empty());
}

TEST(CardRecordsTest, DeckByPositionIsBoundsChecked) {
  userIdolCardDeckList decks;
  ASSERT_TRUE(decks.ParseJSON(json::parse(R"([{"cardDeckId":1},{"cardDeckId":2}])")));
  EXPECT_EQ(decks.AtDeckId(2)->cardDeckId, 2);
  EXPECT_EQ(decks.AtDeckId(0), nullptr);
  EXPECT_EQ(decks.AtDeckId(3), nullptr);
  // This is the smallest 32-bit value, written as a sum because 2147483648 does not fit an int.
  // AtDeckId widens the id before it subtracts 1, so the position is simply negative and out of
  // range.
  EXPECT_EQ(decks.AtDeckId(-2147483647 - 1), nullptr);
  EXPECT_EQ(decks.FindById(1), decks[0]);
}

TEST(CardRecordsTest, CollectionLooksUpItsMemberAndReadsCountsUnderTheirOwnKey) {
  testing::UseTestConfig();
  testing::TempDataFolder folder;
  // The extra "cardCnt":9 is a decoy: the count comes from "userCardCnt", so 3 is expected and not
  // 9.
  auto c = Parsed<userCollection>(
      R"({"memberId":4,"intimacyLevel":2,"mstCardCnt":12,"isNew":true,
          "userCardCntList":[{"rarityType":1,"userCardCnt":3,"cardCnt":9}]})");
  EXPECT_EQ(c.mstIdol, nullptr);  // no member table loaded
  ASSERT_TRUE(c.userCardCntList);
  EXPECT_EQ((*c.userCardCntList)[0].cardCnt, 3);

  ASSERT_TRUE(MasterData::Instance().mstIdolMemberList->ParseJSON(
      json::parse(R"([{"memberId":4,"memberName":"A"}])")));
  // The empty object parses as a count of zeros, then "x" fails. The parse answers false, yet the
  // first entry and the member found earlier stay.
  auto found = Parsed<userCollection>(R"({"memberId":4,"userCardCntList":[{},"x"]})", false);
  ASSERT_TRUE(found.mstIdol);
  EXPECT_EQ(found.mstIdol->memberName, "A");
  EXPECT_EQ(found.userCardCntList->size(), 1u);
  // MasterData outlives the test, so the member table is emptied for the tests that follow. The
  // found record lives on through its shared pointer.
  MasterData::Instance().Clear();

  userCollection copy;
  copy.Copy(found);
  EXPECT_EQ(copy.mstIdol, found.mstIdol);
  EXPECT_EQ(copy.userCardCntList->size(), 1u);
  userCollection copyOfNone;
  copyOfNone.Copy(userCollection());
  ASSERT_TRUE(copyOfNone.userCardCntList);
  EXPECT_TRUE(copyOfNone.userCardCntList->empty());
}

TEST(CardRecordsTest, PresentsAndHistory) {
  userPresentBoxList presents;
  // The list is given here as an object holding it under its own name, and below as a bare array;
  // both forms must parse. The sequence number needs more than 32 bits.
  ASSERT_TRUE(presents.ParseJSON(json::parse(
      R"({"userPresentBoxList":[{"presentSeq":5000000000,"rewardType":3,"title":"t"}]})")));
  ASSERT_TRUE(presents.FindById(5000000000));
  EXPECT_EQ(presents.FindById(5000000000)->title, "t");
  userFriendPresentBoxList friendPresents;
  ASSERT_TRUE(friendPresents.ParseJSON(json::parse(R"([{"presentSeq":1,"body":"b"}])")));
  EXPECT_EQ(friendPresents.FindById(1)->body, "b");
  auto line =
      Parsed<userGameRecordHistory>(R"({"elapsedDt":"3日前","heartCnt":2,"oshiMemberPt":5})");
  EXPECT_EQ(line.elapsedDt, "3日前");
  EXPECT_EQ(line.oshiMemberPt, 5);
}

}  // namespace
}  // namespace dobon::app

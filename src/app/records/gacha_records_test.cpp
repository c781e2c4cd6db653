/*
 * Checks card growth, draw detail, draw result and goods records by parsing short JSON texts and
 * comparing fields. Parsed builds one record from a text; a second argument of false marks a text
 * that must fail, and the record still comes back for inspection. Lists are parsed directly
 * through ParseJSON. The failing texts pin down what a record keeps when reading stops halfway.
 */
#include "app/records/gacha_records.h"

#include <gtest/gtest.h>

#include "app/records/goods_records.h"
#include "app/records/test_parse.h"

namespace dobon::app {
namespace {

// The JSON holds hundredths of a percent and the records hold percent: 1250 / 100 = 12.5. Both
// places must use the same scale.
TEST(GachaRecordsTest, GrowthStepAndEvolvedCardGiveTheSamePercentage) {
  auto info = Parsed<cardLevelUpInfo>(R"({"isNew":true,"cardId":3,
      "cardLevelUpList":[{"level":1,"exp":0,"maxExp":10,"suicidePctg":1250}],
      "evolveCardInfo":{"cardId":4,"level":1,"suicidePctg":1250}})");
  // ASSERT and not EXPECT, because the next line dereferences the list.
  ASSERT_TRUE(info.cardLevelUpList);
  EXPECT_FLOAT_EQ((*info.cardLevelUpList)[0].suicidePctg, 12.5f);
  ASSERT_TRUE(info.evolveCardInfo);
  EXPECT_FLOAT_EQ(info.evolveCardInfo->suicidePctg, 12.5f);
}

TEST(GachaRecordsTest, GrowthWithoutEvolutionParsesTrue) {
  // An absent key and an explicit null both mean no evolution, and neither is an error.
  for (const char* text : {R"({"cardId":3})", R"({"cardId":3,"evolveCardInfo":null})"}) {
    auto info = Parsed<cardLevelUpInfo>(text);
    EXPECT_FALSE(info.evolveCardInfo) << text;
    EXPECT_FALSE(info.cardLevelUpList) << text;
  }
}

TEST(GachaRecordsTest, GrowthFailuresKeepWhatCameBefore) {
  auto steps = Parsed<cardLevelUpInfo>(
      R"({"cardId":3,"cardLevelUpList":[{"level":1},{"level":"x"}],"evolveCardInfo":{"cardId":4}})",
      false);
  EXPECT_EQ(steps.cardLevelUpList->size(), 1u);
  // The evolved card in this text is valid but stands after the broken step, so its absence shows
  // that reading stopped at that step.
  EXPECT_FALSE(steps.evolveCardInfo);
  // A half-read evolved card is not attached.
  auto evolved =
      Parsed<cardLevelUpInfo>(R"({"cardId":3,"evolveCardInfo":{"cardId":4,"level":"x"}})", false);
  EXPECT_FALSE(evolved.evolveCardInfo);
}

TEST(GachaRecordsTest, GrowthListFindsByCardAndByEvolvedCard) {
  cardLevelUpInfoList list;
  ASSERT_TRUE(list.ParseJSON(json::parse(R"({"cardLevelUpInfoList":[
      {"cardId":1},{"cardId":2,"evolveCardInfo":{"cardId":1}},{"cardId":3,"evolveCardInfo":{"cardId":7}}]})")));
  // Id 1 is the first record's own card and also the card the second record evolved into, so
  // swapping the two searches would return the wrong element.
  EXPECT_EQ(list.FindById(1), list[0]);
  EXPECT_EQ(list.FindByEvolveId(1), list[1]);
  EXPECT_EQ(list.FindByEvolveId(7), list[2]);
  // The first record has no evolved card and must not match as if its evolved id were 0.
  EXPECT_EQ(list.FindByEvolveId(0), nullptr);
}

TEST(GachaRecordsTest, DetailWithoutKeyGoodsKeepsTextsAndFails) {
  auto detail = Parsed<gachaDetail>(R"({"gachaTitle":"a","attentionBody":"z"})", false);
  EXPECT_EQ(detail.gachaTitle, "a");
  EXPECT_EQ(detail.attentionBody, "z");
  EXPECT_TRUE(detail.keyGoodsList.empty());
  // An array is not a valid keyGoodsId, so the second element fails; the first stays in the list
  // and also passes through Copy.
  auto broken =
      Parsed<gachaDetail>(R"({"keyGoodsList":[{"keyGoodsId":1},{"keyGoodsId":[]}]})", false);
  EXPECT_EQ(broken.keyGoodsList.size(), 1u);
  gachaDetail copy;
  copy.Copy(broken);
  EXPECT_EQ(copy.keyGoodsList.size(), 1u);
}

TEST(GachaRecordsTest, DrawRecordsReadTheirKeys) {
  auto prize = Parsed<winPrize>(R"({"prizeId":5,"isNew":true,"expectationType":2})");
  EXPECT_EQ(prize.expectationType, 2);
  auto bonus =
      Parsed<GachaReward>(R"({"rewardType":1,"rewardId":2,"rewardCnt":3,"description":"d"})");
  EXPECT_EQ(bonus.description, "d");
  auto deck = Parsed<autoIdolCardDeck>(
      R"({"autoSelectDeckName":"n","cardDeckId":2,"cardSerialNoSEC":9000000000})");
  // 9000000000 is above the 32-bit maximum of 2147483647, so this field has to be 64 bits wide.
  EXPECT_EQ(deck.cardSerialNoSEC, 9000000000);
  autoIdolCardDeckList decks;
  EXPECT_EQ(decks.Name(), "autoIdolCardDeckList");
}

TEST(GoodsRecordsTest, RecordsAndLists) {
  auto intimacy = Parsed<Intimacy>(R"({"level":3,"exp":4,"maxExp":10})");
  EXPECT_EQ(intimacy.maxExp, 10);
  supportGoodsInfoList got;
  ASSERT_TRUE(got.ParseJSON(json::parse(
      R"({"supportGoodsInfoList":[{"isNew":true,"goodsId":4,"isEvolutioned":true}]})")));
  EXPECT_TRUE(got.FindById(4)->isEvolutioned);
  supportGoodsEvolutionInfoList evolved;
  // This list comes as a bare array, while the one above sits in an object under its own name;
  // both forms must parse.
  ASSERT_TRUE(evolved.ParseJSON(json::parse(R"([{"goodsId":5}])")));
  EXPECT_EQ(evolved[0]->goodsId, 5);
  auto goods = Parsed<ExchangeGoods>(R"({"goodsId":1,"costType":2,"price":30,"newFlg":1})");
  EXPECT_EQ(goods.newFlg, 1);
}

}  // namespace
}  // namespace dobon::app

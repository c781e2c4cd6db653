/*
 * Checks how the catalogue records treat missing, null and broken parts of their JSON. Banners and
 * exchanges separate none from empty, while a gacha group starts its detail and draw list anew on
 * each parse. The texts are parsed through Parsed, whose second argument is the expected result,
 * or by ParseJSON on a record that already holds values.
 */
#include "app/records/catalogue_records.h"

#include <gtest/gtest.h>

#include "app/records/test_parse.h"

namespace dobon::app {
namespace {

TEST(CatalogueRecordsTest, HomeBannerDetailIsNoneWhenMissingModeBannerEmpty) {
  auto home = Parsed<mstBanner>(R"({"bannerId":1,"bannerType":2,"body":"b"})");
  EXPECT_FALSE(home.title.has_value());
  EXPECT_EQ(home.body, "b");
  EXPECT_FALSE(home.dispDt.has_value());
  auto mode = Parsed<mstBannerModeSelect>(R"({"bannerId":1})");
  EXPECT_EQ(mode.title, "");
}

TEST(CatalogueRecordsTest, ExchangeGoodsListIsNoneForNullAndStopsAtAFailure) {
  auto nullGoods = Parsed<mstExchange>(R"({"eventId":1,"goodsList":null})");
  EXPECT_FALSE(nullGoods.goodsList.has_value());
  auto goods = Parsed<mstExchange>(
      R"({"eventId":2,"exchangeType":3,"goodsList":[{"goodsId":1,"price":50,"newFlg":1}]})");
  ASSERT_TRUE(goods.goodsList);
  EXPECT_EQ((*goods.goodsList)[0].price, 50);
  auto broken =
      Parsed<mstExchange>(R"({"goodsList":[{"goodsId":1},{"price":"x"},{"goodsId":3}]})", false);
  // The price "x" has the wrong type, so the second entry fails and the third is not reached; only
  // the first is kept.
  EXPECT_EQ(broken.goodsList->size(), 1u);
}

TEST(CatalogueRecordsTest, GachaGroupAlwaysHasNewDetailAndDrawList) {
  auto group = Parsed<mstGachaGroup>(R"({"gachaGroupId":3,"dispIndex":2})");
  EXPECT_TRUE(group.mstGachaList.empty());
  EXPECT_EQ(group.mstGachaList.FindByLotCnt(1), nullptr);
  EXPECT_EQ(group.mstGachaList.Name(), "mstGachaList");

  group = Parsed<mstGachaGroup>(R"({"gachaGroupId":3,
      "gachaDetail":{"gachaTitle":"G","keyGoodsList":[{"keyGoodsId":9}]},
      "mstGachaList":[{"gachaId":1,"lotCnt":10,"cost":3000},{"gachaId":2,"lotCnt":1,"cost":300}]})");
  EXPECT_EQ(group.gachaDetail.gachaTitle, "G");
  // The single draw is second in the list, so gachaId 2 shows that the search goes by lotCnt and
  // not by position.
  EXPECT_EQ(group.mstGachaList.FindByLotCnt(1)->gachaId, 2);

  // A detail that fails is still kept; a group parsed again starts from a new detail and list.
  ASSERT_TRUE(group.ParseJSON(json::parse(R"({"gachaDetail":{"gachaTitle":"H"}})")));
  // This detail has no "keyGoodsList" and so fails on its own, yet the group parsed and the title
  // is kept. The key goods and draws of the previous parse must be gone.
  EXPECT_EQ(group.gachaDetail.gachaTitle, "H");
  EXPECT_TRUE(group.gachaDetail.keyGoodsList.empty());
  EXPECT_TRUE(group.mstGachaList.empty());
}

TEST(CatalogueRecordsTest, NewsRecordsFromValues) {
  // Five different letters show whether the last argument lands in the date field, which has
  // another name in each notice type.
  mstNotice notice(0, "t", "b", "i", "d");
  EXPECT_EQ(notice.postingBeginDt, "d");
  mstEventNotice event(0, "t", "b", "i", "d");
  EXPECT_EQ(event.dispDt, "d");
  mstNoticeList list;
  ASSERT_TRUE(
      list.ParseJSON(json::parse(R"([{"noticeId":4,"imageUrl":"","postingBeginDt":"x"}])")));
  EXPECT_EQ(list.FindById(4)->postingBeginDt, "x");
}

}  // namespace
}  // namespace dobon::app

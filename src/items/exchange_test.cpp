/*
 * Drives the exchange screens through their real templates, mostly by tapping buttons, and checks
 * what the player would see. The fixture puts a small player state into the GameData singleton,
 * and OpenEvent shows a goods list on the popup host. The banner tests use a scripted web backend
 * instead and step the engine frame by frame, since loading runs as a routine. They also count the
 * requests sent, which shows the order of loading and not just its result.
 */
#include "items/exchange.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>

#include "app/game_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "engine/web_backend.h"
#include "items/exchange_screens.h"
#include "testing/bundle_fixture.h"
#include "testing/fake_web_backend.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

class ExchangeTest : public ui::PopupTest {
 protected:
  // The balances are chosen around the price of 100 used below: 500 coins cover it, while 99 of
  // the other currency fall short by one. Icon 3 is owned from the start, so a good that gives it
  // counts as held.
  ExchangeTest() {
    RegisterExchangeScreens();
    app::GameData& data = app::GameData::Instance();
    data._userData = std::make_shared<app::userData>();
    data._userData->coin = 500;
    data._userData->kiramekiPt = 99;
    data._userInfo = std::make_shared<app::userInfo>();
    data._userInfo->userIconList = std::make_shared<app::userIconList>();
    data._userInfo->userIconList->ParseJSON(boost::json::parse(R"([{"iconId":3}])"));
  }
  // GameData outlives the test, so the player state is taken out again and cannot leak into the
  // next one.
  ~ExchangeTest() override {
    app::GameData::Instance()._userData = nullptr;
    app::GameData::Instance()._userInfo = nullptr;
  }
  // Opens a list with two goods. Good 11 costs 10 and gives the icon the player already has; good
  // 12 costs 100 and can still be had. Only the event's type varies, and the frame stepped at the
  // end lets the new popup settle before it is tapped.
  ExchangeSelect* OpenEvent(std::int32_t type) {
    auto event = std::make_shared<app::mstExchange>();
    event->ParseJSON(boost::json::parse(
        R"({"eventId":1,"exchangeType":)" + std::to_string(type) +
        R"(,"goodsList":[{"goodsId":11,"rewardType":40,"rewardId":3,"price":10},)"
        R"({"goodsId":12,"rewardType":65,"rewardId":1,"rewardCnt":5,"price":100,"costType":3}]})"));
    auto* list = host->AddChild<ExchangeSelect>(nullptr, ExchangeSelect::kTemplate);
    list->SetData(event);
    engine.Step(kFrame);
    return list;
  }
  // Looks the popup up afresh on every call, so a null result means that no confirmation is open.
  ExchangeConfirm* Confirm() const {
    return canvas_object->GetComponentInChildren<ExchangeConfirm>();
  }
};

// Runs the same two goods through a coin event and an Azurite event, so any difference comes from
// the event's type alone.
TEST_F(ExchangeTest, TheCurrencyFollowsTheEventAndHeldRewardsCannotBeChosen) {
  ExchangeSelect* coins = OpenEvent(1);
  ASSERT_EQ(coins->exchangeItems.size(), 2u);
  EXPECT_EQ(coins->txtChangeUnitNum.Get()->GetText(), "所持コイン：500");
  EXPECT_TRUE(coins->exchangeItems[0].Get()->isGet);
  TapIn(*coins, "Goods11");
  EXPECT_EQ(Confirm(), nullptr);
  TapIn(*coins, "Goods12");  // paid in coins, whatever its cost type
  ASSERT_NE(Confirm(), nullptr);
  // 500 coins held less the price of 100.
  EXPECT_EQ(Confirm()->txtCoinAfter.Get()->GetText(), "400");
  EXPECT_EQ(coins->spUnit, "icon_exchange_0000");
  EXPECT_EQ(coins->exchangeItems[1].Get()->imgUnit[0].Get()->Sprite(), "icon_exchange_0000");
  for (const auto& unit : Confirm()->imgUnit) EXPECT_EQ(unit.Get()->Sprite(), "icon_exchange_0000");
  // Both popups are closed before the second event opens, or Confirm() could find the old
  // confirmation.
  TapIn(*Confirm(), "btnClose");
  TapIn(*coins, "btnClose");

  ExchangeSelect* azurite = OpenEvent(kAzuriteExchange);
  EXPECT_EQ(azurite->txtChangeUnitNum.Get()->GetText(), "所持アズライト：99");
  EXPECT_EQ(azurite->exchangeItems[0].Get()->imgUnit[0].Get()->Sprite(), "icon_exchange_0004");
  TapIn(*azurite, "Goods12");
  ASSERT_NE(Confirm(), nullptr);
  // 99 held against a price of 100, so the error panel appears in place of the confirmation. The
  // message says that there is not enough Azurite.
  EXPECT_TRUE(Confirm()->goError.Get()->ActiveSelf());
  EXPECT_EQ(Confirm()->txtMsg.Get()->GetText(), "所持アズライトが足りません。");
}

TEST_F(ExchangeTest, AnExchangeThatCouldNotBeSentLeavesTheButtonUsable) {
  ExchangeSelect* list = OpenEvent(1);
  TapIn(*list, "Goods12");
  ExchangeConfirm* confirm = Confirm();
  ASSERT_NE(confirm, nullptr);
  int sent = 0;
  // The handler is copied before it is replaced. The wrapper below calls this copy; calling
  // confirm->onFinish from inside would call the wrapper itself again.
  auto send = confirm->onFinish;
  confirm->onFinish = [&, send](bool exchange) {
    ++sent;
    send(exchange);  // no game server client: nothing is queued
  };
  TapIn(*confirm, "btnChange");
  // The button acts only while isFinish is false. Finding it false after a tap shows that the
  // popup was armed again, and the second tap proves it: a button still latched would leave the
  // count at 1.
  EXPECT_FALSE(confirm->isFinish);
  TapIn(*confirm, "btnChange");
  EXPECT_EQ(sent, 2);
}

TEST_F(ExchangeTest, BannerPicturesComeOneAtATimeAndAFailedOneStaysHidden) {
  using Fake = testing::FakeWebBackend;
  auto backend = std::make_shared<Fake>();
  engine::WebBackend::Install(backend);
  const std::string first = "https://cdn.test/banner1.png";
  const std::string broken = "https://cdn.test/banner2.png";
  // The first address answers with a picture and the second with 404, so the queue has to get past
  // both a success and a failure.
  backend->Script(first, Fake::Ok(testing::TinyPng(), 3));
  backend->Script(broken, Fake::Status(404, "", 1));
  auto* page = app::Utility::Instantiate<Exchange>(Exchange::kTemplate, canvas_object);
  ASSERT_NE(page, nullptr);
  auto list = std::make_shared<app::mstExchangeList>();
  ASSERT_TRUE(list->ParseJSON(boost::json::parse(
      R"([{"eventId":1,"imageUrl":")" + first + R"("},{"eventId":2,"imageUrl":")" + broken +
      R"("},{"eventId":3,"imageUrl":""},{"eventId":4,"imageUrl":"file:///etc/passwd"}])")));
  page->SetExchangeList(list);
  ASSERT_EQ(page->exchangeItems.size(), 4u);
  for (const auto& banner : page->exchangeItems) {
    EXPECT_FALSE(banner.Get()->imgBanner.Get()->Owner().ActiveSelf());
  }
  engine.Step(kFrame);
  ASSERT_EQ(backend->sent().size(), 1u);  // the second waits for the first
  // Enough frames for both scripted answers to arrive and for the two remaining banners to be
  // passed over.
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);
  ASSERT_EQ(backend->sent().size(), 2u);  // neither the empty address nor a file one is asked
  const auto& [id, transfer, frame, cancelled, finished] = backend->sent()[1];
  EXPECT_EQ(transfer.url, broken);
  const engine::RawImage* shown = page->exchangeItems[0].Get()->imgBanner.Get();
  EXPECT_TRUE(shown->Owner().ActiveSelf());
  // The texture is identified by the address it was loaded from.
  EXPECT_EQ(shown->Texture(), first);
  // Three different reasons to stay hidden: a 404 answer, an empty address and an address that is
  // not a web one.
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_FALSE(page->exchangeItems[i].Get()->imgBanner.Get()->Owner().ActiveSelf()) << i;
  }
  engine::WebBackend::Install(nullptr);
}

// Both banners use the slow address, so a routine that kept running after the page was cleared
// would show up as a second request.
TEST_F(ExchangeTest, ShowingThePageAgainDropsThePictureOnTheWay) {
  using Fake = testing::FakeWebBackend;
  auto backend = std::make_shared<Fake>();
  engine::WebBackend::Install(backend);
  const std::string slow = "https://cdn.test/slow.png";
  backend->Script(slow, Fake::Ok(testing::TinyPng(), 5));
  auto* page = app::Utility::Instantiate<Exchange>(Exchange::kTemplate, canvas_object);
  ASSERT_NE(page, nullptr);
  auto list = std::make_shared<app::mstExchangeList>();
  ASSERT_TRUE(
      list->ParseJSON(boost::json::parse(R"([{"eventId":1,"imageUrl":")" + slow +
                                         R"("},{"eventId":2,"imageUrl":")" + slow + R"("}])")));
  page->SetExchangeList(list);
  engine.Step(kFrame);
  ASSERT_EQ(backend->sent().size(), 1u);
  page->Show(true, 0);  // the list goes while its first picture is on the way
  EXPECT_TRUE(page->exchangeItems.empty());
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);
  // The count is asserted first because the next line indexes the list.
  ASSERT_EQ(backend->sent().size(), 1u);
  EXPECT_TRUE(backend->sent()[0].cancelled);
  engine::WebBackend::Install(nullptr);
}

}  // namespace
}  // namespace dobon::items

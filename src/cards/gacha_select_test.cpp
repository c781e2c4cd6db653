// The gacha page on the scripted game server: its rows by gacha type and the player's
// counts, the diamond-piece dialog, and the price check before a draw.
#include "cards/gacha_select.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <string>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "engine/scroll_rect.h"
#include "engine/template_registry.h"
#include "net/api/client.h"
#include "shell/title_scene.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/dialog_ok.h"
#include "ui/popup_test_fixture.h"

namespace dobon::cards {
namespace {

// Group 1 (type 1: single 100 and ten 1000 coins), group 3 (type 3, the favourite member's,
// ten-draw only), group 5 (type 3 without a ten-draw), group 2 (type 2, single only, its
// period ending soon). Listed out of order.
constexpr const char* kGroups = R"([
  {"gachaGroupId":3,"gachaType":3,"dispIndex":2,"dispDt":"本日まで","mstGachaList":[
    {"gachaId":31,"cost":500,"lotCnt":10}]},
  {"gachaGroupId":1,"gachaType":1,"dispIndex":1,"dispDt":"常設","mstGachaList":[
    {"gachaId":11,"cost":100,"lotCnt":1},{"gachaId":12,"cost":1000,"lotCnt":10}]},
  {"gachaGroupId":5,"gachaType":3,"dispIndex":4,"dispDt":"常設","mstGachaList":[
    {"gachaId":51,"cost":100,"lotCnt":1}]},
  {"gachaGroupId":2,"gachaType":2,"dispIndex":3,"dispDt":"あと2日","mstGachaList":[
    {"gachaId":21,"cost":300,"lotCnt":1}]},
  {"gachaGroupId":9,"gachaType":1,"dispIndex":5,"dispDt":"空","mstGachaList":[]}])";

class GachaSelectTest : public ui::PopupTest {
 protected:
  GachaSelectTest() {
    app::GameData& data = app::GameData::Instance();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.encryptUserId = "pub-7";
    data.token = "token-abcdef";
    data._userData = std::make_shared<app::userData>();
    data._userData->memberId = 2;
    engine::WebBackend::Install(backend);
    engine.CreateObject("Client")->AddComponent<api::Client>();
    app::MasterData& master = app::MasterData::Instance();
    savedMembers = master.mstIdolMemberList;
    master.mstIdolMemberList = std::make_shared<app::mstIdolMemberList>();
    master.mstIdolMemberList->ParseJSON(
        boost::json::parse(R"([{"memberId":2,"memberName":"two","teamType":1}])"));
    RegisterGachaPageTemplates();
    page = engine::TemplateRegistry::Instantiate<GachaSelect>("Gacha", canvas_object);
    // Under the popups, as pages are in the menu scene.
    page->Owner().SetAsFirstSibling();
  }
  ~GachaSelectTest() override {
    app::MasterData::Instance().mstIdolMemberList = savedMembers;
    engine::WebBackend::Install(nullptr);
  }

  // Opens the page on the answer with the player's diamond pieces, tickets and allowance.
  void Open(int pieces, int tickets = 0, int remain = 3) {
    app::GameData::Instance()._userData->diamondPieceCnt = pieces;
    testing::ScriptedGameServer(backend).Answer(
        "getGachaInfo", R"({"resultCode":0,"cardGachaTicketCnt":)" + std::to_string(tickets) +
                            R"(,"memberId":2,"remainCnt":)" + std::to_string(remain) +
                            R"(,"masterDataInfo":{"mstGachaGroupList":)" + kGroups + "}}");
    page->Show(true);
    for (int i = 0; i < 6; ++i) engine.Step(kFrame);
  }
  GachaItem& Row(std::size_t i) { return *page->gachaItemList.at(i).Get(); }
  static bool On(const engine::WeakRef<engine::GameObject>& o) {
    return o.Get() && o.Get()->ActiveSelf();
  }
  static bool Usable(const engine::WeakRef<engine::Button>& b) {
    return b.Get() && b.Get()->Owner().ActiveSelf() && b.Get()->Interactable();
  }
  GachaConfirm* Confirm() const {
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<GachaConfirm*>(stack.back());
  }

  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
  std::shared_ptr<app::mstIdolMemberList> savedMembers;
  GachaSelect* page = nullptr;
};

TEST_F(GachaSelectTest, RowsFollowTheGachaTypesInDisplayOrder) {
  Open(49, 2, 0);
  EXPECT_EQ(testing::ScriptedGameServer(backend).LastRequest("getGachaInfo").at("memberId"), 2);
  ASSERT_EQ(page->gachaItemList.size(), 4u);  // the empty group has no row
  EXPECT_EQ(TextAt("Canvas/Gacha/List/Content/GachaItemDia/txtNum"),
            "<color=#FFE400>49</color> / 50");
  EXPECT_TRUE(host->Stack().empty());

  // Type 1 with tickets: the ticket button for the single, coins for the ten-draw.
  GachaItem& normal = Row(0);
  EXPECT_TRUE(On(normal.single_Ticket.parent));
  EXPECT_FALSE(On(normal.single_Coin.parent));
  EXPECT_EQ(normal.single_Ticket.txtCost.Get()->GetText(), "1");
  EXPECT_EQ(normal.single_Ticket.txtStock.Get()->GetText(), "2");
  EXPECT_TRUE(Usable(normal.multi.btn));
  EXPECT_EQ(normal.multi.txtCost.Get()->GetText(), "1000");
  EXPECT_FALSE(On(normal.multi.sec));

  // The favourite member's gacha with no draws left: its name, no single, no ten-draw.
  GachaItem& ichioshi = Row(1);
  EXPECT_TRUE(On(ichioshi.ichioshi.parent));
  EXPECT_EQ(ichioshi.ichioshi.name.Get()->GetText(), "two");
  EXPECT_EQ(ichioshi.ichioshi.count.Get()->GetText(), "0");
  EXPECT_FALSE(On(ichioshi.single_Coin.parent));
  EXPECT_FALSE(Usable(ichioshi.multi.btn));
  // "本日" colours the whole period; "あと" from its first character on.
  EXPECT_EQ(ichioshi.txtDistDt.Get()->GetText(), "本日まで");
  EXPECT_FLOAT_EQ(ichioshi.txtDistDt.Get()->GetColor().g, ichioshi.otherDispColor.g);
  GachaItem& pickup = Row(2);
  EXPECT_EQ(pickup.txtDistDt.Get()->GetText(), "<color=#FFE400FF>あと2日</color>");
  EXPECT_TRUE(On(pickup.single_Coin.parent));  // type 2 takes no tickets
  EXPECT_EQ(pickup.single_Coin.txtCost.Get()->GetText(), "300");
  EXPECT_FALSE(Usable(pickup.multi.btn));
  EXPECT_EQ(pickup.multi.txtCost.Get()->GetText(), "ー");

  // A favourite member's group without a ten-draw offers nothing and reads nothing missing.
  GachaItem& lone = Row(3);
  EXPECT_FALSE(Usable(lone.multi.btn));
  EXPECT_FALSE(On(lone.single_Coin.parent));
  lone.OnGcha(1);
  EXPECT_TRUE(host->Stack().empty());
}

TEST_F(GachaSelectTest, FullDiamondPiecesShowTheDialogOncePerRunAndTheSecMarkers) {
  Open(50);
  ASSERT_NE(dynamic_cast<ui::DialogOK*>(host->Stack().back()), nullptr);
  EXPECT_EQ(dynamic_cast<ui::DialogOK*>(host->Stack().back())->text_body.Get()->GetText(),
            app::ConstLanguage::gachaDiaMaxMsg);
  Tap("Canvas/MenuPopup/DialogOK/OK");
  EXPECT_TRUE(On(Row(0).multi.sec));
  EXPECT_TRUE(On(Row(1).multi.sec));   // the favourite member's, with draws left
  EXPECT_FALSE(On(Row(2).multi.sec));  // no ten-draw

  Open(50);
  EXPECT_TRUE(host->Stack().empty());
  // Below 50 the flag clears, so the next time at 50 shows it again.
  Open(49);
  Open(50);
  EXPECT_EQ(host->Stack().size(), 1u);
}

// More rows than the page has room for scroll under the finger, and the list is back at its top
// when the page opens again.
TEST_F(GachaSelectTest, ALongListScrollsAndOpensAgainAtItsTop) {
  Open(0);
  auto* scroll = page->goParent.Get()->Parent()->GetComponent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
  // From a row's banner, which leaves the drag to the list.
  finger.Drag(Screen({0.0f, 150.0f}), Screen({0.0f, 450.0f}), 3);
  for (int i = 0; i < 6; ++i) engine.Step(kFrame);
  EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.9f);

  Open(0);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(GachaSelectTest, TheDrawIsConfirmedAtItsPriceOrRefusedForWantOfCoins) {
  Open(0, 3);
  auto& user = *app::GameData::Instance()._userData;
  user.coin = 0;
  // A ticket draw needs no coins.
  Row(0).OnGcha(0);
  ASSERT_NE(Confirm(), nullptr);
  EXPECT_EQ(Confirm()->text_desc_a.Get()->GetText(), "カードガチャ券1枚で");
  EXPECT_EQ(Confirm()->text_desc_b.Get()->GetText(), "1回ガチャを回しますか？");
  EXPECT_EQ(Confirm()->text_num_before.Get()->GetText(), "3");
  EXPECT_EQ(Confirm()->text_num_after.Get()->GetText(), "2");
  Confirm()->OnCancel();
  EXPECT_EQ(testing::ScriptedGameServer(backend).Count("gacha"), 0u);

  // The ten-draw is paid in coins even while tickets are held: too few.
  Row(0).OnGcha(1);
  ASSERT_NE(Confirm(), nullptr);
  EXPECT_FALSE(On(Confirm()->obj_confirm));
  EXPECT_EQ(Confirm()->text_error.Get()->GetText(), "コインが足りません。");
  Confirm()->OnClose();

  // Coins equal to the price are enough.
  user.coin = 1000;
  Row(0).OnGcha(1);
  ASSERT_NE(Confirm(), nullptr);
  EXPECT_EQ(Confirm()->text_desc_b.Get()->GetText(), "10連ガチャを回しますか？");
  EXPECT_EQ(Confirm()->text_num_after.Get()->GetText(), "0");
  testing::ScriptedGameServer(backend).Answer("gacha", R"({"resultCode":0,"prizeType":9})");
  Confirm()->OnOK();
  for (int i = 0; i < 4; ++i) engine.Step(kFrame);
  EXPECT_EQ(testing::ScriptedGameServer(backend).LastRequest("gacha").at("gachaId"), 12);
  // A prize type the draw scene cannot show leaves the player on the page.
  EXPECT_EQ(app::GameData::Instance().selectScene,
            static_cast<int>(shell::TitleScene::SCENE::GACHA));
}

}  // namespace
}  // namespace dobon::cards

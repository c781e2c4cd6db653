// The obtained-goods popup and the evolution popup it opens: their cells, their Azurite
// messages in the draw scene's and the present box's forms, and the order they finish in.
#include "items/support_goods_get.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <optional>
#include <string>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "engine/rect_transform.h"
#include "shell/title_scene.h"
#include "ui/obtained_screens.h"
#include "ui/popup_test_fixture.h"
#include "ui/text_format.h"

namespace dobon::items {
namespace {

// Puts known values into the shared data singletons before each test: a holding of 120 and master
// records for goods 1, 2 and 3. The master list found at the start is put back at the end, and the
// evolution data is cleared so that no later test sees it.
class SupportGoodsGetTest : public ui::PopupTest {
 protected:
  SupportGoodsGetTest() {
    app::GameData& data = app::GameData::Instance();
    data._userData = std::make_shared<app::userData>();
    data._userData->kiramekiPt = 120;
    app::MasterData& master = app::MasterData::Instance();
    // Must be read before the next line replaces the list, or the destructor would restore the
    // test's own records.
    saved = master.mstSupportGoodsList;
    master.mstSupportGoodsList = std::make_shared<app::mstSupportGoodsList>();
    master.mstSupportGoodsList->ParseJSON(
        boost::json::parse(R"([{"goodsId":1},{"goodsId":2},{"goodsId":3}])"));
    RegisterSupportGoodsObtainedScreens();
  }
  ~SupportGoodsGetTest() override {
    app::MasterData::Instance().mstSupportGoodsList = saved;
    app::GameData& data = app::GameData::Instance();
    data._supportGoodsEvolutionInfoList = nullptr;
    data.overEvolvedKiramekiPt = 0;
  }

  // Good 99 has no master record, so these three entries make two cells. Good 3 carries no new
  // flag.
  static std::shared_ptr<app::supportGoodsInfoList> Obtained() {
    auto list = std::make_shared<app::supportGoodsInfoList>();
    list->ParseJSON(boost::json::parse(
        R"([{"goodsId":1,"isNew":true},{"goodsId":99,"isNew":true},{"goodsId":3}])"));
    return list;
  }
  // One evolved good plus a chosen converted amount. Even with 0 the list is not empty, so the
  // evolution popup still opens.
  static void Evolved(int overEvolved) {
    app::GameData& data = app::GameData::Instance();
    data._supportGoodsEvolutionInfoList = std::make_shared<app::supportGoodsEvolutionInfoList>();
    data._supportGoodsEvolutionInfoList->ParseJSON(boost::json::parse(R"([{"goodsId":2}])"));
    data.overEvolvedKiramekiPt = overEvolved;
  }
  // Shows the popup in one form; counts its finishes.
  void Show(std::optional<std::int32_t> gained) {
    // ASSERT_TRUE returns only from this helper; the calling test goes on after a failure.
    ASSERT_TRUE(ui::ObtainedScreens::ShowSupportGoodsGet(nullptr, "SupportGoodsGetList", Obtained(),
                                                         gained, [this] { ++finished; }));
    engine.Step(kFrame);
  }
  // A hidden text gives a marker instead of its content, so a message that was set but not shown
  // cannot pass for a visible one.
  std::string Info(const std::string& popup) {
    const std::string path = "Canvas/MenuPopup/" + popup + "/txtInfo";
    return Shown(path) ? TextAt(path) : "<hidden>";
  }
  std::size_t Cells(const std::string& popup) {
    return engine.Find("Canvas/MenuPopup/" + popup + "/goParent")->Children().size();
  }

  // The master list from before the test, held here until the destructor puts it back.
  std::shared_ptr<app::mstSupportGoodsList> saved;
  int finished = 0;
};

// Nothing has evolved, so the gain of 50 and the holding of 120 share one message, and a single
// tap on close both finishes and empties the popup stack.
TEST_F(SupportGoodsGetTest, TheDrawFormTellsTheGainAndTheTotal) {
  Show(50);
  EXPECT_EQ(Cells("SupportGoodsGetList"), 2u);  // the good without a record has no cell
  engine.Step(kFrame);
  const auto cells = engine.Find("Canvas/MenuPopup/SupportGoodsGetList/goParent")->Children();
  EXPECT_NE(engine::RectTransform::Of(*cells[0])->ScreenRect().x,
            engine::RectTransform::Of(*cells[1])->ScreenRect().x)
      << "side by side, not on one another";
  EXPECT_TRUE(Shown("Canvas/MenuPopup/SupportGoodsGetList/goParent/SupportGoodsGetItem/goNew"));
  EXPECT_EQ(Info("SupportGoodsGetList"),
            ui::FillText(app::ConstLanguage::supportGoodsGetInfoAzurite, {"50"}) + "\n" +
                ui::FillText(app::ConstLanguage::supportGoodsTotalAzurite, {"120"}));
  Tap("Canvas/MenuPopup/SupportGoodsGetList/btnClose");
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(host->Stack().empty());
}

// With 600 converted the first popup names only the gain; the total appears in the second popup's
// message.
TEST_F(SupportGoodsGetTest, ConvertedGoodsShowTheirAzuriteInTheEvolutionPopupBeforeTheEnd) {
  Evolved(600);
  Show(50);
  EXPECT_EQ(Info("SupportGoodsGetList"),
            ui::FillText(app::ConstLanguage::supportGoodsGetInfoAzurite, {"50"}));
  Tap("Canvas/MenuPopup/SupportGoodsGetList/btnClose");
  // The first close has only opened the evolution popup, so the caller must not have been told
  // yet.
  EXPECT_EQ(finished, 0);
  // The evolved good and one Azurite cell per 300.
  EXPECT_EQ(Cells("SupportGoodsEvolution"), 3u);
  EXPECT_EQ(Info("SupportGoodsEvolution"),
            ui::FillText(app::ConstLanguage::supportGoodsChangeAzurite, {"600"}) + "\n" +
                ui::FillText(app::ConstLanguage::supportGoodsTotalAzurite, {"120"}));
  Tap("Canvas/MenuPopup/SupportGoodsEvolution/btnClose");
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(host->Stack().empty());
}

// A gain of 0 is enough to keep the evolution message hidden, although 299 was converted. The
// amount also stays one short of a cell, so only the evolved good is listed.
TEST_F(SupportGoodsGetTest, NothingGainedTellsOfTheHoldingLimitAndTheEvolutionStaysSilent) {
  Evolved(299);
  Show(0);
  EXPECT_EQ(Info("SupportGoodsGetList"), app::ConstLanguage::supportGoodsGetOverAzurite);
  Tap("Canvas/MenuPopup/SupportGoodsGetList/btnClose");
  EXPECT_EQ(Cells("SupportGoodsEvolution"), 1u);  // 299 makes no Azurite cell
  EXPECT_EQ(Info("SupportGoodsEvolution"), "<hidden>");
}

// A converted amount of 0 makes Converted() false, so the total shows although a good evolved.
TEST_F(SupportGoodsGetTest, ThePresentBoxFormShowsTheTotalAndTheExchangeButtonLeadsToAzurite) {
  Evolved(0);
  Show(std::nullopt);
  EXPECT_EQ(Info("SupportGoodsGetList"),
            ui::FillText(app::ConstLanguage::supportGoodsTotalAzurite, {"120"}));
  Tap("Canvas/MenuPopup/SupportGoodsGetList/btnExchange");
  // The exchange button closes by the same path as the close button, so the evolution popup still
  // comes first.
  EXPECT_EQ(Info("SupportGoodsEvolution"), "<hidden>");
  Tap("Canvas/MenuPopup/SupportGoodsEvolution/btnClose");
  EXPECT_EQ(finished, 1);
  const app::GameData& data = app::GameData::Instance();
  // These fields are set only when there is no current menu root, so this test covers the branch
  // outside the menu scene.
  EXPECT_EQ(data.selectScene, static_cast<int>(shell::TitleScene::SCENE::EXCHANGE));
  EXPECT_EQ(data.selectExchangeType, 3);
}

}  // namespace
}  // namespace dobon::items

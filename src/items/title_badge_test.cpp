/*
 * Checks the badge in two layers: the plain rules for stars, tiers and the colour table, and then
 * a real SyougouUI made from its registered template. The fixture supplies title records, the
 * manager and the badge; most badge tests then call SetData, step one frame and read what was
 * drawn. The colour table stays out until a test calls TableArrives, so each test decides whether
 * the badge can draw yet. Master data and the download switch are shared by the whole process, so
 * the fixture's destructor puts them back.
 */
#include "items/title_badge.h"

#include <gtest/gtest.h>

#include <array>
#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "engine/template_registry.h"
#include "items/title_choice.h"
#include "items/title_choice_screens.h"
#include "testing/ui_fixture.h"

namespace dobon::items {
namespace {

TEST(SyougouStarsTest, CountsLightStarsByGrade) {
  struct Case {
    std::int32_t count;
    std::array<int, 5> sprites;
  };
  // The rows fit one step per full ten counts from 30 on, each step raising one star by a grade
  // from left to right. A count of 80 is six steps: five bring every star to 1, the sixth lifts
  // the first star to 2. At 320 all five have reached grade 6, and higher counts change nothing; a
  // negative count lights none.
  const Case cases[] = {
      {29, {0, 0, 0, 0, 0}},  {30, {1, 0, 0, 0, 0}},   {70, {1, 1, 1, 1, 1}},
      {80, {2, 1, 1, 1, 1}},  {120, {2, 2, 2, 2, 2}},  {320, {6, 6, 6, 6, 6}},
      {321, {6, 6, 6, 6, 6}}, {1000, {6, 6, 6, 6, 6}}, {-5, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(SyougouManager::StarIndex(c.count, i), c.sprites[i]) << c.count << " @" << i;
    }
  }
}

TEST(SyougouStarsTest, TiersOfTheAchievementCount) {
  // Pairs on both sides of each threshold: tiers begin at 5, 7, 10 and 15.
  const std::pair<std::int32_t, int> cases[] = {{4, 0}, {5, 1},  {6, 1},  {7, 2},
                                                {9, 2}, {10, 3}, {14, 3}, {15, 4}};
  for (const auto& [count, tier] : cases) EXPECT_EQ(SyougouBase::IndexOf(count), tier) << count;
}

TEST(SyougouStarsTest, ColourTableParsesOrIsRejectedWhole) {
  ScriptableSyougou table;
  ASSERT_TRUE(table.Parse(
      R"({"lstInfo":[{"id":7,"colText":[1,0,0,1],"colShadow":[0,0,1,0.5]},
                     {"id":7,"colText":[0,1,0,1],"colShadow":[0,0,0,1]}]})"));
  ASSERT_NE(table.Find(7), nullptr);
  EXPECT_EQ(table.Find(7)->colText.r, 1.0f);  // the first entry wins
  EXPECT_EQ(table.Find(8), nullptr);
  // The same table is reused, still holding two entries from the good parse, so the first
  // rejection also shows that a failed Parse drops old entries. Among the rows, 9999999999 does
  // not fit a 32-bit id, 1e999 is beyond a double, and 1e300 fits a double but not a float
  // channel.
  for (const char* bad :
       {"", "[]", R"({"lstInfo":{}})", R"({"lstInfo":[{"id":"7"}]})",
        R"({"lstInfo":[{"id":1,"colText":[1,1],"colShadow":[1,1,1,1]}]})",
        R"({"lstInfo":[{"id":9999999999,"colText":[1,1,1,1],"colShadow":[1,1,1,1]}]})",
        R"({"lstInfo":[{"id":1,"colText":[1,1,1e999,1],"colShadow":[1,1,1,1]}]})",
        R"({"lstInfo":[{"id":1,"colText":[1,1,1,1],"colShadow":[1e300,1,1,1]}]})"}) {
    EXPECT_FALSE(table.Parse(bad)) << bad;
    EXPECT_TRUE(table.lstInfo.empty()) << bad;
  }
}

class SyougouBadgeTest : public testing::UiFixture {
 protected:
  SyougouBadgeTest() {
    // The template must be registered before Instantiate can build the badge below.
    RegisterTitleScreens();
    auto titles = std::make_shared<app::mstSyogoList>();
    // Titles 1 and 5 share type 30, but only title 1's background has a colour entry in
    // TableArrives. Titles 2, 3 and 4 share type 1 and differ in background, which is what picks
    // the number panel.
    titles->ParseJSON(boost::json::parse(R"([
      {"syogoId":1,"syogoName":"Stars","syogoType":30,"eventNumber":0,"bgId":20012},
      {"syogoId":2,"syogoName":"GP","syogoType":1,"eventNumber":12,"bgId":30013},
      {"syogoId":3,"syogoName":"Event","syogoType":1,"eventNumber":5,"bgId":20013},
      {"syogoId":4,"syogoName":"Plain","syogoType":1,"eventNumber":5,"bgId":99},
      {"syogoId":5,"syogoName":"Uncoloured","syogoType":30,"eventNumber":5,"bgId":30012}])"));
    app::MasterData::Instance().mstSyogoList = titles;
    app::GameData::Instance().enableDownloadBundle = true;
    manager = engine.CreateObject("SyougouManager")->AddComponent<SyougouManager>();
    // Names that carry their index let a test read the chosen star grade straight from the sprite.
    for (int i = 0; i < 7; ++i) manager->spStars[i] = "star" + std::to_string(i);
    badge = engine::TemplateRegistry::Instantiate<SyougouUI>("SyougouUI", canvas_object);
  }
  ~SyougouBadgeTest() override {
    app::MasterData::Instance().mstSyogoList.reset();
    app::GameData::Instance().enableDownloadBundle = true;
  }

  // The colour table as if it had come from the bundle.
  void TableArrives() {
    auto table = std::make_shared<ScriptableSyougou>();
    ASSERT_TRUE(table->Parse(
        R"({"lstInfo":[{"id":20012,"colText":[1,0,0,1],"colShadow":[0,0,1,1]},
                       {"id":30013,"colText":[0,1,0,1],"colShadow":[0,0,0,1]},
                       {"id":20013,"colText":[0,0,1,1],"colShadow":[0,0,0,1]},
                       {"id":99,"colText":[1,1,0,1],"colShadow":[0,0,0,1]}]})"));
    // Marks the table as asked for, the state the manager is in once a request has been made.
    manager->isScriptableLoaded = true;
    manager->scriptable = table;
  }
  // A missing object counts as not shown, so callers need no null check.
  static bool Shown(const engine::WeakRef<engine::GameObject>& o) {
    return o.Get() && o.Get()->ActiveSelf();
  }
  bool PanelShown(const std::optional<SyougouUI::EventNumber>& p) const {
    return p && Shown(p->goPanel);
  }

  SyougouManager* manager = nullptr;
  SyougouUI* badge = nullptr;
};

TEST_F(SyougouBadgeTest, StarTitleShowsStarsAndNoNumberPanel) {
  TableArrives();
  badge->SetData(1, 80);
  engine.Step(kFrame);
  ASSERT_TRUE(badge->isSet);
  EXPECT_EQ(badge->txtSyougou.Get()->GetText(), "Stars");
  EXPECT_EQ(badge->txtSyougou.Get()->GetColor().r, 1.0f);
  EXPECT_TRUE(Shown(badge->goStars));
  std::vector<std::string> stars;
  for (const auto& star : badge->paradiseStars) stars.push_back(star.Get()->Sprite());
  // 80 counts make six steps, hence one star of grade 2 and four of grade 1.
  EXPECT_EQ(stars, (std::vector<std::string>{"star2", "star1", "star1", "star1", "star1"}));
  EXPECT_FALSE(PanelShown(badge->eventNumber));
  EXPECT_FALSE(PanelShown(badge->eventGPNumber));
}

TEST_F(SyougouBadgeTest, BackgroundSelectsTheNumberPanel) {
  TableArrives();
  struct Case {
    std::int32_t title;
    bool event, gp;
  };
  // One badge runs through all cases, so each draw must also hide what the last one showed: title
  // 3 follows title 2 and has to turn the GP panel off. Title 4 has an event number too, yet its
  // background 99 calls for no panel.
  for (const Case& c :
       {Case{2, false, true}, Case{3, true, false}, Case{4, false, false}, Case{5, false, false}}) {
    badge->SetData(c.title, 0);
    engine.Step(kFrame);
    ASSERT_TRUE(badge->isSet) << c.title;
    EXPECT_EQ(PanelShown(badge->eventNumber), c.event) << c.title;
    EXPECT_EQ(PanelShown(badge->eventGPNumber), c.gp) << c.title;
    EXPECT_FALSE(Shown(badge->goStars)) << c.title;  // title 5 has no colour entry
  }
  badge->SetData(2, 0);
  engine.Step(kFrame);
  EXPECT_EQ(badge->eventGPNumber->imgNumber.Get()->value(), 12);
  EXPECT_EQ(badge->eventGPNumber->imgNumberShadow.Get()->value(), 12);
  EXPECT_EQ(badge->eventGPNumber->imgNumberShadow.Get()->color.g, 1.0f);
}

TEST_F(SyougouBadgeTest, WaitsForTheTableAndDrawsOnlyTheLastData) {
  badge->SetData(1, 30);
  // Replaces title 1 before any frame has run; only title 4 may appear once the table is there.
  badge->SetData(4, 0);
  engine.Step(kFrame);
  EXPECT_TRUE(manager->isScriptableLoaded);  // asked for, never arrives here
  EXPECT_FALSE(badge->isSet);
  TableArrives();
  engine.Step(kFrame);
  ASSERT_TRUE(badge->isSet);
  EXPECT_EQ(badge->txtSyougou.Get()->GetText(), "Plain");
  // Overwrites the label by hand, so a second draw would show itself by putting "Plain" back.
  badge->txtSyougou.Get()->SetText("drawn once");
  engine.Step(kFrame);
  EXPECT_EQ(badge->txtSyougou.Get()->GetText(), "drawn once");
}

TEST_F(SyougouBadgeTest, UnknownTitleDrawsNothing) {
  TableArrives();
  badge->SetData(4, 0);
  engine.Step(kFrame);
  // Neither id has a record: 0 stands for no title and 77 is not in the list. The badge goes back
  // to unset, but the earlier drawing stays on screen.
  badge->SetData(0, 0);
  badge->SetData(77, 0);
  engine.Step(kFrame);
  EXPECT_FALSE(badge->isSet);
  EXPECT_EQ(badge->txtSyougou.Get()->GetText(), "Plain");
}

TEST_F(SyougouBadgeTest, WithoutATitleShowsNoPlate) {
  TableArrives();
  badge->SetData(0, 0);
  engine.Step(kFrame);
  ASSERT_NE(badge->imgSyougouBg.Get(), nullptr);
  // The template builds the background and the text hidden, and with no title nothing turns them
  // on.
  EXPECT_FALSE(badge->imgSyougouBg.Get()->Owner().ActiveSelf());
  EXPECT_FALSE(Shown(badge->goSyougouText));
}

TEST_F(SyougouBadgeTest, WithoutDownloadsDrawsTextAtOnceWithoutColours) {
  app::GameData::Instance().enableDownloadBundle = false;
  badge->imgSyougouBg.Get()->Owner().SetActive(false);
  TableArrives();
  badge->SetData(1, 100);
  // No frame is stepped here: with downloads off, SetData itself draws.
  EXPECT_TRUE(badge->isSet);
  EXPECT_EQ(badge->txtSyougou.Get()->GetText(), "Stars");
  // The table is present and its entry for this background has green 0, so a green of 1 shows that
  // the entry was not applied.
  EXPECT_EQ(badge->txtSyougou.Get()->GetColor().g, 1.0f);  // laid-out white
  EXPECT_FALSE(Shown(badge->goStars));
  EXPECT_TRUE(badge->imgSyougouBg.Get()->Owner().ActiveSelf());
  EXPECT_TRUE(Shown(badge->goSyougouText));
}

TEST_F(SyougouBadgeTest, ShortStarRowTakesOnlyItsPositions) {
  std::vector<std::string> two(2);
  // Five positions would be lit at 320, but the span has room for two and nothing may be written
  // past it.
  manager->GetStars(320, two);
  EXPECT_EQ(two, (std::vector<std::string>{"star6", "star6"}));
}

}  // namespace
}  // namespace dobon::items

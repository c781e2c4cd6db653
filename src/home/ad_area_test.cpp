// The banner carousels: their guards, their movement and their pictures.
#include "home/ad_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/game_data.h"
#include "home/home_menu_screens.h"
#include "home/terms_support_news_test_fixture.h"
#include "testing/bundle_fixture.h"

namespace dobon::home {
namespace {

// Checks both helpers against the same offsets. At -150, PageAt truncates to -1 and adds 3 to give
// 2, while Wrap adds the span of 300 to give 150.
TEST(AdAreaGuards, PagesAndOffsetsStayInRange) {
  struct Case {
    float offset;
    float width;
    std::size_t n;
    int page;
    float wrapped;
  };
  const Case cases[] = {
      {0.0f, 100.0f, 0, 0, 0.0f},        // no banners: no division by zero
      {250.0f, 100.0f, 0, 0, 0.0f},
      {250.0f, 0.0f, 3, 0, 0.0f},        // no width
      {-50.0f, 100.0f, 3, 0, 250.0f},    // dragged left of the first page
      {-150.0f, 100.0f, 3, 2, 150.0f},
      {300.0f, 100.0f, 3, 0, 0.0f},      // past the last page: the first again
      {299.0f, 100.0f, 3, 2, 299.0f},
      {NAN, 100.0f, 3, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.n));
    const int page = AdAreaBase::PageAt(c.offset, c.width, c.n);
    EXPECT_EQ(page, c.page);
    EXPECT_GE(page, 0);
    // Without pages the result is still 0, which is not below n, so the upper bound is checked
    // only when there are some.
    if (c.n > 0) {
      EXPECT_LT(page, static_cast<int>(c.n));
    }
    EXPECT_FLOAT_EQ(AdAreaBase::Wrap(c.offset, c.width, c.n), c.wrapped);
  }
}

// Puts a carousel on a home page and gives the shared GameData an empty player record, from which
// AdArea::Show reads its banners.
class AdAreaTest : public ServiceScreenTest {
 protected:
  AdAreaTest() {
    RegisterHomeMenuScreens();
    page = engine.CreateObject("Home", canvas_object);
    area = AdArea::AddTo(*page);
    app::GameData::Instance()._userData = std::make_shared<app::userData>();
  }
  // GameData outlives the fixture, so the record is dropped to keep its banners out of later
  // tests.
  ~AdAreaTest() override { app::GameData::Instance()._userData.reset(); }
  // Call before Show, which reads the list stored here. A given url gets the banner's number as
  // its ending. A failed ASSERT leaves only this helper, not the calling test.
  void Banners(int count, const std::string& url = "") {
    auto list = std::make_shared<app::mstBannerList>();
    boost::json::array banners;
    for (int i = 1; i <= count; ++i) {
      banners.push_back({{"bannerId", i}, {"bannerType", 1},
                         {"bannerUrl", url.empty() ? "" : url + std::to_string(i)}, {"webUrl", ""}});
    }
    ASSERT_TRUE(list->ParseJSON(banners));
    app::GameData::Instance()._userData->mstBannerList = list;
  }
  engine::GameObject* page = nullptr;
  AdArea* area = nullptr;
};

TEST_F(AdAreaTest, NoBannersShowNothingAndATapDoesNothing) {
  Banners(0);
  area->Show(true);
  StepFrames(400);
  EXPECT_TRUE(area->adItems.empty());
  EXPECT_TRUE(area->dots.empty());
  EXPECT_EQ(area->offset, 0.0f);
  // OnTap returns on the empty display list, before it looks for the title scene.
  area->OnTap(0.0f);  // no banner to hand on
}

TEST_F(AdAreaTest, ThreeBannersAdvanceEveryFiveSecondsAndWrapToTheFirst) {
  Banners(3);
  area->Show(true);
  ASSERT_EQ(area->adItems.size(), 3u);
  ASSERT_EQ(area->dots.size(), 3u);
  // The last step goes from page 2 to a target of three widths, which must wrap to offset 0 and so
  // to page 0.
  for (int page : {1, 2, 0}) {
    StepSeconds(5.0);
    // The wait starts again as soon as the snap ends, so what is left of this time already counts
    // towards the next advance.
    StepSeconds(1.5);  // the snap
    SCOPED_TRACE(page);
    EXPECT_EQ(area->move, AdAreaBase::MOVE::AUTO);
    EXPECT_EQ(AdAreaBase::PageAt(area->offset, area->AD_WIDTH, 3), page);
    EXPECT_LT(area->offset, area->AD_WIDTH * 3);
  }
}

TEST_F(AdAreaTest, AQuickFlickGoesOnAndATapWhileMovingOpensNothing) {
  Banners(3);
  area->Show(true);
  StepFrames(1);
  area->OnBeginDrag(0.0f);
  area->OnDragingDelta(-10.0f);  // a quick flick to the left, released near the first page
  area->OnDragingDelta(-80.0f);
  // The speed goes from 0 to -5 and then to (-80 - 5) / 2 = -42.5, past the flick limit of 30.
  EXPECT_LT(area->dragSpeed, -AdAreaBase::kFlickSpeed);
  area->OnEndDrag(0.0f);
  EXPECT_EQ(area->move, AdAreaBase::MOVE::SNAPPING);
  // The offset is only 90 of 560, about 0.16 of a page, so a slow release would have gone back to
  // 0; the speed alone carries it to the next page.
  EXPECT_FLOAT_EQ(area->offsetSnap, area->AD_WIDTH);
  area->OnTap(0.0f);  // ignored while snapping
  StepSeconds(1.5);
  EXPECT_EQ(AdAreaBase::PageAt(area->offset, area->AD_WIDTH, 3), 1);
}

TEST_F(AdAreaTest, APictureThatFailedIsFetchedAgainWhenTheCarouselShowsAgain) {
  Banners(1, "https://content.example.invalid/banner");
  const std::string url = "https://content.example.invalid/banner1";
  backend->Script(url, testing::FakeWebBackend::Status(500));
  area->Show(true);
  StepFrames(5);
  // This is the cell's own flag. It stays false after the failure, and that makes the next Show
  // ask for the picture again.
  ASSERT_FALSE(area->adItems[0].Get()->isSet);
  area->Show(false);
  backend->Script(url, testing::FakeWebBackend::Ok(testing::TinyPng()));
  area->Show(true);
  StepFrames(5);
  EXPECT_TRUE(area->adItems[0].Get()->isSet);
  // One request per Show: the failed one is not repeated until the carousel is shown again, and
  // the cell itself is kept.
  EXPECT_EQ(SentTo("banner1").size(), 2u);
}

TEST_F(AdAreaTest, TheModeChoiceCarouselFetchesOnWhenItsPopupIsOnTopAgain) {
  engine::GameObject* popup = engine.CreateObject("ModeSelect", canvas_object);
  auto* modeArea = ModeSelectAdArea::Build<ModeSelectAdArea>(*popup, "modeSelectAdArea",
                                                             {560.0f, 80.0f}, {});
  // A null list leaves the carousel without cells, so the later Show with a real list can still
  // fill it.
  modeArea->Show(true, nullptr);  // an answer without banners
  EXPECT_TRUE(modeArea->adItems.empty());

  auto list = std::make_shared<app::mstBannerModeSelectList>();
  boost::json::array banners;
  for (int i = 1; i <= 2; ++i) {
    const std::string url = "https://content.example.invalid/mode" + std::to_string(i);
    banners.push_back({{"bannerId", i}, {"bannerType", 1}, {"bannerUrl", url}, {"webUrl", ""},
                       {"title", "t"}, {"body", ""}, {"imageUrl", ""}, {"dispDt", ""}});
    backend->Script(url, testing::FakeWebBackend::Ok(testing::TinyPng()));
  }
  ASSERT_TRUE(list->ParseJSON(banners));
  modeArea->Show(true, list.get());
  ASSERT_EQ(modeArea->adItems.size(), 2u);
  // No frame has passed since Show, so the first picture is still pending and the run has not
  // reached the second cell.
  popup->SetActive(false);  // a later popup covers the mode choice before any picture came
  StepFrames(5);
  EXPECT_FALSE(modeArea->adItems[1].Get()->isSet);
  // Activating the popup calls OnEnable, which starts a new run over the cells whose isSet is
  // still false; Show is not called again.
  popup->SetActive(true);
  StepFrames(10);
  EXPECT_TRUE(modeArea->adItems[0].Get()->isSet);
  EXPECT_TRUE(modeArea->adItems[1].Get()->isSet);
  // The stopped run never got as far as this picture, so only the run after reopening asks for it.
  EXPECT_EQ(SentTo("mode2").size(), 1u);

  // Filled once for the popup's life: a later answer keeps the pages and their pictures.
  modeArea->Show(true, nullptr);
  // Show fills only an empty carousel, so the null list here does not clear the two cells.
  ASSERT_EQ(modeArea->adItems.size(), 2u);
  EXPECT_TRUE(modeArea->adItems[0].Get()->isSet);
}

}  // namespace
}  // namespace dobon::home

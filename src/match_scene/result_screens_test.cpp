// The windows of the result screens on their own.
#include <gtest/gtest.h>

#include "engine/template_registry.h"
#include "engine/text.h"
#include "match_scene/match_scene_test_fixture.h"
#include "match_scene/result2.h"

namespace dobon::match_scene {
namespace {

using ResultScreensTest = MatchSceneTest;

TEST_F(ResultScreensTest, TheDetailWindowShowsEachFactorOrADashWhenItGivesNothing) {
  auto* detail = engine::TemplateRegistry::Instantiate<Result2_Detail>(Result2_Detail::kTemplate);
  ASSERT_NE(detail, nullptr);
  detail->Show(12345, 1, 2, 0, 1.5f, 1.0f);
  EXPECT_EQ(detail->kihon.value->GetText(), "12,345");
  EXPECT_EQ(detail->ikusei_ticket.value->GetText(), "- 倍");
  EXPECT_EQ(detail->bonus_honnin.value->GetText(), "2 倍");
  EXPECT_EQ(detail->bonus_time.value->GetText(), "- 倍");
  EXPECT_EQ(detail->bonus_rank.value->GetText(), "1.5 倍");
  EXPECT_EQ(detail->bonus_campaign.value->GetText(), "- 倍");
  EXPECT_EQ(Result2_Detail::Factor(1.25f), "1.25");
  EXPECT_EQ(Result2_Detail::Factor(2.0f), "2");
  EXPECT_EQ(Result2_Detail::Grouped(-1000), "-1,000");
  EXPECT_EQ(Result2_Detail::Grouped(999), "999");
}

}  // namespace
}  // namespace dobon::match_scene

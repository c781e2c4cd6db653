/*
 * Opens the replay scene with two made-up members and checks its cut-ins, guide pictures and
 * introductions. The fixture's stored bundles stand behind the loads, and Held tells whether each
 * bundle is in use or was given back. Loading, showing and hiding run over several frames, so the
 * tests call a handler, step frames or seconds, and then look at the scene.
 */
#include "tools/card_checker/checker_dobon_scene.h"

#include <gtest/gtest.h>

#include "tools/card_checker/card_checker.h"
#include "tools/card_checker/checker_test_fixture.h"

namespace dobon::checker {
namespace {

using testing::BundleAsset;
using testing::TinyPng;

class CheckerDobonSceneTest : public CheckerTestFixture {
 protected:
  void SetUp() override {
    AddMember(1, "Aoi", 1);
    AddMember(2, "Rin", 0);  // no team picture for team type 0
    for (std::int32_t id : {1, 2}) {
      const std::string m = std::to_string(id);
      // The bundle and asset names must match those the scene builds from the member id, and they
      // must be stored before Open, because Start loads the first member at once.
      Store("fxmember" + m, testing::MakeBundle({{"cutin_dobon_" + m, "sprite", TinyPng(), ""}}));
      Store("guidemember" + m, testing::MakeBundle({{"guide_A_" + m, "sprite", TinyPng(), ""},
                                                    {"guide_B_" + m, "sprite", TinyPng(), ""}}));
      // Holds voice 53, the number in kHonninVoice, and the entrance, effect and name pictures.
      Store("fxhonnin" + m, VoiceBundle(id, {53},
                                        {{"fx_honnin_member_" + m, "sprite", TinyPng(), ""},
                                         {"fx_honnin_member_ef_" + m, "sprite", TinyPng(), ""},
                                         {"fx_honnin_tx_" + m, "sprite", TinyPng(), ""}}));
    }
    Open(kReplayScene);
    StepFrames(5);
    scene = Find<CheckerDobonScene>();
    // A fatal check, since the next lines read through the pointer.
    ASSERT_NE(scene, nullptr);
    navigator = scene->navigationView.Get();
    intro = scene->fxHonnin.Get();
    ASSERT_NE(navigator, nullptr);
    ASSERT_NE(intro, nullptr);
  }
  std::string Caption() const { return navigator->text_guide.Get()->GetText(); }
  std::string Guide() const { return navigator->image_guide.Get()->Sprite(); }
  bool Shown(match_scene::FxCutinItem* cutin) const { return cutin->Owner().ActiveSelf(); }
  // Steps until the introduction view shows; false after ten seconds.
  bool UntilShown() {
    // 600 frames for ten seconds is 60 frames a second.
    for (int i = 0; i < 600 && !intro->IsShowing(); ++i) StepFrames(1);
    return intro->IsShowing();
  }

  CheckerDobonScene* scene = nullptr;
  CheckerNavigationView* navigator = nullptr;
  CheckerFxIntroHonnin* intro = nullptr;
};

TEST_F(CheckerDobonSceneTest, EachReplayPlaysItsCutInAndSetsTheGuideByParity) {
  // Start has already chosen member 1 and guide 0; the caption shows the slot plus one.
  EXPECT_EQ(Caption(), "【ガイド画像No 1】");
  EXPECT_EQ(Guide(), navigator->guideSprites[0]);
  // Without this, the comparison above would also pass with two empty names.
  EXPECT_FALSE(Guide().empty());
  EXPECT_EQ(Held("guidemember1"), 1);

  // The nearest values on both sides of the valid range 0 to 7.
  for (int type : {8, -1}) {
    scene->OnFxDebug(type);
    EXPECT_FALSE(scene->IsReplaying()) << type;
  }
  match_scene::FxView& fx = *scene->fxView.Get();
  scene->OnFxDebug(0);  // draw 2 of spades, guide 61: "B"
  EXPECT_TRUE(scene->IsReplaying());
  EXPECT_TRUE(Shown(fx.cutinSuit[match_scene::FxView::DRAW2][0]));
  EXPECT_EQ(Caption(), "【ガイド画像No 2】");
  EXPECT_EQ(Guide(), navigator->guideSprites[1]);
  // Started while the first replay is still running, so this also covers one replay replacing
  // another. 62 % 2 is 0, which the caption shows as No 1.
  scene->OnFxDebug(1);  // draw 3 of hearts, guide 62: "A"
  EXPECT_TRUE(Shown(fx.cutinSuit[match_scene::FxView::DRAW3][1]));
  EXPECT_EQ(Caption(), "【ガイド画像No 1】");
  StepSeconds(1.1);
  EXPECT_FALSE(scene->IsReplaying());

  scene->OnFxDebug(5);
  EXPECT_TRUE(Shown(fx.cutinDobon));
  scene->OnFxDebug(6);
  EXPECT_TRUE(Shown(fx.cutinDobonReturn));
  // Type 6 sets guide 69, and 69 % 2 is 1, shown as No 2.
  EXPECT_EQ(Caption(), "【ガイド画像No 2】");
  // From slot 1 the next number is 2, which wraps to slot 0.
  navigator->OnNextGuide();
  EXPECT_EQ(Caption(), "【ガイド画像No 1】");
  navigator->OnNextGuide();
  EXPECT_EQ(Caption(), "【ガイド画像No 2】");

  scene->OnListMemberChange(true);
  StepFrames(5);
  EXPECT_LE(Held("guidemember1"), 0) << "the guide bundle of the member before went back";
  EXPECT_EQ(Held("guidemember2"), 1);
  // Leaving destroys the navigator, which must unload the bundle it holds.
  LeaveScene();
  EXPECT_LE(Held("guidemember2"), 0);
}

TEST_F(CheckerDobonSceneTest, TheIntroductionShowsItsPicturesWithTheVoiceAndHidesAfterFiveSeconds) {
  scene->ShowHonnin(1);
  ASSERT_TRUE(UntilShown());
  EXPECT_TRUE(intro->member.Get()->Owner().ActiveSelf());
  EXPECT_TRUE(intro->member_name.Get()->Owner().ActiveSelf());
  EXPECT_EQ(intro->team.Get()->Sprite(), intro->spr_team[0]);
  EXPECT_EQ(Held("fxhonnin1"), 1);
  StepSeconds(0.2);
  EXPECT_GE(PlayingCount(), 1u) << "the voice follows the view by 0.1 s";
  // Together with the 0.2 s above, this passes the view's 5 s.
  StepSeconds(5.0);
  EXPECT_FALSE(intro->IsShowing());
  EXPECT_LE(Held("fxhonnin1"), 0) << "hiding gives the bundle back";

  scene->ShowHonnin(2);  // team type 0
  ASSERT_TRUE(UntilShown());
  // The warning colour has no green, while an untinted white picture would have 1.
  EXPECT_EQ(intro->team.Get()->GetColor().g, 0.0f) << "tinted red";
  intro->OnStopHonnin();
  EXPECT_FALSE(intro->IsShowing());
  EXPECT_LE(Held("fxhonnin2"), 0);
}

// A second introduction started while the first still loads or shows ends the first: its
// bundle goes back, and its hide does not cut the new showing short.
TEST_F(CheckerDobonSceneTest, OneIntroductionAtATime) {
  scene->ShowHonnin(1);
  // No frame is stepped after the first call, so the second one replaces an introduction that has
  // not been shown.
  scene->ShowHonnin(2);
  ASSERT_TRUE(UntilShown());
  StepFrames(3);
  EXPECT_LE(Held("fxhonnin1"), 0);
  EXPECT_EQ(Held("fxhonnin2"), 1);

  // Stops about a second before the second introduction would hide itself.
  StepSeconds(4.0);
  scene->ShowHonnin(1);
  // Checked without a step between, because ShowHonnin hides the old showing, and so unloads its
  // data, within the call.
  EXPECT_LE(Held("fxhonnin2"), 0) << "the showing before gave its bundle back at once";
  ASSERT_TRUE(UntilShown());
  // The old timer had about 1 s left; the wait before showing and this 1.5 s go past it, so a
  // timer still running would have hidden the view.
  StepSeconds(1.5);  // past the first showing's five seconds
  EXPECT_TRUE(intro->IsShowing());
  EXPECT_EQ(Held("fxhonnin1"), 1);

  // Leaves while the introduction is still showing, so its bundle has to go back without the timed
  // hide.
  LeaveScene();
  EXPECT_LE(Held("fxhonnin1"), 0) << "nothing is left loaded after leaving";
  EXPECT_LE(Held("guidemember1"), 0);
}

}  // namespace
}  // namespace dobon::checker

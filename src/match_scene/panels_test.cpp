// The player panels, the turn marker and the cut-ins as the match scene drives them.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "engine/animator.h"
#include "engine/asset_bundle.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/transform.h"
#include "items/title_badge.h"
#include "items/title_choice_screens.h"
#include "match_scene/fx_view.h"
#include "match_scene/match_scene_test_fixture.h"
#include "match_scene/member_info_view.h"
#include "ui/common_card_base.h"

namespace dobon::match_scene {
namespace {

using match::Game;

// Starts a single-play match for each test. The local player is in seat 0, so a match seat is also
// the index into panels->members.
class PanelsTest : public MatchSceneTest {
 protected:
  void SetUp() override {
    scene = StartSingle(Deal(12));
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->memberInfoView, nullptr);
    panels = scene->memberInfoView;
  }
  // Folds the angle into -180 to 180, so that a stick turned by -18 and read as 342 compares as
  // -18. It is read from the stick's parent, the object that the fan turns.
  static float Angle(FxCyalume* stick) {
    const float z = stick->Owner().Parent()->GetTransform().LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }
  DobonScene* scene = nullptr;
  MemberInfoView* panels = nullptr;
};

TEST_F(PanelsTest, PanelsShowTheFavouriteCardAndTitleBadgeOfTheirSeatAndHideThemWithout) {
  // The badge is made from a registered template, so this has to come before Init.
  items::RegisterTitleScreens();
  app::GameData& data = app::GameData::Instance();
  app::MasterData& master = app::MasterData::Instance();
  // Puts back the tables and the download switch however the test ends.
  struct Restore {
    app::GameData& data;
    app::MasterData& master;
    // These members are copied when restore is built, before the changes below. The shared
    // pointers also keep the old tables alive until they are put back.
    bool downloads = data.enableDownloadBundle;
    std::shared_ptr<app::mstIdolCardList> cards = master.mstIdolCardList;
    std::shared_ptr<app::mstSyogoList> titles = master.mstSyogoList;
    ~Restore() {
      data.enableDownloadBundle = downloads;
      master.mstIdolCardList = cards;
      master.mstSyogoList = titles;
    }
  } restore{data, master};
  data.enableDownloadBundle = false;  // the badge is drawn at once
  master.mstIdolCardList = std::make_shared<app::mstIdolCardList>();
  master.mstIdolCardList->ParseJSON(boost::json::parse(
      R"([{"cardId":11,"memberId":1,"rarityType":1,"maxLevel":99}])"));
  master.mstSyogoList = std::make_shared<app::mstSyogoList>();
  master.mstSyogoList->ParseJSON(boost::json::parse(
      R"([{"syogoId":3,"syogoName":"Champion","syogoType":1,"eventNumber":0,"bgId":99}])"));

  Game& game = Game::Instance();
  // Seat 1 gets ids that the small tables contain, seat 2 a card id they lack and no title.
  game.players[1].oshiCardId = 11;
  game.players[1].syogoId = 3;
  game.players[1].syogoCnt = 8;
  game.players[2].oshiCardId = 99;  // not in the card table
  game.players[2].syogoId = 0;
  // SetUp has already filled the panels from the old player data, so they must be initialised
  // again to pick up the new ids.
  panels->Init(game.shutampList);

  MemberInfoViewItem* titled = panels->members[1];
  ASSERT_NE(titled->instance_card, nullptr);
  EXPECT_TRUE(titled->node_card->ActiveSelf());
  ASSERT_NE(titled->instance_card->mst(), nullptr);
  EXPECT_EQ(titled->instance_card->mst()->cardId, 11);
  auto* badge = dynamic_cast<items::SyougouUI*>(titled->instance_syogo);
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(titled->node_syogo->ActiveSelf());
  EXPECT_TRUE(badge->Owner().ActiveInHierarchy());
  ASSERT_NE(badge->mst, nullptr);
  EXPECT_EQ(badge->mst->syogoId, 3);
  EXPECT_EQ(badge->achieveCnt, 8);
  EXPECT_EQ(badge->txtSyougou.Get()->GetText(), "Champion");

  MemberInfoViewItem* plain = panels->members[2];
  EXPECT_FALSE(plain->node_card->ActiveSelf()) << "a card the table does not know";
  EXPECT_EQ(plain->instance_syogo, nullptr) << "no title, no badge";
  EXPECT_FALSE(plain->node_syogo->ActiveSelf());

  // Shown again for a seat that has lost both: the badge stays made but is hidden.
  game.players[1].oshiCardId = 0;
  game.players[1].syogoId = 0;
  panels->Init(game.shutampList);
  EXPECT_FALSE(titled->node_card->ActiveSelf());
  // The same pointer as before: Init reuses the badge it made earlier instead of creating another.
  EXPECT_EQ(titled->instance_syogo, badge);
  EXPECT_FALSE(badge->Owner().ActiveSelf());
  EXPECT_FALSE(titled->node_syogo->ActiveSelf());
}

TEST_F(PanelsTest, GlowSticksFanOutByTheirCountAndAShakeOfMoreThanFiveShowsFive) {
  struct Case {
    std::vector<int32_t> ids;
    std::vector<float> angles;  // of the sticks shown, in slot order
  };
  // The fan is centred on -36 with 18 degrees between sticks, so n sticks start at -36 + 9 * (n -
  // 1): one at -36, three at -18, five at 0. Six ids give the same fan as five, and the sixth is
  // left out.
  const Case cases[] = {
      {{501, 502, 503}, {-18, -36, -54}},
      {{505}, {-36}},
      {{501, 502, 503, 504, 505, 506}, {0, -18, -36, -54, -72}},
  };
  // Seat 2 is screen seat 2 with the local player in seat 0.
  MemberInfoViewItem* panel = panels->members[2];
  // The cases share one panel, so going from three sticks to one also proves that leftover sticks
  // are hidden.
  for (const Case& c : cases) {
    scene->ShakeCyalume(2, &c.ids);
    for (std::size_t k = 0; k < panel->fx_cyalumes.size(); ++k) {
      FxCyalume* stick = panel->fx_cyalumes[k];
      const bool shown = k < c.angles.size();
      EXPECT_EQ(stick->Owner().ActiveSelf(), shown) << c.ids.size() << " ids, slot " << k;
      if (!shown) continue;
      EXPECT_EQ(stick->cyalumeId, c.ids[k]);
      EXPECT_NEAR(Angle(stick), c.angles[k], 0.01f) << c.ids.size() << " ids, slot " << k;
    }
  }
}

// Ids keep their slots: 999 and 0 leave slots 0 and 1 hidden, and 510 still appears in slot 2,
// tinted with colors[9].
TEST_F(PanelsTest, GlowStickIdsWithoutAColourAreHiddenAndNotShaken) {
  MemberInfoViewItem* panel = panels->members[1];
  const std::vector<int32_t> ids = {999, 0, 510};
  scene->ShakeCyalume(1, &ids);
  EXPECT_FALSE(panel->fx_cyalumes[0]->Owner().ActiveSelf());
  EXPECT_FALSE(panel->fx_cyalumes[1]->Owner().ActiveSelf());
  EXPECT_EQ(panel->fx_cyalumes[1]->shakes, 0);
  ASSERT_TRUE(panel->fx_cyalumes[2]->Owner().ActiveSelf());
  const engine::Color tint = panel->fx_cyalumes[2]->Objects[0]->GetColor();
  const engine::Color last = panel->fx_cyalumes[2]->colors[9];
  EXPECT_FLOAT_EQ(tint.r, last.r);
  EXPECT_FLOAT_EQ(tint.b, last.b);
}

TEST_F(PanelsTest, AStampShowsForTwoSecondsFromItsLatestArrivalAndUnknownStampsShowNothing) {
  auto sprite = [](const char* name) {
    return std::make_shared<engine::Asset>(name, engine::AssetType::kSprite, "", std::nullopt);
  };
  // Stamp 9 belongs to the match but has no picture, which is a different case from 42 and -1,
  // which are not in the list.
  panels->shutampList = {
      {7, sprite("stamp7"), true}, {8, sprite("stamp8"), true}, {9, nullptr, false}};
  MemberInfoViewItem* panel = panels->members[3];
  engine::GameObject& balloon = panel->instance_shutamp->Owner();

  scene->ShowShutamp(3, 7);
  EXPECT_TRUE(balloon.ActiveSelf());
  StepSeconds(1.5, kStep);
  scene->ShowShutamp(3, 8);
  EXPECT_EQ(panel->instance_shutamp->shutampIcon->Sprite(), "stamp8");
  // Now 3.3 s after the first stamp and 1.8 s after the second. A timer still running from the
  // first would have closed the balloon at 2 s; the next 0.3 s pass the second stamp's own limit
  // at 3.5 s.
  StepSeconds(1.8, kStep);
  EXPECT_TRUE(balloon.ActiveSelf()) << "the second stamp has its own two seconds";
  StepSeconds(0.3, kStep);
  EXPECT_FALSE(balloon.ActiveSelf());

  // Not in the match's stamps, or its picture never came: nothing.
  for (int32_t id : {9, 42, -1}) {
    scene->ShowShutamp(3, id);
    EXPECT_FALSE(balloon.ActiveSelf()) << id;
  }
  // Stamps switched off by the player: nothing either.
  Game::Instance().showShutamp = false;
  // Stamp 7 was shown at the start of this test, so just the switch can be what stops it now.
  scene->ShowShutamp(3, 7);
  EXPECT_FALSE(balloon.ActiveSelf());
}

TEST_F(PanelsTest, TheTurnMarkerGlidesBetweenSeatsAndIsPlacedAtOnceWithoutGliding) {
  MovableFxTurn* marker = panels->movableFxTurn;
  // SetTeban puts the marker in place at once, which gives the glide below a fixed starting point.
  panels->SetTeban(1);
  EXPECT_TRUE(marker->Owner().ActiveSelf());
  EXPECT_EQ(marker->moveTo, 1);
  EXPECT_FALSE(marker->moving);
  EXPECT_FALSE(marker->doAnime) << "placed without its entry animation";
  const engine::Vec3 from = marker->GetTransform().Position();

  panels->RefreshTeban(3, false);
  ASSERT_TRUE(marker->moving);
  // Three frames are short enough to catch the marker on its way, strictly between the two panels.
  StepFrames(3, kStep);
  const engine::Vec3 mid = marker->GetTransform().Position();
  const engine::Vec3 to = panels->members[3]->bg_normal->GetTransform().Position();
  EXPECT_GT(mid.x, from.x);
  EXPECT_LT(mid.x, to.x);
  EXPECT_FALSE(marker->simpleLook());
  StepSeconds(1.0, kStep);
  EXPECT_FALSE(marker->moving);
  // The glide ends at exactly 1, so the marker rests on the panel and not slightly before it.
  EXPECT_FLOAT_EQ(marker->lerp, 1.0f);
  EXPECT_NEAR(marker->GetTransform().Position().x, to.x, 1e-3);
  EXPECT_FALSE(marker->anim_normal->GetCurrentStateInfo().IsName("in"));

  // The local panel has a simple layout: with the details off the marker sits on it at once.
  Game::Instance().detailProfile = false;
  // The layout is chosen when the marker moves, so detailProfile has to be switched off before
  // this call.
  panels->RefreshTeban(0, true);
  StepFrames(1, kStep);
  EXPECT_TRUE(marker->simpleLook());
  EXPECT_FLOAT_EQ(marker->GetTransform().LocalScale().x, 1.0f);
  EXPECT_NEAR(marker->GetTransform().Position().y,
              panels->members[0]->bg_simple->GetTransform().Position().y + marker->offset_simple.y,
              1e-3);
  // A seat that is not one is ignored.
  panels->RefreshTeban(-1, false);
  // Still 0 from the call before, so the -1 changed nothing.
  EXPECT_EQ(marker->moveTo, 0);
}

TEST_F(PanelsTest, TheLocalPanelDarkensWhileADobonDecisionIsOpen) {
  auto* mine = static_cast<MemberInfoViewItem_Player*>(panels->members[0]);
  scene->ShowDobonButton();
  // The darkening needs a few frames to reach full strength, while the decision below clears it
  // within one frame.
  StepFrames(5, kStep);  // 1/6 s
  EXPECT_FLOAT_EQ(mine->ef_dobon_dark->GetColor().a, 1.0f);
  scene->OnSelectDobon(false);
  StepFrames(1, kStep);
  EXPECT_FLOAT_EQ(mine->ef_dobon_dark->GetColor().a, 0.0f);
}

TEST_F(PanelsTest, TheOneCardMarkerFollowsTheHandAndEffectsRestartOnTheirPanel) {
  match::Player& seat1 = Game::Instance().players[1];
  // The hand is changed directly in the match state, so the panel learns of it through
  // UpdateRemainingDeck.
  seat1.deck.clear();
  seat1.deck.push_back(105);
  panels->UpdateRemainingDeck();
  EXPECT_TRUE(panels->members[1]->instance_fx_pageone->ActiveSelf());
  EXPECT_FALSE(panels->members[2]->instance_fx_pageone->ActiveSelf());

  auto* other = static_cast<MemberInfoViewItem_Other*>(panels->members[1]);
  panels->ShowFxSkip(1, 4);
  // Suits count from 1 and the effects from 0, so suit 4 lights entry 3.
  EXPECT_TRUE(other->fx_special[MemberInfoViewItem_Other::SKIP][3]->ActiveSelf());
  panels->ShowFxWild(1, 5);  // no such suit
  // Checks the whole row, so an out-of-range suit that lit some neighbouring effect would be
  // noticed.
  for (engine::GameObject* fx : other->fx_special[MemberInfoViewItem_Other::WILD])
    EXPECT_FALSE(fx->ActiveSelf());
  panels->ShowPass(1);
  EXPECT_TRUE(other->instance_fx_pass->ActiveSelf());
  panels->ClearFx();
  EXPECT_FALSE(other->instance_fx_pass->ActiveSelf());
  EXPECT_FALSE(other->fx_special[MemberInfoViewItem_Other::SKIP][3]->ActiveSelf());
  // ClearFx hides the turn marker along with the panel effects, so the marker has to be set again
  // afterwards.
  EXPECT_FALSE(panels->movableFxTurn->Owner().ActiveSelf());
}

// The returned seconds tell the caller how long to wait, so a cut-in that shows nothing must
// return 0 or the match would pause for no visible reason.
TEST_F(PanelsTest, CutInsTakeTheirTimeOnlyWithAMemberPicture) {
  FxView* cutins = scene->fxView;
  ASSERT_NE(cutins, nullptr);
  // No guide member in this match: no picture, every cut-in takes 0 s and shows nothing.
  EXPECT_FLOAT_EQ(cutins->ShowCutinDobon(), 0.0f);
  EXPECT_FALSE(cutins->cutinDobon->Owner().ActiveSelf());

  // Set by hand, so the test does not depend on loading a member's picture bundle.
  cutins->spriteCutinMember = "fxmember3/cutin_dobon_3";
  EXPECT_FLOAT_EQ(cutins->ShowCutinDobon(), FxCutinItem::kDefaultWaitSec);
  EXPECT_TRUE(cutins->cutinDobon->Owner().ActiveSelf());
  EXPECT_EQ(cutins->cutinDobon->spriteMember->Sprite(), "fxmember3/cutin_dobon_3");
  // There is no suit 5, so even with a picture nothing is shown and no time is taken.
  EXPECT_FLOAT_EQ(cutins->ShowCutinWild(5), 0.0f);
  EXPECT_FLOAT_EQ(cutins->ShowCutinSkip(2), FxCutinItem::kDefaultWaitSec);
  // Suit 2 is entry 1 of the skip row.
  EXPECT_TRUE(cutins->cutinSuit[FxView::SKIP][1]->Owner().ActiveSelf());
  EXPECT_TRUE(cutins->cutinDobon->Owner().ActiveSelf()) << "the next cut-in hides none";

  // Another member: every cut-in is hidden at once.
  cutins->Init(5);
  EXPECT_FALSE(cutins->cutinDobon->Owner().ActiveSelf());
  EXPECT_FALSE(cutins->cutinSuit[FxView::SKIP][1]->Owner().ActiveSelf());
}

}  // namespace
}  // namespace dobon::match_scene

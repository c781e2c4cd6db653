// The introduction of the seats before the deal and the start roulette after it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/icon_manager.h"
#include "content/image_loder.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "items/title_badge.h"
#include "match/game.h"
#include "match_scene/introduction_view.h"
#include "match_scene/match_scene_test_fixture.h"
#include "match_scene/member_info_view.h"
#include "ui/common_card_base.h"
#include "ui/image_number.h"

namespace dobon::match_scene {
namespace {

using match::Game;

// Loads the real match scene and stops it at the introduction or the roulette. The waits run on
// the engine's clock and are bounded, so a view that never appears fails a check instead of
// hanging the test.
class IntroductionTest : public MatchSceneTest {
 protected:
  // The scene loaded on a seeded deal with these support powers (and the seats changed by
  // `seats`), run until the introduction shows.
  DobonScene& Loaded(std::vector<float> support, int first = 0,
                     const std::function<void(Game&)>& seats = {}) {
    Game& game = Game::Instance();
    EXPECT_TRUE(game.InitSinglePlay(Deal(17, 0, first)));
    // Seats are changed after InitSinglePlay has set up the match and before the scene loads, so
    // the plates are filled from the changed values.
    for (std::size_t s = 0; s < support.size(); ++s) game.players[s].issuiRyoku = support[s];
    if (seats) seats(game);
    engine.Scenes().Load("game");
    StepFrames(1, kStep);
    DobonScene* scene = DobonScene::Instance();
    EXPECT_NE(scene, nullptr);
    const double end = engine.GetClock().Time() + 10;
    while (!Shown(*scene) && engine.GetClock().Time() < end) StepFrames(1, kStep);
    EXPECT_TRUE(Shown(*scene));
    return *scene;
  }
  static bool Shown(DobonScene& scene) {
    // The introduction is held weakly: Get gives null both before it is made and after it is
    // destroyed, and either counts as not shown.
    IntroductionView* intro = scene.instanceIntroduction.Get();
    return intro && intro->isBusy;
  }
  // Steps until the start roulette is made, at most 20 s.
  GameStartView* Roulette(DobonScene& scene) {
    // Stays null if the time runs out, so callers assert on the result before using it.
    GameStartView* roulette = nullptr;
    const double end = engine.GetClock().Time() + 20;
    while (!roulette && engine.GetClock().Time() < end) {
      StepFrames(1, kStep);
      roulette = scene.popup_node->GetComponentInChildren<GameStartView>();
    }
    return roulette;
  }
  // Only valid while the introduction is alive; once it has finished, the reference no longer
  // leads to it.
  static IntroductionViewItem& Plate(DobonScene& scene, int i) {
    return *scene.instanceIntroduction.Get()->members[static_cast<std::size_t>(i)];
  }
};

TEST_F(IntroductionTest, WithoutSupportPowerTheIntroductionEndsAfterTwoPointSixSeconds) {
  DobonScene& scene = Loaded({0, 0, 0, 0});
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Plate(scene, i).Owner().ActiveSelf()) << i;
  EXPECT_EQ(Plate(scene, 1).text_name->GetText(), "seat1");
  EXPECT_FALSE(scene.localServer()->isStarted());
  // The two steps bracket the end: at 2.55 s the server must still be waiting, at 2.65 s it must
  // have started.
  StepSeconds(2.55, kStep);
  EXPECT_FALSE(scene.localServer()->isStarted());
  StepSeconds(0.1, kStep);
  EXPECT_TRUE(scene.localServer()->isStarted());
  EXPECT_FALSE(scene.instanceIntroduction) << "destroyed once it has finished";
}

TEST_F(IntroductionTest, SupportPowerCountsUpThroughItsTiersAtTheHighestSeatsPace) {
  DobonScene& scene = Loaded({1525, 1200, 800, 0});
  StepSeconds(1.0, kStep);  // the seats appear; the count-up starts
  struct Case {
    int seat;
    float target;
    bool gold;
    bool crown;
  };
  const Case cases[] = {
      {0, 1525, true, true}, {1, 1200, true, false}, {2, 800, false, false}, {3, 0, false, false}};
  // 800 of 1525 is reached after about half a second: seat 2 is done, seat 0 still counts.
  StepSeconds(0.6, kStep);
  // All seats count at one pace, so a lower target ends sooner: 800 / 1525 is about 0.52 of the
  // top seat's time, inside the 0.6 s stepped here.
  EXPECT_FALSE(Plate(scene, 2).isBusy);
  EXPECT_FLOAT_EQ(Plate(scene, 2).curIssuiRyoku, 800);
  EXPECT_TRUE(Plate(scene, 0).isBusy);
  // The crown belongs to the end of the count-up; seat 0 is still on its way and shows none yet.
  EXPECT_FALSE(Plate(scene, 0).icon_crown->ActiveSelf());
  StepSeconds(0.5, kStep);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    IntroductionViewItem& plate = Plate(scene, c.seat);
    EXPECT_FALSE(plate.isBusy);
    EXPECT_FLOAT_EQ(plate.curIssuiRyoku, c.target);
    // Exactly one of the two number displays is active: gold for 1525 and 1200, silver for 800 and
    // 0. The value is then read from the one that shows.
    EXPECT_EQ(plate.number_ichioshi_gold->Owner().ActiveSelf(), c.gold);
    EXPECT_EQ(plate.number_ichioshi_silver->Owner().ActiveSelf(), !c.gold);
    EXPECT_EQ((c.gold ? plate.number_ichioshi_gold : plate.number_ichioshi_silver)->_value,
              static_cast<int64_t>(c.target));
    EXPECT_EQ(plate.icon_crown->ActiveSelf(), c.crown);
  }
}

TEST_F(IntroductionTest, PlatesShowTheFavouriteCardAndTitleBadgeOfTheirSeatAndHideThemWithout) {
  // Declared before the scene is loaded, so the card and title tables are in place when the plates
  // look up their ids, and stay until the test ends.
  ScopedFavouriteTables tables;
  DobonScene& scene = Loaded({0, 0, 0, 0}, 0, [](Game& game) {
    game.players[1].oshiCardId = 11;
    game.players[1].syogoId = 3;
    game.players[1].syogoCnt = 8;
    game.players[2].oshiCardId = 99;  // not in the card table
    game.players[2].syogoId = 0;
    game.players[3].oshiCardId = 0;
    game.players[3].syogoId = 0;
  });

  IntroductionViewItem& titled = Plate(scene, 1);
  ASSERT_NE(titled.instanceCard, nullptr);
  EXPECT_TRUE(titled.instanceCard->Owner().ActiveInHierarchy());
  ASSERT_NE(titled.instanceCard->mst(), nullptr);
  EXPECT_EQ(titled.instanceCard->mst()->cardId, 11);
  // The plate keeps the badge under a more general type, so the cast also checks that the right
  // kind of badge was made.
  auto* badge = dynamic_cast<items::SyougouUI*>(titled.instanceSyougou);
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->Owner().ActiveInHierarchy());
  ASSERT_NE(badge->mst, nullptr);
  EXPECT_EQ(badge->mst->syogoId, 3);
  EXPECT_EQ(badge->achieveCnt, 8);
  EXPECT_EQ(badge->txtSyougou.Get()->GetText(), "Champion");

  // Two ways to have no card: seat 2 names an id the table lacks, seat 3 has id 0. Both must hide
  // the card while the plate itself stays visible.
  for (int seat : {2, 3}) {
    SCOPED_TRACE(seat);
    IntroductionViewItem& plain = Plate(scene, seat);
    EXPECT_TRUE(plain.Owner().ActiveSelf());
    EXPECT_FALSE(plain.instanceCard->Owner().ActiveSelf()) << "no card the table knows";
    EXPECT_EQ(plain.instanceSyougou, nullptr) << "no title, no badge";
    EXPECT_FALSE(plain.nodeSyougou->ActiveSelf());
  }

  // Filled again for a seat that has lost both: the badge stays made but is hidden.
  match::Player& seat = Game::Instance().players[1];
  seat.oshiCardId = 0;
  seat.syogoId = 0;
  // Init can be run again on a plate that is already filled, so it has to hide what the previous
  // seat showed.
  titled.Init(&seat);
  EXPECT_FALSE(titled.instanceCard->Owner().ActiveSelf());
  // Same pointer as before: the badge is kept for reuse, not destroyed and made again.
  EXPECT_EQ(titled.instanceSyougou, badge);
  EXPECT_FALSE(badge->Owner().ActiveSelf());
  EXPECT_FALSE(titled.nodeSyougou->ActiveSelf());
}

TEST_F(IntroductionTest, RoulettePlatesShowEachSeatsFaceColouredNameCardAndTitle) {
  engine::GameObject* services = engine.CreateObject("Icons");
  services->AddComponent<content::ImageLoder>();
  services->AddComponent<content::IconManager>();
  // Loaded switches scenes, which would otherwise destroy this object and the icon services on it.
  engine::DontDestroyOnLoad(services);
  // Without downloads the icons are the built-in stand-ins, at once.
  ScopedFavouriteTables tables;
  DobonScene& scene = Loaded({0, 0, 0, 0}, 0, [](Game& game) {
    game.players[1].oshiCardId = 11;
    game.players[1].syogoId = 3;
    game.players[1].syogoCnt = 8;
    game.players[2].userType = 7;  // a cast member
  });
  GameStartView* roulette = Roulette(scene);
  ASSERT_NE(roulette, nullptr);
  StepFrames(2, kStep);  // the faces arrive

  const Game& game = Game::Instance();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const GameStartViewMember& plate = *roulette->members[static_cast<std::size_t>(i)];
    EXPECT_EQ(plate.text_name->GetText(), game.players[static_cast<std::size_t>(i)].playerName);
    EXPECT_TRUE(plate.icon_face->Owner().ActiveSelf()) << "the player's icon arrived";
    EXPECT_FALSE(plate.icon_face->Sprite().empty());
  }
  const GameStartViewMember& titled = *roulette->members[1];
  EXPECT_TRUE(titled.instance_card->Owner().ActiveInHierarchy());
  ASSERT_NE(titled.instance_card->mst(), nullptr);
  EXPECT_EQ(titled.instance_card->mst()->cardId, 11);
  ASSERT_NE(titled.instance_syogo, nullptr);
  EXPECT_TRUE(titled.instance_syogo->Owner().ActiveInHierarchy());
  const GameStartViewMember& plain = *roulette->members[3];
  EXPECT_FALSE(plain.instance_card->Owner().ActiveSelf());
  EXPECT_EQ(plain.instance_syogo, nullptr);
  // Seat 2 was given userType 7 above and gets the honnin colour; seat 3 keeps its default type
  // and the normal one.
  EXPECT_EQ(roulette->members[2]->text_name->GetColor(), roulette->members[2]->nameColors.honnin);
  EXPECT_EQ(plain.text_name->GetColor(), plain.nameColors.normal);
}

TEST_F(IntroductionTest, AnIntroductionDestroyedMidwayStillLetsTheMatchStart) {
  DobonScene& scene = Loaded({0, 0, 0, 0});
  // Removes the introduction before it can finish by itself; the match start must not depend on it
  // reaching its end.
  engine.Destroy(&scene.instanceIntroduction.Get()->Owner());
  StepFrames(2, kStep);
  EXPECT_TRUE(scene.localServer()->isStarted());
}

TEST_F(IntroductionTest, TheRouletteStopsOnTheStartingSeatThenTheTurnMarkerIsPlacedThere) {
  struct Case {
    int first;  // the local player sits in seat 0, so screen seat = match seat
  };
  // Seats 0 and 3 give different angle ranges, and seat 3 also takes the sum past a full turn.
  for (const Case c : {Case{0}, Case{3}}) {
    SCOPED_TRACE(c.first);
    DobonScene& scene = Loaded({0, 0, 0, 0}, c.first);
    GameStartView* roulette = Roulette(scene);
    ASSERT_NE(roulette, nullptr);
    // One deadline for both waits below: stopping and disappearing share these 20 s.
    const double end = engine.GetClock().Time() + 20;
    // The roulette destroys itself when done, which would leave the plain pointer dangling, so the
    // loops test this reference before they touch it.
    engine::WeakRef<GameStartView> live(roulette);
    EXPECT_TRUE(scene.pauseEvent);
    StepSeconds(0.4, kStep);
    // Each seat owns a 69 degree window, turned by half a circle. Seat 0 gives 190 to 259; seat 3
    // gives 460 to 529, which wraps to 100 to 169. Neither window crosses 360 after wrapping, so
    // two plain comparisons are enough.
    const float low = 10 + c.first * 90 + 180;
    const float target = roulette->targetAngle;
    EXPECT_GE(target, std::fmod(low, 360.0f));
    EXPECT_LE(target, std::fmod(low + 69, 360.0f));
    // An exact comparison of floats works only because the arrow ends on targetAngle itself, not
    // merely close to it.
    while (live && live.Get()->arrow_angle != target && engine.GetClock().Time() < end)
      StepFrames(1, kStep);
    ASSERT_TRUE(live);
    // Stopped: the plate at the starting seat is lit.
    const int lit = (c.first + 2) % 4;
    // Seat 0 lights plate 2 and seat 3 lights plate 1: the same half turn as the 180 in the angle.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(roulette->plate[i]->ActiveSelf(), i == lit) << i;
    while (live && engine.GetClock().Time() < end) StepFrames(1, kStep);
    EXPECT_FALSE(live) << "the roulette goes once it has stopped";
    StepFrames(2, kStep);
    MovableFxTurn* marker = scene.memberInfoView->movableFxTurn;
    EXPECT_TRUE(marker->Owner().ActiveSelf());
    EXPECT_EQ(marker->moveTo, c.first);
    // Leaves the match scene before Game is cleared, so the next case loads a new scene on its own
    // deal.
    engine.Scenes().Load("menu");
    StepFrames(2, kStep);
    Game::Instance().Clear();
  }
}

}  // namespace
}  // namespace dobon::match_scene

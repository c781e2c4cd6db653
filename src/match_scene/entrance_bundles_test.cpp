// The match screen's pictures and voices that come from downloaded bundles: the cast member's
// entrance in the online introduction and the guide member's cut-in picture.
#include <gtest/gtest.h>

#include <string>

#include "app/master_data.h"
#include "content/voice_test_fixture.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/template_registry.h"
#include "match/game.h"
#include "match/player.h"
#include "match_scene/fx_view.h"
#include "match_scene/introduction_view.h"

namespace dobon::match_scene {
namespace {

using match::Game;

// Swaps the global member table for one with a single cast member and resets the shared Game
// afterwards, so the tests leave no state to each other. Bundles are served through the base
// fixture's Publish.
class EntranceBundlesTest : public content::VoiceTestFixture {
 protected:
  static constexpr double kStep = 1.0 / 30.0;
  static constexpr int32_t kCast = 7;

  // Team 2 is the default because its pictures exist; a test that needs another team calls
  // SetTeamType again before the introduction is built.
  EntranceBundlesTest() {
    RegisterIntroductionTemplates();
    SetTeamType(2);
  }
  ~EntranceBundlesTest() override {
    // Game and MasterData are singletons that outlive the fixture, so both are put back here.
    Game::Instance().Clear();
    app::MasterData::Instance().mstIdolMemberList = savedMembers_;
  }

  // The cast member's team in the member table.
  void SetTeamType(int32_t teamType) {
    // Builds a new list instead of editing the current one, which keeps the list held by
    // savedMembers_ unchanged.
    auto list = std::make_shared<app::mstIdolMemberList>();
    auto member = std::make_shared<app::mstIdolMember>();
    member->memberId = kCast;
    member->teamType = teamType;
    list->Add(member);
    app::MasterData::Instance().mstIdolMemberList = list;
  }

  // Runs an online introduction with the cast member in seat 1 until its entrance is due.
  IntroductionView* StartIntroduction(engine::GameObject*& popup) {
    Game& game = Game::Instance();
    // Cleared first, because the settings below would otherwise mix with those of an earlier
    // match.
    game.Clear();
    game.isOnlineMulti = true;
    game.myPlayerIndex = 0;
    game.players[1].userType = kCast;  // a cast member in match seat 1 = screen seat 1
    popup = engine.CreateObject("Popup");
    auto* intro =
        engine::TemplateRegistry::Instantiate<IntroductionView>("IntroductionView", popup);
    // popup is already set at this point, but callers must check the returned pointer before using
    // either.
    if (intro == nullptr) return nullptr;
    intro->Init();
    // Waits at most 30 frames of 1/30 second, so one second. The view is returned even if it is
    // still not ready, and callers have to assert isReady() themselves.
    for (int i = 0; i < 30 && !intro->isReady(); ++i) StepFrames(1, kStep);
    return intro;
  }

  // This initializer runs before the constructor body, so it captures the original table before
  // SetTeamType(2) replaces it.
  std::shared_ptr<app::mstIdolMemberList> savedMembers_ =
      app::MasterData::Instance().mstIdolMemberList;

  // The picture names end in the member's id, for example fx_honnin_member_7, and the voice sits
  // in the same bundle.
  static std::string CastBundle() {
    std::vector<testing::BundleAsset> pictures;
    for (const char* name : {"fx_honnin_member_", "fx_honnin_member_ef_", "fx_honnin_tx_"})
      pictures.push_back({name + std::to_string(kCast), "sprite", testing::TinyPng(), ""});
    return VoiceBundle(kCast, {IntroductionView::kEntranceVoice}, pictures);
  }
};

TEST_F(EntranceBundlesTest, OnlineACastSeatEntersWithItsPicturesAndVoiceForFourSeconds) {
  Publish("fxhonnin" + std::to_string(kCast), CastBundle());
  // The setup is spelled out because StartIntroduction would step past the state right after Init,
  // which this test checks for not being ready.
  Game& game = Game::Instance();
  game.Clear();
  game.isOnlineMulti = true;
  game.myPlayerIndex = 0;
  game.players[1].userType = kCast;  // a cast member in match seat 1 = screen seat 1
  engine::GameObject* popup = engine.CreateObject("Popup");
  auto* intro = engine::TemplateRegistry::Instantiate<IntroductionView>("IntroductionView", popup);
  ASSERT_NE(intro, nullptr);
  intro->Init();
  ASSERT_NE(intro->honninData[1], nullptr);
  EXPECT_FALSE(intro->isReady()) << "the entrance bundle is on its way";
  for (int i = 0; i < 30 && !intro->isReady(); ++i) StepFrames(1, kStep);
  ASSERT_TRUE(intro->isReady());
  // Taken before Show, since the view's own clip is null again once the introduction has finished.
  const engine::AudioClipPtr voice = intro->honninData[1]->voice->clip;
  ASSERT_NE(voice, nullptr) << "the entrance line comes from the same bundle";

  bool finished = false;
  intro->Show([&] { finished = true; });
  // Seat 0 appears, then seat 1 half a second later, and its entrance half a second after.
  StepSeconds(1.0 + kStep, kStep);
  auto* fx = popup->GetComponentInChildren<FxIntroHonnin>();
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->Owner().ActiveSelf());
  for (engine::Image* layer : {fx->member, fx->member_sh, fx->member_ef1, fx->member_name}) {
    EXPECT_TRUE(layer->Owner().ActiveSelf());
    EXPECT_FALSE(layer->Sprite().empty());
  }
  // The second team's picture and emblem.
  EXPECT_TRUE(fx->team->Owner().ActiveSelf());
  EXPECT_EQ(fx->team->Sprite(), "ingame/team_2");
  EXPECT_TRUE(fx->emblem_team->Owner().ActiveSelf());
  EXPECT_EQ(fx->emblem_team->Sprite(), "ingame/emblem_team_2");
  // This brings the time since Show to about 1.23 seconds, long enough for the line to have
  // started.
  StepSeconds(0.2, kStep);
  const engine::AudioSource* playing = Playing(voice);
  ASSERT_NE(playing, nullptr) << "the member's line plays after its short delay";
  EXPECT_FLOAT_EQ(playing->Volume(), kVoiceVolume);
  EXPECT_FALSE(intro->members[2]->Owner().ActiveSelf()) << "the next seat waits for the entrance";

  // The entrance starts about 1.0 second after Show. This step reaches about 4.83 seconds, still
  // inside its four seconds, and the next 0.2 reaches 5.03, just past them.
  StepSeconds(3.6, kStep);  // just before the four seconds end
  EXPECT_NE(popup->GetComponentInChildren<FxIntroHonnin>(), nullptr);
  StepSeconds(0.2, kStep);
  EXPECT_EQ(popup->GetComponentInChildren<FxIntroHonnin>(), nullptr);
  EXPECT_TRUE(intro->members[2]->Owner().ActiveSelf());

  // Gives the remaining seats time to appear and the closing callback time to run; the release
  // checks below hold only after that.
  StepSeconds(6.0, kStep);
  EXPECT_TRUE(finished);
  EXPECT_EQ(intro->honninData[1]->voice->clip, nullptr) << "the entrance resources are released";
  EXPECT_EQ(Count("fxhonnin" + std::to_string(kCast)), -1) << "the bundle is given back";
}

TEST_F(EntranceBundlesTest, AnEntranceOfATeamWithoutItsPicturesStaysHiddenAndSilent) {
  Publish("fxhonnin" + std::to_string(kCast), CastBundle());
  // Must come before StartIntroduction so that the entrance is built with this team. The bundle is
  // still published in full, so a missing picture or voice in it cannot be the cause of the hidden
  // entrance.
  SetTeamType(9);  // no such team among the pictures
  engine::GameObject* popup = nullptr;
  IntroductionView* intro = StartIntroduction(popup);
  ASSERT_NE(intro, nullptr);
  ASSERT_TRUE(intro->isReady());
  const engine::AudioClipPtr voice = intro->honninData[1]->voice->clip;
  ASSERT_NE(voice, nullptr);
  intro->Show([] {});
  // About 1.33 seconds, later than the 1.23 at which the test above already hears the line, so
  // silence here is not just the short delay.
  StepSeconds(1.3 + kStep, kStep);
  // The argument true extends the search to inactive objects; the entrance is expected to exist
  // but be switched off.
  auto* fx = popup->GetComponentInChildren<FxIntroHonnin>(true);
  ASSERT_NE(fx, nullptr) << "the entrance was made";
  EXPECT_FALSE(fx->Owner().ActiveSelf());
  EXPECT_EQ(Playing(voice), nullptr);
}

// Covers a member with a bundle and one without. A missing bundle must still let the view become
// ready, with no picture and a display time of 0.
TEST_F(EntranceBundlesTest, TheCutInPictureLoadsFromTheMembersBundle) {
  struct Case {
    int32_t member;
    bool published;
  };
  // The members differ so that the bundle published for 3 cannot serve the case of 4.
  for (const Case c : {Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(c.member);
    const std::string id = std::to_string(c.member);
    if (c.published)
      Publish("fxmember" + id,
              testing::MakeBundle({{"cutin_dobon_" + id, "sprite", testing::TinyPng(), ""}}));
    engine::GameObject* root = engine.CreateObject("Fx" + id);
    auto* cutins = root->AddComponent<FxView>();
    // Only the parts used by this cut-in are wired up by hand: the item and the image that
    // receives the picture.
    cutins->cutinDobon = engine.CreateObject("Dobon", root)->AddComponent<FxCutinItem>();
    cutins->cutinDobon->spriteMember =
        engine.CreateObject("Member", &cutins->cutinDobon->Owner())->AddComponent<engine::Image>();
    cutins->Init(c.member);
    EXPECT_FALSE(cutins->IsReady());
    for (int i = 0; i < 30 && !cutins->IsReady(); ++i) StepFrames(1, kStep);
    ASSERT_TRUE(cutins->IsReady());
    EXPECT_EQ(cutins->spriteCutinMember.empty(), !c.published);
    // The return value is how long the cut-in is shown, so 0 means that there is nothing to wait
    // for.
    const float shown = cutins->ShowCutinDobon();
    EXPECT_FLOAT_EQ(shown, c.published ? FxCutinItem::kDefaultWaitSec : 0.0f);
    if (c.published) {
      EXPECT_EQ(cutins->cutinDobon->spriteMember->Sprite(), cutins->spriteCutinMember);
    }
  }
}

}  // namespace
}  // namespace dobon::match_scene

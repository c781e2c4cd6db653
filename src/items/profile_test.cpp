/*
 * Checks the profile from its text helpers up to its handling of bundles. The first fixture runs
 * without downloads and covers missing data and changes made while the popup is open. The second
 * publishes voice and icon bundles on a fake server with a chosen delay in frames, which lets the
 * tests place an answer before or after a close or an icon change. Both write to the shared game
 * and master data and reset it when they end.
 */
#include "items/profile.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "content/bundle_manager.h"
#include "content/bundle_test_fixture.h"
#include "content/icon_manager.h"
#include "content/image_loder.h"
#include "content/member_voice_set.h"
#include "items/profile_screens.h"
#include "items/title_choice_screens.h"
#include "testing/bundle_fixture.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

// Covers the edges: places at and below zero, goods in another order, a replaced id, a shorter
// deck and two empty decks.
TEST(ProfileText, MemberRankingAndGoodsComparison) {
  EXPECT_EQ(Profile::RankingText(0), "ー");
  EXPECT_EQ(Profile::RankingText(-2), "ー");
  EXPECT_EQ(Profile::RankingText(3), "3位");
  struct Case {
    std::vector<std::int32_t> a, b;
    bool same;
  };
  const Case cases[] = {
      {{1, 3, 4}, {4, 1, 3}, true},
      {{1, 3, 4}, {1, 3, 0}, false},
      {{1, 3}, {1, 3, 0}, false},
      {{}, {}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Profile::SameGoods(c.a, c.b), c.same);
}

class ProfileTest : public ui::PopupTest {
 protected:
  // The favourite is member 9 while the table holds just member 1, so the lookup in SetData fails.
  // Downloads are off because these tests need no bundle.
  ProfileTest() {
    RegisterTitleScreens();
    RegisterProfileScreens();
    app::GameData& data = app::GameData::Instance();
    data.enableDownloadBundle = false;
    data._userData = std::make_shared<app::userData>();
    data._userData->playerName = "Aki";
    data._userData->coin = 120;
    data._userData->memberId = 9;
    data._userInfo = std::make_shared<app::userInfo>();
    auto members = std::make_shared<app::mstIdolMemberList>();
    members->ParseJSON(boost::json::parse(R"([{"memberId":1,"isGraduate":true}])"));
    app::MasterData::Instance().mstIdolMemberList = members;
  }
  // The singletons outlive the fixture; clearing them keeps this user and table out of the next
  // test.
  ~ProfileTest() override {
    app::GameData::Instance()._userData = nullptr;
    app::GameData::Instance()._userInfo = nullptr;
    app::MasterData::Instance().mstIdolMemberList = nullptr;
  }
  // Steps one frame so that the popup has been updated once. Null when no profile is on the
  // canvas, which the callers check before going on.
  Profile* Open() {
    host->ShowProfile();
    engine.Step(kFrame);
    return canvas_object->GetComponentInChildren<Profile>();
  }
};

TEST_F(ProfileTest, AFavouriteMemberMissingFromTheTableLeavesAnEmptyPanel) {
  Profile* profile = Open();
  ASSERT_NE(profile, nullptr);
  // The field starts as false, so true proves that SetData took the branch for an unknown member.
  EXPECT_TRUE(profile->isGraduate);  // no voice for a member the tables do not know
  ASSERT_NE(profile->commonMemberInfo.Get(), nullptr);
  EXPECT_EQ(profile->commonMemberInfo.Get()->idol, nullptr);
  // Its voice and reward buttons would do nothing: they are hidden.
  EXPECT_FALSE(profile->commonMemberInfo.Get()->intimacyReward.voice.Get()->Owner().ActiveSelf());
  EXPECT_FALSE(profile->commonMemberInfo.Get()->intimacyReward.reward.Get()->Owner().ActiveSelf());
  EXPECT_EQ(profile->txtPlayerName.Get()->GetText(), "Aki");
  EXPECT_EQ(profile->txtCoin.Get()->GetText(), "120");
  profile->OnTapMember();  // nothing to play, nothing breaks
}

// Changes the shared state behind the profile's back, as an editor would, and expects a single
// frame to be enough.
TEST_F(ProfileTest, FollowsTheUserStateWhileOpen) {
  Profile* profile = Open();
  ASSERT_NE(profile, nullptr);
  EXPECT_FALSE(profile->goNodeSyougou.Get()->ActiveSelf());
  app::GameData::Instance()._userData->playerName = "Beni";
  app::GameData::Instance()._userData->iconId = 4;
  engine.Step(kFrame);
  EXPECT_EQ(profile->txtPlayerName.Get()->GetText(), "Beni");
  // Checks the stored id and not the picture: SetIcon stores the id at once, whether or not a
  // sprite ever arrives.
  EXPECT_EQ(profile->iconId, 4);
}

// The profile with the bundles of the favourite member's voice and of the player icons on a
// fake content server.
class ProfileBundleTest : public content::BasicBundleTestFixture<ui::PopupTest> {
 protected:
  static constexpr std::int32_t kMember = 2;
  static constexpr const char* kVoiceBundle = "voice_np_002_o";

  // The same set-up with downloads on, a favourite who is in the table and not graduated, and the
  // loaders that fetch the bundles.
  ProfileBundleTest() {
    RegisterTitleScreens();
    RegisterProfileScreens();
    app::GameData& data = app::GameData::Instance();
    data.enableDownloadBundle = true;
    data._userData = std::make_shared<app::userData>();
    data._userData->memberId = kMember;
    data._userData->iconId = 2;
    data._userInfo = std::make_shared<app::userInfo>();
    auto members = std::make_shared<app::mstIdolMemberList>();
    members->ParseJSON(boost::json::parse(R"([{"memberId":2,"teamType":1}])"));
    app::MasterData::Instance().mstIdolMemberList = members;
    engine::GameObject* loaders = engine.CreateObject("Loaders");
    loaders->AddComponent<content::BundleManager>();
    loaders->AddComponent<content::ImageLoder>();
    loaders->AddComponent<content::IconManager>();
  }
  ~ProfileBundleTest() override {
    app::GameData::Instance()._userData = nullptr;
    app::GameData::Instance()._userInfo = nullptr;
    app::MasterData::Instance().mstIdolMemberList = nullptr;
  }
  // The clip must carry the name for Profile::kVoiceId, or the profile would not find its line in
  // the bundle. The delay decides whether the answer comes before or after a test closes the
  // popup.
  void PublishVoice(int afterFrames) {
    Publish(kVoiceBundle,
            testing::MakeBundle({{content::MemberVoiceSet::ClipName(kMember, Profile::kVoiceId),
                                  "audio", testing::SilentWav(0.5), ""}}),
            afterFrames);
  }
  Profile* Open() {
    host->ShowProfile();
    engine.Step(kFrame);
    return canvas_object->GetComponentInChildren<Profile>();
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
};

// Both rounds use one published bundle, so the second also shows that the voice can be loaded
// again after being given back.
TEST_F(ProfileBundleTest, TheVoiceBundleGoesBackOnEveryWayOut) {
  PublishVoice(1);
  // Its own close button, and the close of the whole stack.
  for (const bool closeAll : {false, true}) {
    Profile* profile = Open();
    ASSERT_NE(profile, nullptr);
    StepFrames(10);
    ASSERT_NE(profile->voice, nullptr);
    // The count is 1 while the profile holds the bundle and -1 once it has been given back.
    EXPECT_EQ(Count(kVoiceBundle), 1);
    if (closeAll) {
      host->CloseAll();
    } else {
      TapIn(*profile, "btnClose");
    }
    StepFrames(2);
    EXPECT_EQ(canvas_object->GetComponentInChildren<Profile>(), nullptr);
    EXPECT_EQ(Count(kVoiceBundle), -1) << (closeAll ? "close all" : "close button");
  }
}

// The two buttons stand for the two paths that stop the voice: "btnIcon" goes through
// OpenFromHost, "btnClose" through OnClose.
TEST_F(ProfileBundleTest, EveryButtonStopsTheMembersVoice) {
  PublishVoice(1);
  for (const char* button : {"btnIcon", "btnClose"}) {
    Profile* profile = Open();
    ASSERT_NE(profile, nullptr);
    StepFrames(10);
    ASSERT_NE(profile->voice, nullptr);
    // Keeps its own reference to the clip, because closing clears the profile's and destroys the
    // profile; the last check could not ask about it otherwise.
    const engine::AudioClipPtr voice = profile->voice;
    TapIn(*profile, "Voice");
    ASSERT_TRUE(audio->IsPlaying(voice)) << button;
    TapIn(*profile, button);
    EXPECT_FALSE(audio->IsPlaying(voice)) << button;
    // After "btnIcon" the profile and the icon choice are both open, so the whole stack is closed
    // before the next round.
    host->CloseAll();
    StepFrames(2);
  }
}

TEST_F(ProfileBundleTest, AVoiceArrivingAfterTheProfileClosedIsGivenBack) {
  // Open takes one frame and the answer needs six, so the popup is closed while the request is
  // still on its way.
  PublishVoice(6);
  Profile* profile = Open();
  ASSERT_NE(profile, nullptr);
  TapIn(*profile, "btnClose");
  StepFrames(20);
  // Shows that the bundle was really requested. Without this, the count of -1 would also fit a
  // profile that never asked.
  EXPECT_EQ(SentTo(kVoiceBundle), 1u);
  EXPECT_EQ(Count(kVoiceBundle), -1);
}

TEST_F(ProfileBundleTest, AnIconAnswerForAnIconNoLongerShownIsDropped) {
  // The first icon's bundle answers long after the second's.
  Publish("iconface0000",
          testing::MakeBundle({{"icon_00000002", "sprite", testing::TinyPng(), ""}}), 12);
  Publish("iconface0001",
          testing::MakeBundle({{"icon_00010001", "sprite", testing::TinyPng(), ""}}), 1);
  Profile* profile = Open();
  ASSERT_NE(profile, nullptr);
  // Update notices the new id on the next frame and requests the second icon while the first is
  // pending.
  app::GameData::Instance()._userData->iconId = 10001;
  // Long enough for the second icon, which takes 1 frame, but short of the 12 the first one needs.
  StepFrames(6);
  EXPECT_EQ(profile->iconId, 10001);
  ASSERT_TRUE(profile->imgIcon.Get()->Owner().ActiveSelf());
  EXPECT_EQ(profile->imgIcon.Get()->Sprite(), "icon_00010001");
  // By now the first answer has come as well. The request count below confirms that it was asked
  // for, so the unchanged sprite means its answer was dropped.
  StepFrames(20);
  EXPECT_EQ(SentTo("iconface0000"), 1u);
  EXPECT_EQ(profile->imgIcon.Get()->Sprite(), "icon_00010001");
}

}  // namespace
}  // namespace dobon::items

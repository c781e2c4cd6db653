/*
 * Drives the intimacy popup through its opener and checks the locked rows, the level and
 * experience texts, the voices played and the return of the bundle. The fixture registers the
 * templates, puts a ladder into the master data and creates the loaders. Tests that need sound
 * publish the voices before opening the popup, then step frames so that the bundle can arrive and
 * Update can play the greeting. In these tests Count reads 1 for the bundle while the popup holds
 * it and -1 once it has been given back.
 */
#include "items/intimacy_incentive.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "content/bundle_manager.h"
#include "content/bundle_test_fixture.h"
#include "content/image_loder.h"
#include "content/member_voice_set.h"
#include "items/intimacy_screens.h"
#include "testing/bundle_fixture.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

constexpr std::int32_t kMember = 3;
// Has to match the name MemberVoiceSet builds for kMember's outGame voices, because the popup
// works the name out from the member id and would not find the published bundle otherwise.
constexpr const char* kBundle = "voice_np_003_o";

// A ladder of levels 1 to 10: levels 2 and 5 reward voices (indexes 0 and 5), level 4 a voice
// reward too (index 1), the others something else.
class IntimacyIncentiveTest : public content::BasicBundleTestFixture<ui::PopupTest> {
 protected:
  IntimacyIncentiveTest() {
    // Comes before any popup is opened, as the popup and its rows are built from the registered
    // templates.
    RegisterIntimacyScreens();
    app::GameData::Instance().enableDownloadBundle = true;
    boost::json::array ladder;
    for (int level = 1; level <= 10; ++level) {
      const bool voice = level == 2 || level == 4 || level == 5;
      ladder.push_back({{"level", level},
                        {"rewardType", voice ? 2 : 1},
                        {"rewardDescription", "reward " + std::to_string(level)},
                        {"voiceIndex", level == 5   ? 5
                                       : level == 4 ? 1
                                                    : 0},
                        {"upSuicidePctg", 10000}});
    }
    auto list = std::make_shared<app::mstIdolIntimacyLvList>();
    EXPECT_TRUE(list->ParseJSON(ladder));
    app::MasterData::Instance().mstIdolIntimacyLvList = list;
    engine::GameObject* loaders = engine.CreateObject("Loaders");
    loaders->AddComponent<content::BundleManager>();
    loaders->AddComponent<content::ImageLoder>();
  }
  // The master data is a singleton that outlives the fixture, so the ladder is taken out again for
  // the tests that follow.
  ~IntimacyIncentiveTest() override { app::MasterData::Instance().mstIdolIntimacyLvList = nullptr; }

  // The member's voices 20 to 30, but 27.
  void PublishVoices() {
    std::vector<testing::BundleAsset> clips;
    for (int id = 20; id <= 30; ++id) {
      // Leaves out one id that voiceIds lists, so the tests can see how a missing clip is handled.
      if (id == 27) continue;
      clips.push_back(
          {content::MemberVoiceSet::ClipName(kMember, id), "audio", testing::SilentWav(2.0), ""});
    }
    Publish(kBundle, testing::MakeBundle(clips), 2);
  }
  IntimacyIncentive* Open(std::shared_ptr<app::Intimacy> record) {
    host->ShowIntimacyIncentive(std::move(record), kMember);
    auto* popup = canvas_object->GetComponentInChildren<IntimacyIncentive>();
    // Replaces the seeded generator ahead of the frames the tests step. With the greeting bound of
    // 6 it returns 2, so the greeting is voice 20 + 2 = 22.
    if (popup) popup->random = [](int bound) { return bound - 4; };  // always the third greeting
    return popup;
  }
  static std::shared_ptr<app::Intimacy> Record(int level, int exp, int maxExp) {
    auto record = std::make_shared<app::Intimacy>();
    record->level = level;
    record->exp = exp;
    record->maxExp = maxExp;
    return record;
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  // The id of the member voice playing, or 0.
  int PlayingVoice(const IntimacyIncentive& popup) const {
    // The map is ordered by id, so with several clips playing the lowest id is reported.
    for (const auto& [id, clip] : popup.dicClip) {
      if (audio->IsPlaying(clip)) return id;
    }
    return 0;
  }
};

TEST_F(IntimacyIncentiveTest, LevelsUpToTheCurrentAreUnlockedAndTheExpStillNeededShows) {
  IntimacyIncentive* popup = Open(Record(3, 40, 100));
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->items.size(), 10u);
  for (std::size_t i = 0; i < popup->items.size(); ++i) {
    const IntimacyIncentiveItem* item = popup->items[i].Get();
    // Index i is level i + 1: at level 3 the indexes 0 to 2 are open and 3 to 9 locked.
    EXPECT_EQ(item->IsLocked(), i >= 3) << "level " << i + 1;
    EXPECT_EQ(item->goLocked.Get()->ActiveSelf(), i >= 3);
    EXPECT_EQ(item->goUnLock.Get()->ActiveSelf(), i < 3);
  }
  EXPECT_EQ(popup->txtLevel.Get()->GetText(), "Lv.3");
  // 100 needed less 40 earned leaves 60.
  EXPECT_EQ(popup->txtExp.Get()->GetText(), "60 Exp");
  EXPECT_EQ(popup->items[0].Get()->txtLevel.Get()->GetText(), "Lv.1");
  EXPECT_EQ(popup->items[0].Get()->txtIncentive.Get()->GetText(), "reward 1");
}

TEST_F(IntimacyIncentiveTest, WithoutARecordTheLadderStandsAtLevelOne) {
  IntimacyIncentive* popup = Open(nullptr);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->items.size(), 10u);
  EXPECT_FALSE(popup->items[0].Get()->IsLocked());
  EXPECT_TRUE(popup->items[1].Get()->IsLocked());
  EXPECT_EQ(popup->txtLevel.Get()->GetText(), "Lv.1");
  // The record made for a missing one has maxExp 1 and exp 0, so the difference is 1.
  EXPECT_EQ(popup->txtExp.Get()->GetText(), "1 Exp");
  Tap(popup->items[1].Get()->Owner());  // locked and no voices: nothing, nothing breaks
}

TEST_F(IntimacyIncentiveTest, AGreetingOnceLoadedAndTheUnlockedVoiceRewardsOnTap) {
  PublishVoices();
  IntimacyIncentive* popup = Open(Record(4, 0, 10));
  ASSERT_NE(popup, nullptr);
  // Gives the bundle time to load and the popup an Update in which to greet.
  StepFrames(10);
  // Eleven ids are asked for and one of them has no clip.
  EXPECT_EQ(popup->dicClip.size(), 10u);  // voice 27 is not in the bundle
  EXPECT_EQ(Count(kBundle), 1);
  EXPECT_EQ(PlayingVoice(*popup), 22);  // the greeting, once

  struct Case {
    int level;  // the row tapped
    int voice;  // what plays after, 0 for none new
  };
  // Level 2 (index 0): a greeting voice; level 4 (index 1): voice 26; level 5 is locked and
  // level 3 rewards no voice.
  for (const Case& c : {Case{3, 0}, Case{5, 0}, Case{4, 26}, Case{2, 22}}) {
    // The previous voice is stopped first, so a voice heard after the tap comes from that tap.
    audio->StopVoice(popup->clip);
    Tap(popup->items[static_cast<std::size_t>(c.level - 1)].Get()->Owner());
    EXPECT_EQ(PlayingVoice(*popup), c.voice) << "level " << c.level;
  }
  audio->StopVoice(popup->clip);
  // Called directly because the row of level 5 is locked at level 4 and would ignore a tap; index
  // 5 becomes voice 5 + 25 = 30.
  popup->OnClickVoice(5);
  EXPECT_EQ(PlayingVoice(*popup), 30);
  popup->PlayVoice(27);  // not in the bundle: nothing new
  EXPECT_EQ(PlayingVoice(*popup), 30);

  // Closing stops the voice and gives the bundle back.
  const engine::AudioClipPtr playing = popup->clip;
  // The clip was copied beforehand, so the check below does not have to read it from a closed
  // popup.
  TapIn(*popup, "btnClose");
  EXPECT_FALSE(audio->IsPlaying(playing));
  EXPECT_EQ(Count(kBundle), -1);
}

TEST_F(IntimacyIncentiveTest, TheBundleGoesBackWhenThePopupWentFirstOrWithTheStack) {
  PublishVoices();
  // No frame is stepped between opening and closing, so the bundle's answer finds no popup and its
  // callback returns false.
  TapIn(*Open(Record(1, 0, 1)), "btnClose");  // before the bundle came
  StepFrames(10);
  // The request still went out once although the popup was gone, and its reference must not stay
  // behind.
  EXPECT_EQ(SentTo(kBundle), 1u);
  EXPECT_EQ(Count(kBundle), -1);

  ASSERT_NE(Open(Record(1, 0, 1)), nullptr);
  StepFrames(10);
  EXPECT_EQ(Count(kBundle), 1);
  // This way of closing does not go through the close button; one frame is stepped before the
  // reference is checked.
  host->CloseAll();
  StepFrames(1);
  EXPECT_EQ(Count(kBundle), -1);
}

}  // namespace
}  // namespace dobon::items

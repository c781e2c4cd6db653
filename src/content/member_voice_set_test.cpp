/*
 * Checks voice sets and single lines against bundles published by the fixture, partly through the
 * audio player and partly on sets made directly. The main thread of the tests is ownership: they
 * compare the reference count of a bundle, where -1 stands for one no longer held, with what sets
 * and receivers should hold after loading, unloading, dropping or declining. Frames are stepped by
 * hand, so a test can act while a bundle is still on its way.
 */
#include "content/member_voice_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/voice_test_fixture.h"
#include "engine/builtin_resources.h"

namespace dobon::content {
namespace {

using engine::AudioClipPtr;
using VoiceType = MemberVoiceSet::VoiceType;

constexpr const char* kOut7 = "voice_np_007_o";

class MemberVoiceSetTest : public VoiceTestFixture {
 protected:
  // Built-in resources are shared by the whole process, so what one test registers is cleared
  // before the next.
  ~MemberVoiceSetTest() override { engine::BuiltinResources::Clear(); }

  // A single-line callback that records what it got and answers `keep`.
  MemberVoiceSet::OnClipLoaded Record(bool keep = true) {
    // Captures the fixture, so it must not be called once the test is over. With keep true, the
    // test takes on one bundle reference for each call.
    return [this, keep](AudioClipPtr clip, const std::string& bundleName) {
      once_.push_back({std::move(clip), bundleName});
      return keep;
    };
  }

  struct Once {
    AudioClipPtr clip;
    std::string bundleName;
  };
  std::vector<Once> once_;
};

TEST_F(MemberVoiceSetTest, NamesAndVoiceTables) {
  EXPECT_EQ(MemberVoiceSet::BundleName(7, VoiceType::inGameExtra), "voice_np_007_ex");
  EXPECT_EQ(MemberVoiceSet::BundleName(123, VoiceType::outGame), "voice_np_123_o");
  EXPECT_EQ(MemberVoiceSet::BundleName(1234, VoiceType::inGame), "voice_np_1234_i");
  EXPECT_EQ(MemberVoiceSet::BundleName(0, VoiceType::inGame), std::nullopt);
  EXPECT_EQ(MemberVoiceSet::BundleName(-7, VoiceType::inGame), std::nullopt);
  EXPECT_EQ(MemberVoiceSet::BundleName(7, static_cast<VoiceType>(3)), std::nullopt);
  EXPECT_TRUE(MemberVoiceSet::VoiceIds(static_cast<VoiceType>(-1)).empty());
  EXPECT_EQ(MemberVoiceSet::ClipName(7, 52), "np_007_52");

  // Every id from 3 to 95 in exactly one table.
  std::multiset<std::int32_t> all;
  for (VoiceType type : {VoiceType::outGame, VoiceType::inGame, VoiceType::inGameExtra}) {
    for (std::int32_t id : MemberVoiceSet::VoiceIds(type)) all.insert(id);
  }
  // The ids 3 to 95 are 93 numbers, matching tables of 45, 1 and 47.
  EXPECT_EQ(all.size(), 93u);
  for (std::int32_t id = 3; id <= 95; ++id) EXPECT_EQ(all.count(id), 1u) << id;
  EXPECT_EQ(MemberVoiceSet::VoiceIds(VoiceType::outGame).size(), 45u);
  EXPECT_EQ(MemberVoiceSet::VoiceIds(VoiceType::inGameExtra).size(), 47u);
}

TEST_F(MemberVoiceSetTest, CurrentMemberLoadsOutGameLinesAndPlaysOneAtATime) {
  // 53 is in the bundle but belongs to the in-game set; "np_007_9" is not a wave file.
  Publish(kOut7, VoiceBundle(7, {3, 6, 53}, {{"np_007_9", "audio", "not a wave", ""}}));
  audio_->LoadMemberVoice(7);
  const std::shared_ptr<MemberVoiceSet> set = audio_->memberVoiceSet;
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->memberId, 7);
  EXPECT_FALSE(set->isReady());
  StepFrames(5);
  ASSERT_TRUE(set->isReady());
  // One entry for each out-game id, although the bundle has a playable clip for only two of them,
  // 3 and 6.
  EXPECT_EQ(set->clips.size(), 45u);
  ASSERT_NE(set->GetClip(3), nullptr);
  EXPECT_EQ(set->GetClip(3)->Name(), "np_007_3");
  EXPECT_NE(set->GetClip(6), nullptr);
  EXPECT_TRUE(set->IsClip(8));  // entered, without a clip
  EXPECT_EQ(set->GetClip(8), nullptr);
  // The bundle does have an asset for 9, but it is no sound, so it ends up like the absent 8.
  EXPECT_TRUE(set->IsClip(9));
  EXPECT_EQ(set->GetClip(9), nullptr);
  EXPECT_FALSE(set->IsClip(53));
  EXPECT_EQ(set->loadBundles, std::vector<std::string>{kOut7});
  EXPECT_EQ(Count(kOut7), 1);

  audio_->PlayMemberVoice(3);
  const engine::AudioSource* source = Playing(set->GetClip(3));
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->Volume(), kVoiceVolume);
  EXPECT_FALSE(source->Loop());
  EXPECT_TRUE(set->IsPlaying());
  audio_->PlayMemberVoice(6);  // the previous line stops first
  EXPECT_EQ(Playing(set->GetClip(3)), nullptr);
  EXPECT_NE(Playing(set->GetClip(6)), nullptr);
  for (std::int32_t silent : {53, 8, 1, -1}) {
    audio_->PlayMemberVoice(6);
    EXPECT_EQ(set->Play(silent), nullptr) << silent;
    EXPECT_EQ(PlayingCount(), 0u) << silent;
    EXPECT_EQ(set->lastClip, nullptr);
  }
  audio_->PlayMemberVoice(3);
  audio_->StopMemberVoice();
  EXPECT_EQ(PlayingCount(), 0u);

  // The same member again changes nothing.
  audio_->LoadMemberVoice(7);
  EXPECT_EQ(audio_->memberVoiceSet, set);
  // The set and its bundle are reused, so no second request goes out.
  EXPECT_EQ(SentTo(kOut7), 1u);

  // Another member: the old set stops, gives its bundle back and holds nothing.
  audio_->PlayMemberVoice(3);
  audio_->LoadMemberVoice(8);
  EXPECT_EQ(PlayingCount(), 0u);
  EXPECT_EQ(Count(kOut7), -1);
  // The test still holds the old set, so its cleanup comes from an explicit unload and not from
  // the destructor.
  EXPECT_TRUE(set->IsUnloaded());
  EXPECT_TRUE(set->clips.empty());
  EXPECT_TRUE(set->loadBundles.empty());
  ASSERT_NE(audio_->memberVoiceSet, nullptr);
  EXPECT_EQ(audio_->memberVoiceSet->memberId, 8);
  StepFrames(5);  // member 8 has no voices on the server
  EXPECT_TRUE(audio_->memberVoiceSet->isReady());
  EXPECT_TRUE(audio_->memberVoiceSet->clips.empty());

  audio_->UnLoad();
  EXPECT_EQ(audio_->memberVoiceSet, nullptr);
  // With the set gone, the member voice calls must do nothing.
  audio_->PlayMemberVoice(3);
  audio_->StopMemberVoice();
  audio_->UnoadMemberVoice();
}

TEST_F(MemberVoiceSetTest, DeclinedDownloadsLeaveEverySetReadyAndSilent) {
  Publish(kOut7, VoiceBundle(7, {3}));
  app::GameData::Instance().enableDownloadBundle = false;
  audio_->LoadMemberVoice(7);
  ASSERT_NE(audio_->memberVoiceSet, nullptr);
  EXPECT_TRUE(audio_->memberVoiceSet->isReady());
  MemberVoiceSet set(7);
  set.LoadClip_In();
  set.LoadClip_InEx();
  // No frame has been stepped since the two loads, so declined downloads must leave nothing
  // counted even at once.
  EXPECT_TRUE(set.isReady());
  audio_->LoadMemberVoiceOnce(7, 3, VoiceType::outGame, Record());
  StepFrames(5);
  EXPECT_TRUE(audio_->memberVoiceSet->clips.empty());
  EXPECT_TRUE(set.clips.empty());
  EXPECT_TRUE(once_.empty());
  audio_->PlayMemberVoice(3);
  EXPECT_TRUE(audio_->seSources().empty());
  EXPECT_TRUE(backend_->sent().empty());
}

TEST_F(MemberVoiceSetTest, SetsTypesShareOneSetAndReadyWaitsForEveryBundle) {
  Publish("voice_np_007_i", VoiceBundle(7, {53}), 1);
  // 53 here and 4 in the out-game bundle are strays: each type loads only the ids of its own
  // table, so neither is taken from these bundles.
  Publish("voice_np_007_ex", VoiceBundle(7, {4, 95, 53}), 8);
  Publish(kOut7, VoiceBundle(7, {3, 4}));
  MemberVoiceSet set(7);
  set.LoadClip_In();
  set.LoadClip_InEx();
  set.LoadClip_Out();
  EXPECT_EQ(set.loadingCount, 3);
  StepFrames(5);
  EXPECT_EQ(Count("voice_np_007_i"), 1);
  EXPECT_FALSE(set.isReady());
  StepFrames(10);
  ASSERT_TRUE(set.isReady());
  // The tables share no id, so the three sizes simply add up to 93.
  EXPECT_EQ(set.clips.size(), 1u + 47u + 45u);
  EXPECT_NE(set.GetClip(53), nullptr);
  EXPECT_NE(set.GetClip(95), nullptr);
  EXPECT_NE(set.GetClip(3), nullptr);
  EXPECT_EQ(set.loadBundles.size(), 3u);

  // Loading a type again adds no lines but holds its bundle once more; Unload gives back both.
  set.LoadClip_Out();
  StepFrames(3);
  EXPECT_EQ(Count(kOut7), 2);
  EXPECT_EQ(set.clips.size(), 93u);
  set.Unload();
  for (const char* name : {"voice_np_007_i", "voice_np_007_ex", kOut7}) EXPECT_EQ(Count(name), -1);
  set.Unload();        // nothing more to give back
  // Returns before counting or asking for anything, because Unload has emptied life_.
  set.LoadClip_Out();  // empty for good
  EXPECT_TRUE(set.isReady());
  // Covers three loads of this type: the second was served without a new request, and the one
  // after Unload asked for nothing.
  EXPECT_EQ(SentTo(kOut7), 1u);
}

TEST_F(MemberVoiceSetTest, BundlesArrivingAfterUnloadOrDropAreGivenBack) {
  // The delay of 4 keeps both requests in flight while one set is unloaded and the other
  // destroyed.
  Publish(kOut7, VoiceBundle(7, {3}), 4);
  auto unloaded = std::make_shared<MemberVoiceSet>(7);
  auto dropped = std::make_shared<MemberVoiceSet>(7);
  unloaded->LoadClip_Out();
  dropped->LoadClip_Out();
  unloaded->Unload();
  EXPECT_TRUE(unloaded->isReady());
  dropped.reset();
  StepFrames(8);
  EXPECT_TRUE(unloaded->clips.empty());
  EXPECT_TRUE(unloaded->loadBundles.empty());
  // Still 0 and not -1: the late answer never gets to OnBundleLoaded, which would have lowered the
  // count.
  EXPECT_EQ(unloaded->loadingCount, 0);
  EXPECT_EQ(Count(kOut7), -1);

  // A set dropped while it holds its bundle gives it back; its line stops.
  auto held = std::make_shared<MemberVoiceSet>(7);
  held->LoadClip_Out();
  StepFrames(3);
  ASSERT_EQ(Count(kOut7), 1);
  const AudioClipPtr line = held->Play(3);
  ASSERT_NE(Playing(line), nullptr);
  held.reset();
  // The clip itself is still held by the test, so the silence comes from the set stopping it and
  // not from the clip disappearing.
  EXPECT_EQ(Playing(line), nullptr);
  EXPECT_EQ(Count(kOut7), -1);

  // The registry keeps the count, so a set gives its bundle back also once the loader is gone.
  MemberVoiceSet late(7);
  late.LoadClip_Out();
  StepFrames(3);
  ASSERT_EQ(Count(kOut7), 1);
  engine::Destroy(&BundleManager::Instance()->Owner());
  StepFrames(1);
  // Gives the reference back through a static BundleManager function, which needs no live loader
  // object.
  late.Unload();
  EXPECT_EQ(Count(kOut7), -1);
}

TEST_F(MemberVoiceSetTest, SingleLinesBelongToTheReceiverThatKeepsThem) {
  Publish(kOut7, VoiceBundle(7, {13}));
  audio_->LoadMemberVoice(7);
  audio_->LoadMemberVoiceOnce(7, 13, VoiceType::outGame, Record());
  audio_->LoadMemberVoiceOnce(7, 14, VoiceType::outGame, Record());  // not in the bundle
  // Answers false, as a receiver that is gone would: the clip is still delivered, but no reference
  // remains with it.
  audio_->LoadMemberVoiceOnce(7, 13, VoiceType::outGame, Record(false));
  StepFrames(5);
  ASSERT_EQ(once_.size(), 3u);
  ASSERT_NE(once_[0].clip, nullptr);
  EXPECT_EQ(once_[0].clip->Name(), "np_007_13");
  EXPECT_EQ(once_[0].bundleName, kOut7);
  EXPECT_EQ(once_[1].clip, nullptr);
  EXPECT_EQ(once_[1].bundleName, kOut7);
  // The set's reference and the two kept lines'; the third receiver's went back at once.
  EXPECT_EQ(Count(kOut7), 3);
  audio_->UnloadMemberVoiceOnce(once_[0].bundleName);
  audio_->UnloadMemberVoiceOnce(once_[1].bundleName);
  // An empty name is ignored: the two calls before it account for the whole drop from 3 to 1.
  audio_->UnloadMemberVoiceOnce("");
  EXPECT_EQ(Count(kOut7), 1);
  EXPECT_NE(audio_->memberVoiceSet->GetClip(13), nullptr);

  // A missing bundle never calls back and leaves nothing held; bad requests ask for nothing.
  once_.clear();
  audio_->LoadMemberVoiceOnce(9, 13, VoiceType::outGame, Record());
  StepFrames(5);
  EXPECT_TRUE(once_.empty());
  EXPECT_EQ(Count("voice_np_009_o"), -1);
  // Taken before four requests that each break one condition: no callback, member 0, voice 0 and a
  // type outside the table. None may add to it.
  const std::size_t sent = backend_->sent().size();
  audio_->LoadMemberVoiceOnce(7, 13, VoiceType::outGame, nullptr);
  audio_->LoadMemberVoiceOnce(0, 13, VoiceType::outGame, Record());
  audio_->LoadMemberVoiceOnce(7, 0, VoiceType::outGame, Record());
  audio_->LoadMemberVoiceOnce(7, 13, static_cast<VoiceType>(5), Record());
  StepFrames(5);
  EXPECT_TRUE(once_.empty());
  EXPECT_EQ(backend_->sent().size(), sent);
  EXPECT_EQ(Count(kOut7), 1);
}

TEST_F(MemberVoiceSetTest, LinesFromABundleAtHandOrTheBuiltInResources) {
  EXPECT_EQ(MemberVoiceSet::LoadVoiceFromAssetBundle(nullptr, 7, 54), nullptr);
  // Loaded straight from memory and not through BundleManager, so there is no reference count to
  // settle; looking up a clip needs only the bundle.
  const auto bundle = engine::AssetBundle::LoadFromMemory(VoiceBundle(7, {54}));
  ASSERT_NE(bundle, nullptr);
  const AudioClipPtr clip = MemberVoiceSet::LoadVoiceFromAssetBundle(bundle.get(), 7, 54);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "np_007_54");
  EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
  EXPECT_EQ(MemberVoiceSet::LoadVoiceFromAssetBundle(bundle.get(), 7, 53), nullptr);

  // The path must match the one built from the member number and the clip name. The wave lasts 1
  // second where the fixture's bundle clips last 0.5, so the length below shows which source the
  // clip came from.
  ASSERT_TRUE(engine::BuiltinResources::Register("Voice/voice_np_007/np_007_3",
                                                 engine::AssetType::kAudio, testing::SilentWav(1)));
  const AudioClipPtr builtIn = MemberVoiceSet::LoadVoiceFromResources(7, 3);
  ASSERT_NE(builtIn, nullptr);
  EXPECT_DOUBLE_EQ(builtIn->Length(), 1.0);
  EXPECT_EQ(MemberVoiceSet::LoadVoiceFromResources(7, 6), nullptr);
}

}  // namespace
}  // namespace dobon::content

/*
 * Shows a member's intimacy ladder and plays that member's voices. ShowIntimacyIncentive keeps the
 * record, asks for the voice bundle and makes the rows; when the bundle arrives its clips go into
 * dicClip and isLoaded is raised, which the next Update turns into a greeting. Taps on unlocked
 * voice rows return through OnClickVoice to PlayVoice, which finds the clip by voice id.
 * bundleName is set while a bundle reference is held, and ReleaseBundle relies on it to give the
 * reference back once.
 */
#include "items/intimacy_incentive.h"

#include <cstdio>
#include <random>
#include <utility>

#include "app/master_data.h"
#include "app/utility.h"
#include "content/audio_clip_source.h"
#include "content/audio_manager.h"
#include "content/bundle_manager.h"
#include "content/image_loder.h"
#include "content/member_voice_set.h"
#include "ui/button_sound.h"

namespace dobon::items {
namespace {

void SetText(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Pads the type to two digits: reward type 2 gives "icon_shinmitudo_02".
std::string RewardIcon(std::int32_t rewardType) {
  char name[32];
  std::snprintf(name, sizeof name, "icon_shinmitudo_%02d", rewardType);
  return name;
}

}  // namespace

// ---- a level

void IntimacyIncentiveItem::SetData(std::shared_ptr<app::mstIdolIntimacyLv> record,
                                    std::int32_t currentLevel,
                                    std::function<void(std::int32_t)> callback) {
  intimacyLv = std::move(record);
  onVoice = std::move(callback);
  if (!intimacyLv) return;
  if (content::ImageLoder* images = content::ImageLoder::Instance()) {
    images->LoadLocalSprite(
        "iconItem", RewardIcon(intimacyLv->rewardType),
        [self = engine::WeakRef<IntimacyIncentiveItem>(this)](engine::AssetPtr sprite) {
          IntimacyIncentiveItem* item = self.Get();
          engine::Image* image = item ? item->imgIncentive.Get() : nullptr;
          if (image && sprite) image->SetSprite(sprite);
        },
        true);
  }
  SetText(txtLevel, "Lv." + std::to_string(intimacyLv->level));
  SetText(txtIncentive, intimacyLv->rewardDescription);
  // The current level counts as reached: at level 3, row 3 is open and row 4 locked.
  locked_ = currentLevel < intimacyLv->level;
  SetShown(goLocked, locked_);
  SetShown(goUnLock, !locked_);
}

void IntimacyIncentiveItem::OnClick() {
  if (!intimacyLv || locked_ || intimacyLv->rewardType != kVoiceReward) return;
  // Called through a copy, because OnDestroy clears onVoice and could otherwise destroy the
  // function while it runs.
  if (auto voice = onVoice) voice(intimacyLv->voiceIndex);
}

// ---- the popup

void IntimacyIncentive::Awake() {
  if (!random) {
    // The generator sits behind a shared_ptr because the lambda is not mutable and could not
    // advance one captured by value; copies of the function then share one sequence.
    random = [source = std::make_shared<std::mt19937>(std::random_device{}())](int bound) {
      // The distribution includes both ends, hence bound - 1: a bound of 6 gives 0 to 5. The bound
      // must be at least 1.
      return std::uniform_int_distribution<int>(0, bound - 1)(*source);
    };
  }
}

void IntimacyIncentive::ShowIntimacyIncentive(std::shared_ptr<app::Intimacy> record,
                                              std::int32_t memberId) {
  if (!record) {
    // No record yet: what the member panel shows for none.
    record = std::make_shared<app::Intimacy>();
    record->level = 1;
    record->exp = 0;
    record->maxExp = 1;
  }
  intimacy = std::move(record);
  LoadVoices(memberId);

  items.clear();
  if (const auto& ladder = app::MasterData::Instance().mstIdolIntimacyLvList) {
    for (const auto& level : *ladder) {
      if (!level) continue;
      auto* item = app::Utility::Instantiate<IntimacyIncentiveItem>(
          IntimacyIncentiveItem::kTemplate, goParent.Get() ? goParent.Get() : &Owner());
      if (!item) continue;
      item->Owner().SetName("Level" + std::to_string(level->level));
      item->SetData(level, intimacy->level,
                    [self = engine::WeakRef<IntimacyIncentive>(this)](std::int32_t index) {
                      if (IntimacyIncentive* popup = self.Get()) popup->OnClickVoice(index);
                    });
      items.emplace_back(item);
    }
  }
  SetText(txtLevel, "Lv." + std::to_string(intimacy->level));
  SetText(txtExp, std::to_string(intimacy->maxExp - intimacy->exp) + " Exp");
}

void IntimacyIncentive::LoadVoices(std::int32_t memberId) {
  const auto name =
      content::MemberVoiceSet::BundleName(memberId, content::MemberVoiceSet::VoiceType::outGame);
  content::BundleManager* loader = content::BundleManager::Instance();
  // Without a bundle name or a manager nothing is requested; isLoaded stays false and the popup
  // stays silent.
  if (!name || !loader) return;
  loader->LoadAssetBundle(
      *name, [self = engine::WeakRef<IntimacyIncentive>(this), memberId,
              name = *name](std::shared_ptr<content::DownloadedAssetBundle> entry) {
        IntimacyIncentive* popup = self.Get();
        // Closed meanwhile: the reference goes back at once.
        if (!popup || !entry) return false;
        // A bundle from an earlier load goes back before its name is overwritten, since only one
        // name is remembered.
        popup->ReleaseBundle();
        popup->bundleName = name;
        content::BundleAudioClipSource source(entry->assetBundle.get());
        // An id without a clip gets no entry in dicClip, and PlayVoice then plays nothing for it.
        for (std::int32_t id : popup->voiceIds) {
          if (auto clip = source.LoadClip(content::MemberVoiceSet::ClipName(memberId, id)))
            popup->dicClip[id] = std::move(clip);
        }
        popup->isLoaded = true;
        // True keeps the loaded reference for the popup, which now owes it back through
        // ReleaseBundle.
        return true;
      });
}

void IntimacyIncentive::Update() {
  if (!isLoaded) return;
  // Lowered before playing, so one load gives one greeting.
  isLoaded = false;
  PlayGreeting();
}

void IntimacyIncentive::PlayGreeting() {
  // Without a generator the greeting is voice 20, the first of the range.
  PlayVoice(kGreetingVoice + (random ? random(kGreetingCount) : 0));
}

void IntimacyIncentive::OnClickVoice(std::int32_t voiceIndex) {
  // An index of 0 or below asks for a greeting; the others are shifted past the greetings, so 1
  // plays voice 26 and 5 plays voice 30.
  if (voiceIndex <= 0) {
    PlayGreeting();
  } else {
    PlayVoice(voiceIndex + kRewardVoiceOffset);
  }
}

void IntimacyIncentive::PlayVoice(std::int32_t voiceId) {
  const auto found = dicClip.find(voiceId);
  if (found == dicClip.end() || !found->second) return;
  // Remembered so that Close can stop this voice; an id without a clip leaves the earlier one in
  // place.
  clip = found->second;
  if (content::AudioManager* audio = content::AudioManager::Instance())
    audio->PlayVoice(clip, false, 1.0f, 0.0);
}

void IntimacyIncentive::OnClose() {
  ui::PlayButtonSE();
  Close();
}

void IntimacyIncentive::Close() {
  // The voice is stopped while its bundle is still held, and only then is the reference given
  // back.
  if (clip) {
    if (content::AudioManager* audio = content::AudioManager::Instance()) audio->StopVoice(clip);
  }
  ReleaseBundle();
  ui::AbstractPopup::Close();
}

void IntimacyIncentive::OnDestroy() {
  // Closed with the rest of the stack or with its scene: the bundle still goes back.
  ReleaseBundle();
}

void IntimacyIncentive::ReleaseBundle() {
  // An empty name means nothing is held. Clearing it below makes a second call harmless, as when
  // OnDestroy follows Close.
  if (bundleName.empty()) return;
  content::BundleManager::UnloadAssetBundle(bundleName);
  bundleName.clear();
}

}  // namespace dobon::items

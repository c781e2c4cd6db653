#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/records/goods_records.h"
#include "app/records/member_records.h"
#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::items {

// One level of the intimacy ladder: its reward, locked until the player reaches the level; an
// unlocked voice reward plays its voice when tapped.
class IntimacyIncentiveItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "IntimacyIncentiveItem";
  static constexpr std::int32_t kVoiceReward = 2;

  engine::WeakRef<engine::Text> txtLevel;
  engine::WeakRef<engine::Text> txtIncentive;
  engine::WeakRef<engine::Image> imgIncentive;
  engine::WeakRef<engine::GameObject> goLocked;
  engine::WeakRef<engine::GameObject> goUnLock;
  std::shared_ptr<app::mstIdolIntimacyLv> intimacyLv;
  std::function<void(std::int32_t)> onVoice;

  void SetData(std::shared_ptr<app::mstIdolIntimacyLv> record, std::int32_t currentLevel,
               std::function<void(std::int32_t)> callback);
  bool IsLocked() const { return locked_; }
  void OnClick();

 protected:
  void OnDestroy() override { onVoice = nullptr; }

 private:
  bool locked_ = true;
};

// The intimacy rewards of one member: every level of the ladder with its reward, the levels
// not reached locked, the experience still needed, a greeting in the member's voice once the
// voices are loaded, and the unlocked voice rewards played on tap. The member's voice bundle is
// held while the popup is open and given back however it closes.
class IntimacyIncentive : public ui::AbstractPopup {
 public:
  static constexpr std::int32_t kGreetingVoice = 20;
  static constexpr std::int32_t kGreetingCount = 6;  // voices 20 to 25
  static constexpr std::int32_t kRewardVoiceOffset = 25;

  // Scene data.
  std::vector<std::int32_t> voiceIds{20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::Text> txtLevel;  // may be absent
  engine::WeakRef<engine::Text> txtExp;    // may be absent
  // A number from 0 below the bound; seeded from the device unless a test sets it.
  std::function<int(int)> random;

  // State.
  std::vector<engine::WeakRef<IntimacyIncentiveItem>> items;
  engine::AudioClipPtr clip;
  std::map<std::int32_t, engine::AudioClipPtr> dicClip;
  bool isLoaded = false;
  std::string bundleName;
  std::shared_ptr<app::Intimacy> intimacy;  // never none once shown

  // The record may be none (the player has none yet): level 1 with nothing earned.
  void ShowIntimacyIncentive(std::shared_ptr<app::Intimacy> record, std::int32_t memberId);
  void OnClickVoice(std::int32_t voiceIndex);
  void PlayVoice(std::int32_t voiceId);
  void OnClose();
  void Close() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadVoices(std::int32_t memberId);
  void ReleaseBundle();
  void PlayGreeting();
};

}  // namespace dobon::items

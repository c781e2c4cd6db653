#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/audio_clip_info.h"
#include "content/member_voice_set.h"
#include "engine/component.h"
#include "engine/dropdown.h"
#include "engine/weak_ref.h"

namespace dobon::checker {

// The voice panel of the card checker: every voice id a member's voice set can hold, the
// member's lines played by id, and the member's own line of its introduction
// bundle. It follows the member the browser scene shows; no button here plays a button sound.
//
// The introduction bundle is given back only when its answer brought it (a bundle that never
// came is not released), and an answer for a member chosen before the last is dropped.
class VoiceChecker : public engine::Component {
 public:
  static constexpr std::int32_t kHonninVoiceId = 54;

  // Scene data.
  engine::WeakRef<engine::Dropdown> d_voice;

  std::unique_ptr<content::MemberVoiceSet> voiceSet;
  content::AudioClipInfo honnin;
  // The introduction bundle asked for the current member; `holdsBundle` once it came.
  std::string assetBundleName;
  bool holdsBundle = false;

  // One option per voice id: in-game, then in-game extra, then out-game.
  void SetVoiceList();
  // Gives back the previous member's voices and introduction bundle and loads this member's.
  void LoadMemberVoiceSet(std::int32_t memberId);
  void OnPlayeVoice();
  // The text as a decimal voice id, played from the set; nothing for any other text.
  void PlayVoice(const std::string& text);
  void OnPrevious() { Step(-1); }
  void OnNext() { Step(1); }
  void OnPlayHonnin();
  // The voices and the bundle held now, given back (also when the panel goes with its scene).
  void Release();

 protected:
  void OnDestroy() override { Release(); }

 private:
  void Step(int step);
  // Bumped by every member change: an answer carrying an older number is stale.
  std::uint64_t request_ = 0;
};

}  // namespace dobon::checker

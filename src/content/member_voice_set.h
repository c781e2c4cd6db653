#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset_bundle.h"
#include "engine/audio_clip.h"

namespace dobon::content {

struct DownloadedAssetBundle;

// The spoken lines of one cast member, by voice id. Each member ships three voice bundles, one
// per set type: the out-game lines ("voice_np_007_o"), the in-game line ("voice_np_007_i") and
// the in-game extra lines of the match guide ("voice_np_007_ex"). A set loads the clips of its
// type tables ("np_007_52") from one or more of them through the bundle loader, plays a line
// through the audio player and gives every bundle back when it is unloaded.
//
// A set is empty when made, loading while loadingCount is above 0, ready at 0, and empty for
// good once unloaded: loads still in flight then bring nothing in and their bundle goes back at
// once. A set dropped without Unload unloads itself. A bundle that cannot be had (downloads
// declined, not found) leaves the set without those lines; nothing is reported.
//
// Main thread only.
class MemberVoiceSet {
 public:
  enum class VoiceType : std::int32_t { outGame = 0, inGame = 1, inGameExtra = 2 };

  // The bundle name suffix of each set type, in VoiceType order.
  static constexpr std::array<std::string_view, 3> voiceFileTypes = {"o", "i", "ex"};
  // The voice ids each set type loads, in load order. No id is in two tables; ids 1 and 2 are
  // in none.
  static constexpr std::array<std::int32_t, 45> outGameVoiceIds = {
      3,  6,  7,  8,  9,  10, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
      30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};
  static constexpr std::array<std::int32_t, 1> inGameVoiceIds = {53};
  static constexpr std::array<std::int32_t, 47> inGameExtraVoiceIds = {
      4,  5,  11, 16, 52, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64,
      65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80,
      81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95};

  // One line loaded on its own: the clip (none when the bundle lacks it or it is no sound) and
  // the name of the bundle it came from. Answers whether the receiver keeps the bundle: true,
  // and it holds one reference that it gives back with Unload(bundleName); false (the receiver
  // is gone), and the reference is given back at once.
  using OnClipLoaded =
      std::function<bool(engine::AudioClipPtr clip, const std::string& bundleName)>;

  // The member's voice bundle of that type ("voice_np_007_ex"); none for a member id of 0 or
  // less or a type outside the table.
  static std::optional<std::string> BundleName(std::int32_t memberId, VoiceType type);
  // The clip of a member's voice id ("np_007_52").
  static std::string ClipName(std::int32_t memberId, std::int32_t voiceId);
  // The voice ids of a set type; empty for a type outside the table.
  static std::span<const std::int32_t> VoiceIds(VoiceType type);

  explicit MemberVoiceSet(std::int32_t memberId);
  ~MemberVoiceSet();
  MemberVoiceSet(const MemberVoiceSet&) = delete;
  MemberVoiceSet& operator=(const MemberVoiceSet&) = delete;

  std::int32_t memberId = 0;
  // Bundle loads not answered yet.
  std::int32_t loadingCount = 0;
  // Voice id to clip; a clip is none when its bundle lacks it.
  std::map<std::int32_t, engine::AudioClipPtr> clips;
  // The bundles the set holds, one reference per entry.
  std::vector<std::string> loadBundles;
  // The clip last started by Play.
  engine::AudioClipPtr lastClip;

  // Load the lines of the out-game, in-game or in-game extra type that the set lacks.
  void LoadClip_Out() { LoadClip(VoiceType::outGame); }
  void LoadClip_In() { LoadClip(VoiceType::inGame); }
  void LoadClip_InEx() { LoadClip(VoiceType::inGameExtra); }
  void LoadClip(VoiceType type);
  bool isReady() const { return loadingCount <= 0; }

  // Stops the previous line, then plays the id's clip at the voice volume (not looping, no
  // delay) and answers it; none, and nothing plays, when the id has no clip.
  engine::AudioClipPtr Play(std::int32_t voiceId);
  // Stops the line last started by Play.
  void Stop();
  bool IsPlaying() const;
  bool IsClip(std::int32_t voiceId) const { return clips.contains(voiceId); }
  engine::AudioClipPtr GetClip(std::int32_t voiceId) const;
  void SetClip(std::int32_t voiceId, engine::AudioClipPtr clip);
  // Stops the set's lines, drops the clips and gives back every bundle the set holds.
  void Unload();
  bool IsUnloaded() const { return !life_; }

  // ---- single lines

  // Asks for the type's voice bundle of the member and hands the voice's clip and the bundle's
  // name to the callback (see OnClipLoaded). Nothing is called back when the bundle cannot be
  // had, and nothing is asked without a callback or for a member or voice id of 0 or less.
  static void LoadMemberVoiceClip(std::int32_t memberId, std::int32_t voiceId, VoiceType type,
                                  OnClipLoaded onClipLoaded);
  // Gives back one reference of the bundle; nothing for an empty name.
  static void Unload(const std::string& bundleName);
  // The voice's clip from a bundle the caller holds; none without a bundle.
  static engine::AudioClipPtr LoadVoiceFromAssetBundle(const engine::AssetBundle* bundle,
                                                       std::int32_t memberId, std::int32_t voiceId);
  // The voice's clip among the built-in resources ("Voice/voice_np_007/np_007_52"); none when
  // the app does not ship it.
  static engine::AudioClipPtr LoadVoiceFromResources(std::int32_t memberId, std::int32_t voiceId);

 private:
  // The answer to a load of the type's bundle: whether the set keeps the bundle.
  bool OnBundleLoaded(VoiceType type, const std::string& bundleName,
                      const std::shared_ptr<DownloadedAssetBundle>& entry);

  // Read by the answers of loads in flight: empty once the set is unloaded or gone.
  std::shared_ptr<MemberVoiceSet*> life_ = std::make_shared<MemberVoiceSet*>(this);
};

}  // namespace dobon::content

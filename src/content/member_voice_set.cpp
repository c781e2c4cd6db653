/*
 * Builds bundle and clip names from a member id, fetches the bundles through BundleManager and
 * plays their clips through AudioManager. LoadClip counts a request, OnBundleLoaded takes the
 * answer, fills the clip map and notes the bundle name, and Unload gives back one reference per
 * noted name. Answers reach a set only through life_, which Unload empties. The static single-line
 * methods use none of this state: there the callback's receiver owns the reference.
 */
#include "content/member_voice_set.h"

#include <utility>

#include "content/asset_names.h"
#include "content/audio_clip_source.h"
#include "content/audio_manager.h"
#include "content/bundle_manager.h"
#include "content/bundle_records.h"
#include "engine/builtin_resources.h"

namespace dobon::content {
namespace {

// An enum value can be cast from any integer, so it is checked before it indexes voiceFileTypes:
// -1 and 3 both give none.
std::optional<std::size_t> TypeIndex(MemberVoiceSet::VoiceType type) {
  const auto index = static_cast<std::int32_t>(type);
  if (index < 0 || index >= static_cast<std::int32_t>(MemberVoiceSet::voiceFileTypes.size())) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(index);
}

std::string MemberNumber(std::int32_t memberId) {
  return PaddedDecimal(memberId, 3);
}

}  // namespace

std::optional<std::string> MemberVoiceSet::BundleName(std::int32_t memberId, VoiceType type) {
  const std::optional<std::size_t> index = TypeIndex(type);
  if (memberId <= 0 || !index) return std::nullopt;
  return "voice_np_" + MemberNumber(memberId) + "_" + std::string(voiceFileTypes[*index]);
}

std::string MemberVoiceSet::ClipName(std::int32_t memberId, std::int32_t voiceId) {
  return "np_" + MemberNumber(memberId) + "_" + std::to_string(voiceId);
}

std::span<const std::int32_t> MemberVoiceSet::VoiceIds(VoiceType type) {
  switch (type) {
    case VoiceType::outGame:
      return outGameVoiceIds;
    case VoiceType::inGame:
      return inGameVoiceIds;
    case VoiceType::inGameExtra:
      return inGameExtraVoiceIds;
  }
  // Reached only by a value outside the enum; the empty span makes a loop over it do nothing.
  return {};
}

MemberVoiceSet::MemberVoiceSet(std::int32_t memberId) : memberId(memberId) {}

MemberVoiceSet::~MemberVoiceSet() {
  // Harmless after an explicit Unload, which leaves no clips and no bundle names behind.
  Unload();
}

void MemberVoiceSet::LoadClip(VoiceType type) {
  const std::optional<std::string> name = BundleName(memberId, type);
  BundleManager* loader = BundleManager::Instance();
  // Nothing can answer: the set stays ready without those lines.
  if (!life_ || !name || !loader) return;
  // Counted before the request, so that an answer arriving within the call itself still brings the
  // count back to 0.
  ++loadingCount;
  // Held weakly, so a load in flight neither keeps the set alive nor touches one that is gone.
  // When the lock fails the answer is false and the loader takes the reference back.
  std::weak_ptr<MemberVoiceSet*> self = life_;
  loader->LoadAssetBundle(*name,
                          [self, type, name = *name](std::shared_ptr<DownloadedAssetBundle> entry) {
                            const std::shared_ptr<MemberVoiceSet*> alive = self.lock();
                            return alive && (*alive)->OnBundleLoaded(type, name, entry);
                          });
}

bool MemberVoiceSet::OnBundleLoaded(VoiceType type, const std::string& bundleName,
                                    const std::shared_ptr<DownloadedAssetBundle>& entry) {
  // Lowered before the checks, because a failed load is answered too; otherwise the set would
  // never become ready.
  --loadingCount;
  if (!entry || !entry->assetBundle) return false;
  // Repeats are kept on purpose of the count: loading one type twice notes its name twice, and
  // Unload then gives back two references.
  loadBundles.push_back(bundleName);
  BundleAudioClipSource source(entry->assetBundle.get());
  for (const std::int32_t voiceId : VoiceIds(type)) {
    // An id already present keeps its clip, including one put there by SetClip. A clip the bundle
    // lacks is entered as null, so IsClip says true for it while GetClip answers null.
    if (!clips.contains(voiceId))
      clips.emplace(voiceId, source.LoadClip(ClipName(memberId, voiceId)));
  }
  return true;
}

engine::AudioClipPtr MemberVoiceSet::Play(std::int32_t voiceId) {
  // Comes before the lookup, so asking for an id without a clip still silences the previous line.
  Stop();
  engine::AudioClipPtr clip = GetClip(voiceId);
  if (!clip) return nullptr;
  lastClip = clip;
  if (AudioManager* player = AudioManager::Instance()) player->PlayVoice(clip, false, 1.0f, 0.0);
  return lastClip;
}

void MemberVoiceSet::Stop() {
  if (!lastClip) return;
  if (AudioManager* player = AudioManager::Instance()) player->StopVoice(lastClip);
  lastClip.reset();
}

bool MemberVoiceSet::IsPlaying() const {
  const AudioManager* player = AudioManager::Instance();
  return lastClip && player && player->IsPlaying(lastClip);
}

engine::AudioClipPtr MemberVoiceSet::GetClip(std::int32_t voiceId) const {
  const auto found = clips.find(voiceId);
  return found == clips.end() ? nullptr : found->second;
}

void MemberVoiceSet::SetClip(std::int32_t voiceId, engine::AudioClipPtr clip) {
  clips.insert_or_assign(voiceId, std::move(clip));
}

void MemberVoiceSet::Unload() {
  // Answers still to come bring nothing in from now on.
  life_.reset();
  // The answers that would have lowered the count no longer reach OnBundleLoaded, so it is cleared
  // here and the set reads as ready.
  loadingCount = 0;
  // A clip's sound goes with it: nothing of the set goes on playing.
  if (AudioManager* player = AudioManager::Instance()) {
    // Goes through all clips and not just lastClip, since a caller can take a clip from GetClip
    // and play it on its own.
    for (const auto& [voiceId, clip] : clips) {
      if (clip) player->StopVoice(clip);
    }
  }
  lastClip.reset();
  clips = {};
  // The member is emptied before the first reference goes back, so no name can be given back
  // twice.
  for (const std::string& bundleName : std::exchange(loadBundles, {})) Unload(bundleName);
}

void MemberVoiceSet::LoadMemberVoiceClip(std::int32_t memberId, std::int32_t voiceId,
                                         VoiceType type, OnClipLoaded onClipLoaded) {
  const std::optional<std::string> name = BundleName(memberId, type);
  BundleManager* loader = BundleManager::Instance();
  if (!onClipLoaded || !name || voiceId <= 0 || !loader) return;
  loader->LoadAssetBundle(*name, [onClipLoaded = std::move(onClipLoaded), name = *name, memberId,
                                  voiceId](std::shared_ptr<DownloadedAssetBundle> entry) {
    if (!entry) return false;
    // The reference goes with the answer, so the receiver takes it even without a clip.
    return onClipLoaded(LoadVoiceFromAssetBundle(entry->assetBundle.get(), memberId, voiceId),
                        name);
  });
}

void MemberVoiceSet::Unload(const std::string& bundleName) {
  // A static call, unlike the loading side, so references can be returned when no BundleManager
  // instance is left.
  if (!bundleName.empty()) BundleManager::UnloadAssetBundle(bundleName);
}

engine::AudioClipPtr MemberVoiceSet::LoadVoiceFromAssetBundle(const engine::AssetBundle* bundle,
                                                              std::int32_t memberId,
                                                              std::int32_t voiceId) {
  return BundleAudioClipSource(bundle).LoadClip(ClipName(memberId, voiceId));
}

engine::AudioClipPtr MemberVoiceSet::LoadVoiceFromResources(std::int32_t memberId,
                                                            std::int32_t voiceId) {
  const std::string path =
      "Voice/voice_np_" + MemberNumber(memberId) + "/" + ClipName(memberId, voiceId);
  return AudioClipFromAsset(engine::BuiltinResources::Find(path, engine::AssetType::kAudio));
}

}  // namespace dobon::content

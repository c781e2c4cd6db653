/*
 * Fills the voice drop-down, loads the voices of one member and plays them. LoadMemberVoiceSet
 * first lets go of the previous member through Release, then loads the new set and asks for a
 * bundle whose callback may come later. The request number, raised by Release, tells such a
 * callback whether its member is still the chosen one.
 */
#include "tools/card_checker/voice_checker.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "content/audio_manager.h"
#include "content/bundle_manager.h"
#include "tools/card_checker/ordered_options.h"

namespace dobon::checker {

void VoiceChecker::SetVoiceList() {
  engine::Dropdown* list = d_voice.Get();
  if (!list) return;
  list->ClearOptions();
  std::vector<std::string> texts;
  using Set = content::MemberVoiceSet;
  for (const auto type :
       {Set::VoiceType::inGame, Set::VoiceType::inGameExtra, Set::VoiceType::outGame}) {
    for (const std::int32_t id : Set::VoiceIds(type)) texts.push_back(std::to_string(id));
  }
  list->AddOptions(texts);
  list->RefreshShownValue();
}

// The bundle is unloaded only if a callback has accepted it. A load still under way is not
// unloaded here; its callback finds a changed request number and refuses the bundle.
void VoiceChecker::Release() {
  if (voiceSet) {
    voiceSet->Unload();
    voiceSet.reset();
  }
  if (holdsBundle && !assetBundleName.empty())
    content::BundleManager::UnloadAssetBundle(assetBundleName);
  holdsBundle = false;
  assetBundleName.clear();
  ++request_;
}

void VoiceChecker::LoadMemberVoiceSet(std::int32_t memberId) {
  Release();
  voiceSet = std::make_unique<content::MemberVoiceSet>(memberId);
  voiceSet->LoadClip_Out();
  voiceSet->LoadClip_In();
  voiceSet->LoadClip_InEx();

  assetBundleName = "fxhonnin" + std::to_string(memberId);
  content::BundleManager* loader = content::BundleManager::Instance();
  if (!loader) return;
  const std::uint64_t request = request_;
  engine::WeakRef<VoiceChecker> self(this);
  loader->LoadAssetBundle(
      assetBundleName,
      [self, request, memberId](std::shared_ptr<content::DownloadedAssetBundle> entry) {
        VoiceChecker* panel = self.Get();
        // Gone, or another member chosen since: the bundle goes back at once.
        if (!panel || panel->request_ != request || !entry) return false;
        // Set even when the bundle yields no clip, because returning true keeps the bundle and
        // Release then has to give it back.
        panel->holdsBundle = true;
        if (entry->assetBundle) {
          if (engine::AudioClipPtr clip = content::MemberVoiceSet::LoadVoiceFromAssetBundle(
                  entry->assetBundle.get(), memberId, kHonninVoiceId))
            panel->honnin.audioClip = std::move(clip);
        }
        return true;
      });
}

void VoiceChecker::PlayVoice(const std::string& text) {
  if (!voiceSet) return;
  std::int32_t id = 0;
  // The whole text must be a number: 12 plays voice 12, while 12a stops at the letter and plays
  // nothing.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return;
  voiceSet->Play(id);
}

void VoiceChecker::OnPlayeVoice() {
  engine::Dropdown* list = d_voice.Get();
  if (!list || !voiceSet) return;
  const std::string text = ChosenText(*list);
  if (!text.empty()) PlayVoice(text);
}

void VoiceChecker::Step(int step) {
  engine::Dropdown* list = d_voice.Get();
  if (!list) return;
  const int next = StepInside(*list, list->Value(), step);
  // At either end of the list nothing moves and nothing is played again.
  if (next < 0) return;
  list->SetValue(next);
  const std::string text = ChosenText(*list);
  if (!text.empty()) PlayVoice(text);
}

void VoiceChecker::OnPlayHonnin() {
  if (!honnin.audioClip) return;
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->PlaySE(&honnin, 0.0);
}

}  // namespace dobon::checker

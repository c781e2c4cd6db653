/*
 * Shows the guide member's picture, line and voice, and settles which of several competing
 * requests is heard. Init resets the view and starts the picture load; the table-based calls end
 * in the five-argument SetGuide, which either rejects a request or claims the bubble for kHoldSec
 * seconds, counted down by Update. A request may come before the pictures do, so ShowPicture runs
 * both on a request and when the bundle arrives.
 */
#include "match_scene/navigation_view.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/master_data.h"
#include "app/records/member_records.h"
#include "content/bundle_manager.h"
#include "content/bundle_records.h"
#include "content/ingame_sound.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "match/game.h"
#include "match_scene/guide_data.h"

namespace dobon::match_scene {

void NavigationView::Init(DobonScene* /*scene*/, int32_t member) {
  memberId = member;
  imageId = 0;
  voicePattern = 1;
  if (text_guide) text_guide->SetText("");
  if (image_guide) image_guide->Owner().SetActive(false);
  guideSprites = {};
  if (memberId != 0) {
    if (auto list = app::MasterData::Instance().mstIdolMemberList) {
      if (auto record = list->FindById(memberId))
        voicePattern = std::clamp(record->voicePattern, 1, 2);
    }
    LoadPictures();
  }
  currentPriority = 10;
  Owner().SetActive(true);
}

void NavigationView::LoadPictures() {
  content::BundleManager* loader = content::BundleManager::Instance();
  if (!loader) return;
  bundleName_ = "guidemember" + std::to_string(memberId);
  // Raised before the load call, so that a callback run at once still brings the count back to 0
  // for IsReady.
  ++loadingCount;
  // The load can outlast the view, so the callback must not capture a bare this.
  engine::WeakRef<NavigationView> self(this);
  loader->LoadAssetBundle(bundleName_, [self](std::shared_ptr<content::DownloadedAssetBundle> b) {
    NavigationView* view = self.Get();
    if (!view) return false;
    --view->loadingCount;
    if (b && b->assetBundle) {
      for (std::size_t i = 0; i < types.size(); ++i) {
        const std::string name =
            std::string("guide_") + types[i] + "_" + std::to_string(view->memberId);
        if (b->assetBundle->LoadAsset(name, engine::AssetType::kSprite))
          view->guideSprites[i] = view->bundleName_ + "/" + name;
      }
      view->ShowPicture();
    }
    // Matches what the callback returns, so OnDestroy unloads the bundle just when this callback
    // answered true.
    view->bundleHeld_ = b != nullptr;
    return view->bundleHeld_;
  });
}

void NavigationView::ShowPicture() {
  if (!image_guide) return;
  const std::string& sprite = guideSprites[static_cast<std::size_t>(imageId)];
  if (sprite.empty()) return;
  image_guide->SetSprite(sprite);
  image_guide->Owner().SetActive(true);
}

void NavigationView::SetGuide(int32_t image, std::optional<std::string_view> text, int32_t voiceId,
                              int32_t priority, bool always) {
  // A lower number wins. With currentPriority 0 and 1.5 s left, a request of priority 10 is
  // dropped whole, while another of priority 0 replaces the line and restarts the hold.
  if (waitPriority != 0.0f && priority > currentPriority) return;
  currentPriority = priority;
  waitPriority = kHoldSec;
  // Types count from 1 and sprites from 0: type 2 gives index 1, and an out-of-range 5 is clamped
  // to the same.
  imageId = std::clamp(image, 1, static_cast<int32_t>(types.size())) - 1;
  ShowPicture();
  const match::Game& game = match::Game::Instance();
  if (voiceId != 0 && (game.guideActive || always)) {
    lastVoiceId = voiceId;
    if (content::IngameSound* sound = content::IngameSound::Instance()) sound->PlayVoice(voiceId);
  }
  if (text && text_guide) {
    isAutoMode = game.autoPlayActive;
    text_guide->SetText(std::string(isAutoMode ? "<color=#2B5FC4ff>" : "<color=#333333ff>") +
                        std::string(*text) + "</color>");
  }
}

void NavigationView::SetGuide(int32_t guideId, int32_t priority, bool always) {
  const GuideData::Guide* guide = GuideData::Get(guideId);
  if (!guide) return;
  SetGuide(guide->image, guide->GetText(voicePattern), guide->id, priority,
           guide->always || always);
}

void NavigationView::SetGuideV(int32_t guideId, bool playVoice) {
  const GuideData::Guide* guide = GuideData::Get(guideId);
  if (!guide) return;
  SetGuide(guide->image, guide->GetText(voicePattern), playVoice ? guide->id : 0, 0, guide->always);
}

void NavigationView::Update() {
  const float dt = static_cast<float>(GetEngine().GetClock().DeltaTime());
  // The floor of exactly 0 matters, because SetGuide tests for != 0.
  waitPriority = std::max(0.0f, waitPriority - dt);
  if (serifWindow) serifWindow->SetActive(match::Game::Instance().guideActive);
}

void NavigationView::OnDestroy() {
  if (bundleHeld_) content::BundleManager::UnloadAssetBundle(bundleName_);
}

}  // namespace dobon::match_scene

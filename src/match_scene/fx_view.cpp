/*
 * Plays one member's cut-ins and hands back how many seconds each lasts, so the caller can time
 * its wait. Init hides everything and asks the bundle loader for the one picture that every cut-in
 * shares. The answer comes through a callback that stores the picture's name and lowers
 * loadingCount, on which IsReady rests. Until a picture name is stored, a show request returns 0
 * and leaves the screen alone.
 */
#include "match_scene/fx_view.h"

#include <memory>

#include "content/bundle_manager.h"
#include "engine/asset_bundle.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/weak_ref.h"
#include "match/dobon_const.h"

namespace dobon::match_scene {

float FxCutinItem::Show(const std::string& picture) {
  if (spriteMember) {
    spriteMember->SetSprite(picture);
    spriteMember->Owner().SetActive(!picture.empty());
  }
  // Off, then on: SetActive(true) alone changes nothing on an object that is already active, so a
  // cut-in shown twice in a row would not start over.
  Owner().SetActive(false);
  Owner().SetActive(true);
  return waitTime;
}

void FxCutinItem::Hide() {
  Owner().SetActive(false);
}

template <class F>
void FxView::ForEachItem(F&& f) {
  for (FxCutinItem* item : {cutinBurst, cutinDobon, cutinDobonReturn})
    if (item) f(*item);
  for (auto& kind : cutinSuit)
    for (FxCutinItem* item : kind)
      if (item) f(*item);
}

void FxView::Init(int32_t member) {
  memberId = member;
  Clear();
  LoadImage();
  Owner().SetActive(true);
}

void FxView::LoadImage() {
  content::BundleManager* loader = content::BundleManager::Instance();
  if (!loader) return;
  ++loadingCount;
  const std::string bundle = "fxmember" + std::to_string(memberId);
  // Captured by value to be compared with memberId when the answer comes. After Init(3) and then
  // Init(5), the answer for 3 lowers the count but leaves the picture alone.
  const int32_t member = memberId;
  engine::WeakRef<FxView> self(this);
  // The picture stays usable after the loader gives the bundle back.
  loader->LoadAsset<engine::AssetType::kSprite>(bundle, "cutin_dobon_" + std::to_string(member),
                                                [self, member](engine::AssetPtr sprite) {
                                                  FxView* view = self.Get();
                                                  if (!view) return;
                                                  // Lowered ahead of the checks below, so a failed or
                                                  // outdated load counts as finished too; otherwise
                                                  // IsReady would stay false.
                                                  --view->loadingCount;
                                                  // An answer for a member asked before the last
                                                  // Init is not ours.
                                                  if (sprite && view->memberId == member)
                                                    view->spriteCutinMember = sprite->Name();
                                                });
}

void FxView::Clear() {
  ForEachItem([](FxCutinItem& item) { item.Hide(); });
}

float FxView::ShowItem(FxCutinItem* item) {
  if (!item || spriteCutinMember.empty()) return 0.0f;
  return item->Show(spriteCutinMember);
}

float FxView::ShowSuit(SuitKind kind, int suit) {
  if (!match::DobonConst::IsSuit(suit)) return 0.0f;
  return ShowItem(cutinSuit[kind][static_cast<std::size_t>(suit - 1)]);
}

}  // namespace dobon::match_scene

/*
 * Draws a card picture on an image that may be gone at any time, so the image is looked up again
 * whenever it is hidden or shown. Loads hide the picture first and reveal it from the arrival
 * callback, except when switching forms, where the old picture stays until then.
 */
#include "ui/common_card.h"

#include <utility>

#include "engine/game_object.h"

namespace dobon::ui {

void Common_Card::LoadCardImage(const std::string& folder, const std::string& file) {
  HidePicture();
  LoadBundleOrPlaceholder(folder, file, [this](const engine::AssetPtr& s) { ShowPicture(s); });
}

void Common_Card::LoadDefaultImage() {
  HidePicture();
  LoadPlaceholder([this](const engine::AssetPtr& s) { ShowPicture(s); });
}

void Common_Card::ChangeCardImage(std::int32_t id, std::shared_ptr<app::mstIdolCard> card) {
  // A tap reports the form shown.
  if (card) SetMst(std::move(card));
  const std::string name = CardImageName(id);
  LoadFromBundle(name, name, [this](const engine::AssetPtr& s) { ShowPicture(s); });
}

bool Common_Card::IsCardActive() const {
  const engine::Image* image = imgCard.Get();
  return image != nullptr && image->Owner().ActiveSelf();
}

void Common_Card::OnCardTap() {
  // Called through a copy, since the callback may replace or clear onTap while it runs.
  if (OnClickDelegate tap = onTap) tap(mst());
}

void Common_Card::OnCardLongTap() {
  if (OnLongTapDelegate longTap = onLongTap) longTap(mst());
}

void Common_Card::HidePicture() {
  if (engine::Image* image = imgCard.Get()) image->Owner().SetActive(false);
}

void Common_Card::ShowPicture(const engine::AssetPtr& sprite) {
  engine::Image* image = imgCard.Get();
  if (image == nullptr) return;
  shown_ = sprite;
  image->SetSprite(sprite);
  image->Owner().SetActive(true);
}

}  // namespace dobon::ui

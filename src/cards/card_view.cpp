/*
 * Shows one master card's picture in a popup that can be closed only after the picture has loaded:
 * SetCardData stores the callbacks and starts the load, OnCardLoaded activates the view and its
 * close button.
 */
#include "cards/card_view.h"

#include <utility>

#include "app/utility.h"
#include "engine/bind_weak.h"
#include "ui/button_sound.h"

namespace dobon::cards {

void CardView::SetCardData(std::shared_ptr<app::mstIdolCard> card, std::function<void()> finish,
                           std::function<void()> load) {
  onFinish = std::move(finish);
  onLoad = std::move(load);
  loaded = false;
  if (engine::GameObject* close = goZooOut.Get()) close->SetActive(false);
  engine::GameObject* parent = goCard.Get();
  if (parent == nullptr) return;
  auto* picture = app::Utility::Instantiate<ui::Common_Card>(cardTemplate, parent);
  if (picture == nullptr) return;
  common_card = picture;
  picture->SetCardData(std::move(card), {}, engine::BindWeak(this, &CardView::OnCardLoaded), {});
}

void CardView::OnCardLoaded() {
  loaded = true;
  // Called through a copy, since the callback may destroy the view and OnDestroy clears onLoad.
  if (std::function<void()> load = onLoad) load();
  if (!IsAlive()) return;
  Owner().SetActive(true);
  if (engine::GameObject* close = goZooOut.Get()) close->SetActive(true);
}

void CardView::OnClose() {
  if (!loaded || !IsAlive()) return;
  ui::PlayButtonSE();
  // Moved out before Close, because OnDestroy clears onFinish.
  std::function<void()> finish = std::move(onFinish);
  Close();
  if (finish) finish();
}

void CardView::OnDestroy() {
  onFinish = nullptr;
  onLoad = nullptr;
}

}  // namespace dobon::cards

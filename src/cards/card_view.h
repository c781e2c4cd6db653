#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/records/member_records.h"
#include "engine/game_object.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"
#include "ui/common_card.h"

namespace dobon::cards {

// A master card's picture full size. It can be closed only once the picture is there.
class CardView : public ui::AbstractPopup {
 public:
  // Scene data.
  std::string cardTemplate = ui::kCommonCardLargeTemplate;
  engine::WeakRef<engine::GameObject> goCard;
  engine::WeakRef<engine::GameObject> goZooOut;  // the close button

  // State.
  engine::WeakRef<ui::Common_Card> common_card;
  bool loaded = false;
  std::function<void()> onFinish;
  std::function<void()> onLoad;

  void SetCardData(std::shared_ptr<app::mstIdolCard> card, std::function<void()> finish,
                   std::function<void()> load);
  // The button sound, close, then the finish callback.
  void OnClose();

 protected:
  void OnDestroy() override;

 private:
  void OnCardLoaded();
};

}  // namespace dobon::cards

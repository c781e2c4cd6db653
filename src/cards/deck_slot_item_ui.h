#pragma once

#include <functional>
#include <memory>

#include "cards/deck_slot_item_base.h"

namespace dobon::cards {

// The tappable slot of the deck editor and the automatic proposal.
class CardDeckItemUI : public CardDeckItemBase {
 public:
  using OnCardDelegate = std::function<void(std::shared_ptr<app::userIdolCard>)>;

  OnCardDelegate onClick;
  OnCardDelegate onLongTap;

  // Without callbacks (the proposal) the slot ignores taps.
  void SetCardDataUI(std::shared_ptr<app::mstIdolCard> mst, std::shared_ptr<app::userIdolCard> user,
                     OnCardDelegate click, OnCardDelegate longTap);
  // The grand-prix layout.
  void SetCardDataGP(std::shared_ptr<app::mstIdolCard> mst,
                     std::shared_ptr<app::userIdolCard> user);

 protected:
  void OnSelectCard(std::shared_ptr<app::mstIdolCard> card) override;
  void OnLoadCardImage() override {}
  void OnLongTapCard(std::shared_ptr<app::mstIdolCard> card) override;
  void OnDestroy() override;

 private:
  // A tap on the picture of the slot's own card goes to the callback with the slot's card.
  void Report(const std::shared_ptr<app::mstIdolCard>& card, const OnCardDelegate& callback);
};

}  // namespace dobon::cards

/*
 * Fills a deck slot with a card and passes taps on its picture to the callbacks. The setters store
 * the records first and then have the base class draw them. Taps come back through OnSelectCard
 * and OnLongTapCard, which share the checks in Report.
 */
#include "cards/deck_slot_item_ui.h"

#include <utility>

#include "ui/button_sound.h"

namespace dobon::cards {

void CardDeckItemUI::SetCardDataUI(std::shared_ptr<app::mstIdolCard> mst,
                                   std::shared_ptr<app::userIdolCard> user, OnCardDelegate click,
                                   OnCardDelegate longTap) {
  SetEnabled(true);
  mstCard = std::move(mst);
  userCard = std::move(user);
  onClick = std::move(click);
  onLongTap = std::move(longTap);
  // Drawing reads the stored records, so it has to follow the assignments above.
  SetCardImg(DeckShowType::Type_UI);
  ActiveOshiFrame(false);
}

void CardDeckItemUI::SetCardDataGP(std::shared_ptr<app::mstIdolCard> mst,
                                   std::shared_ptr<app::userIdolCard> user) {
  SetEnabled(true);
  mstCard = std::move(mst);
  userCard = std::move(user);
  SetCardImg(DeckShowType::Type_GP);
  ActiveOshiFrame(false);
}

void CardDeckItemUI::Report(const std::shared_ptr<app::mstIdolCard>& card,
                            const OnCardDelegate& callback) {
  // A picture of card 6 in a slot holding card 5 stops here, before any sound is played.
  if (!card || !userCard || card->cardId != userCard->cardId || !callback) return;
  ui::PlayButtonSE();
  OnCardDelegate call = callback;  // the callback may replace the slot's own
  call(userCard);
}

void CardDeckItemUI::OnSelectCard(std::shared_ptr<app::mstIdolCard> card) {
  Report(card, onClick);
}

void CardDeckItemUI::OnLongTapCard(std::shared_ptr<app::mstIdolCard> card) {
  Report(card, onLongTap);
}

void CardDeckItemUI::OnDestroy() {
  onClick = nullptr;
  onLongTap = nullptr;
}

}  // namespace dobon::cards

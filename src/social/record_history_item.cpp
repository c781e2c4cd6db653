/*
 * Fills one history row from a match entry. The texts are set at once, while ticket pictures
 * arrive later through a loader callback, so a slot stays hidden until then.
 */
#include "social/record_history_item.h"

#include <utility>

#include "content/image_loder.h"

namespace dobon::social {

void RecordHistoryItem::SetData(const app::userGameRecordHistory& history) {
  engine::GameObject* pointObject = pt.parent.Get();
  if (pointObject != nullptr) pointObject->SetActive(false);
  if (engine::Text* text = txtTime.Get()) text->SetText(history.elapsedDt);
  if (engine::Text* text = txtHeart.Get()) text->SetText(std::to_string(history.heartCnt));
  if (engine::Text* text = pt.text.Get()) text->SetText(std::to_string(history.oshiMemberPt));
  if (pointObject != nullptr) pointObject->SetActive(history.oshiMemberPt > 0);

  // Both slots are hidden before loading, so a row filled again does not keep a picture from its
  // earlier entry.
  for (const auto& ticket : imgTickets) {
    if (engine::Image* image = ticket.Get()) image->Owner().SetActive(false);
  }
  std::size_t slot = 0;
  // An id of 0 means no ticket and uses up no slot: with coin id 0 and card id 5,
  // icon_gticket_5_01 goes to slot 0.
  if (history.coinUpTicketId != 0) {
    LoadTicket(slot++, "icon_cticket_" + std::to_string(history.coinUpTicketId) + "_01");
  }
  if (history.cardExpUpTicketId != 0) {
    LoadTicket(slot++, "icon_gticket_" + std::to_string(history.cardExpUpTicketId) + "_01");
  }
}

void RecordHistoryItem::LoadTicket(std::size_t slot, const std::string& name) {
  content::ImageLoder* loader = content::ImageLoder::Instance();
  if (slot >= imgTickets.size() || loader == nullptr) return;
  // The picture may come after the row is gone.
  loader->LoadLocalSprite(
      kTicketFolder, name,
      [image = imgTickets[slot]](engine::AssetPtr sprite) {
        engine::Image* target = image.Get();
        if (target == nullptr || !sprite || sprite->IsPlaceholder()) return;
        target->SetSprite(sprite);
        target->Owner().SetActive(true);
      },
      true);
}

}  // namespace dobon::social

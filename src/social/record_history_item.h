#pragma once

#include <array>
#include <string>

#include "app/records/card_records.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"

namespace dobon::social {

// One recent match of the play history: how long ago, the hearts bet, the favourite-member
// points won and the tickets used.
class RecordHistoryItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "RecordHistoryItem";

  struct point {
    engine::WeakRef<engine::GameObject> parent;  // shown only when points were won
    engine::WeakRef<engine::Text> text;
  };

  engine::WeakRef<engine::Text> txtTime;
  engine::WeakRef<engine::Text> txtHeart;
  point pt;
  std::array<engine::WeakRef<engine::Image>, 2> imgTickets;

  // Tickets take the slots from the first on: the coin ticket, then the card-experience
  // ticket. A slot shows once its picture has come; one the app lacks stays hidden.
  void SetData(const app::userGameRecordHistory& history);

  static constexpr const char* kTicketFolder = "iconItem";

 private:
  void LoadTicket(std::size_t slot, const std::string& name);
};

}  // namespace dobon::social

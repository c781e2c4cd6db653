#pragma once

#include "engine/math.h"
#include "ui/common_card_base.h"

namespace dobon::cards {

// Template names of the card detail popup, the full-size view and their card pictures.
inline constexpr const char* kCardInformationTemplate = "CardInformation";
inline constexpr const char* kCardViewTemplate = "CardView";
inline constexpr const char* kCardInformationCard = "CardInformation_Card";
inline constexpr const char* kCardViewCard = "CardView_Card";

// The detail popup ("CardInformation": "cardNode", the texts, "btnBefore", "btnAfter",
// "btnZoom", "btnVoice", "btnMovie", "btnHomeLock", "btnHomeUnLock", "goChange/btnSet",
// "goChange/btnRemove", "btnClose", "goDark") and the full-size view ("CardView": "goCard",
// "goZooOut").
void RegisterCardDetailTemplates();

// A card picture ("imgCard") of the size that reports taps and holds, registered under the
// name; a zero size makes it fill the node it is put in.
void RegisterCardPictureTemplate(const char* name, engine::Vec2 size,
                                 ui::Common_Card_Base::CARDSIZE cardSize);

}  // namespace dobon::cards

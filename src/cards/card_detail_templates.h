#pragma once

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

}  // namespace dobon::cards

#pragma once

namespace dobon::engine {
class GameObject;
}

namespace dobon::cards {

class CardDeckUI;

inline constexpr const char* kCardDeckItemUITemplate = "CardDeckItemUI";
inline constexpr const char* kDeckSlotCard = "CardDeckItemUI_Card";
inline constexpr const char* kAutoDeckConfItemTemplate = "AutoDeckConfItem";
inline constexpr const char* kAutoCardDeckTemplate = "AutoCardDeck";

// The deck slot ("cardNode", "goOshiFrame", "txtLevel", "goMax", "txtPctg", "txtGP", "goLock"),
// the proposal popup ("goParent" with one choice button "Conf<i>" per proposal, the slot nodes
// "goDeckItemUINode0".."4", "txtOshiMemberName", "txtTotalPctg", "goCrown", "txtNothing",
// "btnOk", "btnCancel") and its choice button.
void RegisterDeckEditorTemplates();

// The deck editor "CardDeckUI" under the collection page: the slot nodes, the totals,
// "btnLeft", "btnRight" and "btnAutoDeck".
CardDeckUI* BuildCardDeckUI(engine::GameObject& parent);

}  // namespace dobon::cards

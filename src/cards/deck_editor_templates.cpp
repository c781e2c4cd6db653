/*
 * Builds in code the node trees of the deck slot, of the proposal popup with its choice buttons
 * and of the deck editor, and hands each component references to the nodes it works on.
 * RegisterDeckEditorTemplates files builders under template names, so it has to run before those
 * names are instantiated; BuildCardDeckUI builds its tree at once under a given parent. Popup and
 * editor get their slot nodes and total texts from the same two function templates, which need a
 * screen type with matching field names. The slot nodes start as empty places, and both screens
 * receive the slot's template name for filling them.
 */
#include "cards/deck_editor_templates.h"

#include <string>
#include <utility>

#include "cards/auto_card_deck.h"
#include "cards/card_deck_ui.h"
#include "cards/card_detail_templates.h"
#include "cards/deck_slot_item_ui.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/linear_layout_group.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "ui/template_parts.h"

namespace dobon::cards {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vec2;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::TapButton;
using ui::template_parts::WindowRoot;

// Five slots and the two arrows beside them fit the screen's width side by side.
constexpr Vec2 kSlotSize{104.0f, 160.0f};
// BuildSlotParts makes the card node 44 units shorter than the slot, 160 - 44 = 116. The two
// heights have to change together, or the picture no longer matches its node.
constexpr Vec2 kSlotCardSize{104.0f, 116.0f};  // the card node of a slot
// With slots 104 wide, 8 units stay free between neighbours. The centres lie at -224, -112, 0, 112
// and 224, so the row reaches 276 to either side, just short of the editor's arrows, which begin
// at 280.
constexpr float kSlotPitch = 112.0f;

// The slot is activated last because CardDeckItemBase::Awake hides txtGP and the lock through the
// slot's fields, which must be filled by then. txtGP has to follow BuildSlotParts, since it copies
// the position of txtPctg.
bool BuildSlot(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered(kSlotSize);
  // Scene data is set before the slot wakes.
  root.SetActive(false);
  auto* slot = root.AddComponent<CardDeckItemUI>();
  slot->cardTemplate = kDeckSlotCard;
  BuildSlotParts(root, *slot, kSlotSize);
  // In a grand-prix deck the grand-prix percentage stands where the support percentage does.
  slot->txtGP =
      AddText(root, "txtGP", {50.0f, 20.0f},
              engine::RectTransform::Of(slot->txtPctg.Get()->Owner())->AnchoredPosition());
  slot->txtGP.Get()->SetAlignment(engine::TextAnchor::kMiddleRight);
  root.SetActive(true);
  return true;
}

// The five slot nodes side by side, N to SEC.
template <class Screen>
void SlotNodes(GameObject& parent, Vec2 position, Screen* screen) {
  // The 2 subtracted from the index centres a row of five; with another array size the row would
  // sit off centre.
  for (std::size_t i = 0; i < screen->goDeckItemUINode.size(); ++i) {
    screen->goDeckItemUINode[i] =
        &Child(parent, "goDeckItemUINode" + std::to_string(i), kSlotSize,
               {position.x + (static_cast<float>(i) - 2.0f) * kSlotPitch, position.y});
  }
}

template <class Screen>
void TotalTexts(GameObject& parent, Vec2 position, Screen* screen) {
  screen->txtOshiMemberName =
      AddText(parent, "txtOshiMemberName", {300.0f, 36.0f}, {position.x - 150.0f, position.y});
  // This box ends at 140 + 80 = 220, exactly where the box of the percent sign begins (240 - 20),
  // so the two have to be moved together.
  screen->txtTotalPctg =
      AddText(parent, "txtTotalPctg", {160.0f, 36.0f}, {position.x + 140.0f, position.y});
  screen->txtPercent =
      AddText(parent, "txtPercent", {40.0f, 36.0f}, {position.x + 240.0f, position.y});
  screen->txtPercent.Get()->SetText("%");
  // SlotMark leaves the crown hidden, so it stays out of sight until the screen switches it on.
  screen->goCrown = &SlotMark(parent, "goCrown", {40.0f, 40.0f}, {position.x + 40.0f, position.y});
  screen->txtDeckNow =
      AddText(parent, "txtDeckNow", {40.0f, 36.0f}, {position.x - 40.0f, position.y + 40.0f});
  screen->txtDeckMax =
      AddText(parent, "txtDeckMax", {40.0f, 36.0f}, {position.x + 40.0f, position.y + 40.0f});
  screen->txtDeckNow.Get()->SetAlignment(engine::TextAnchor::kMiddleCenter);
  screen->txtDeckMax.Get()->SetAlignment(engine::TextAnchor::kMiddleCenter);
  // The total and its percent sign read as one.
  screen->txtTotalPctg.Get()->SetAlignment(engine::TextAnchor::kMiddleRight);
  screen->txtPercent.Get()->SetAlignment(engine::TextAnchor::kMiddleLeft);
  // Words for the numbers: the support total above it, "デッキ 1 / 3" for the deck shown.
  auto label = [&parent](std::string name, const char* words, Vec2 size, Vec2 at,
                         engine::TextAnchor alignment) {
    Text* text = AddText(parent, std::move(name), size, at);
    text->SetText(words);
    text->SetAlignment(alignment);
  };
  label("txtTotalLabel", "応援合計", {160.0f, 24.0f}, {position.x + 140.0f, position.y + 32.0f},
        engine::TextAnchor::kMiddleCenter);
  label("txtDeckLabel", "デッキ", {100.0f, 36.0f}, {position.x - 110.0f, position.y + 40.0f},
        engine::TextAnchor::kMiddleRight);
  label("txtDeckSlash", "/", {40.0f, 36.0f}, {position.x, position.y + 40.0f},
        engine::TextAnchor::kMiddleCenter);
}

// The mark fills the button's full 180 by 60, but SlotMark makes it ignore taps, so they still
// reach the button beneath it.
bool BuildConfItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({180.0f, 60.0f});
  root.AddComponent<Image>();
  auto* item = root.AddComponent<AutoDeckConfItem>();
  root.AddComponent<Button>()->onClick.AddListener(item, [item] { item->OnSelectConf(); });
  // The mark of the chosen order lies under its title.
  item->selectActive = &SlotMark(root, "selectActive", {180.0f, 60.0f}, {});
  item->txtSelectTitle = AddText(root, "txtSelectTitle", {180.0f, 60.0f}, {});
  return true;
}

bool BuildAutoCardDeck(GameObject& root) {
  WindowRoot(root);
  auto* popup = root.AddComponent<AutoCardDeck>();
  popup->slotTemplate = kCardDeckItemUITemplate;
  popup->confItemTemplate = kAutoDeckConfItemTemplate;
  GameObject& buttons = Child(root, "goParent", {600.0f, 60.0f}, {0.0f, 300.0f});
  // Three choice buttons of 180 with gaps of 10 take 560 of the row's 600 units; a fourth would
  // not fit at that width.
  buttons.AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10.0f);
  popup->goParent = &buttons;
  SlotNodes(root, {0.0f, 60.0f}, popup);
  TotalTexts(root, {0.0f, -100.0f}, popup);
  // The notice shares its centre with the slot row and starts hidden. It takes the slots' place
  // when an answer brings no proposals.
  GameObject& nothing = Child(root, "txtNothing", {500.0f, 60.0f}, {0.0f, 60.0f});
  popup->txtNothing = nothing.AddComponent<Text>();
  nothing.SetActive(false);
  TapButton(root, "btnOk", {160.0f, 72.0f}, {-100.0f, -300.0f}, popup,
            [](AutoCardDeck& p) { p.OnOk(); });
  TapButton(root, "btnCancel", {160.0f, 72.0f}, {100.0f, -300.0f}, popup,
            [](AutoCardDeck& p) { p.OnCancel(); });
  return true;
}

}  // namespace

void RegisterDeckEditorTemplates() {
  // BuildSlot gives this name to the slot as its cardTemplate, and SetCardImg instantiates the
  // picture by it.
  RegisterCardPictureTemplate(kDeckSlotCard, kSlotCardSize,
                              ui::Common_Card_Base::CARDSIZE::card_small);
  engine::TemplateRegistry::Register(kCardDeckItemUITemplate, BuildSlot);
  engine::TemplateRegistry::Register(kAutoDeckConfItemTemplate, BuildConfItem);
  engine::TemplateRegistry::Register(kAutoCardDeckTemplate, BuildAutoCardDeck);
}

// The caller goes on with Init and then SetData on the returned editor, which takes the callback
// for a change of deck.
CardDeckUI* BuildCardDeckUI(GameObject& parent) {
  GameObject& root = Child(parent, "CardDeckUI", {640.0f, 300.0f}, {0.0f, 260.0f});
  auto* editor = root.AddComponent<CardDeckUI>();
  editor->slotTemplate = kCardDeckItemUITemplate;
  editor->autoDeckTemplate = kAutoCardDeckTemplate;
  // The automatic choice above the slots' pictures, the arrows outside the outer slots.
  SlotNodes(root, {0.0f, 20.0f}, editor);
  TotalTexts(root, {0.0f, -110.0f}, editor);
  TapButton(root, "btnLeft", {40.0f, 60.0f}, {-300.0f, 40.0f}, editor,
            [](CardDeckUI& e) { e.OnLeft(); });
  TapButton(root, "btnRight", {40.0f, 60.0f}, {300.0f, 40.0f}, editor,
            [](CardDeckUI& e) { e.OnRight(); });
  // The slots end at 20 + 80 = 100 and this button spans 104 to 148, so it clears them and stays
  // within the root's upper edge at 150. The field keeps the button's node, not the button itself.
  editor->goAutoDeckBtn =
      &TapButton(root, "btnAutoDeck", {140.0f, 44.0f}, {230.0f, 126.0f}, editor, [](CardDeckUI& e) {
         e.OnAutoSetDeck();
       })->Owner();
  return editor;
}

}  // namespace dobon::cards

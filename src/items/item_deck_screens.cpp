/*
 * Builds the object trees of the item-deck popup, the two stand-alone editors and the item tile,
 * and registers their builders as templates. BuildPage makes one deck editor with its slots,
 * arrows and tile parent; the popup holds two such pages and each editor one. The builders store
 * the created objects in the components' fields and bind the buttons to the components' handlers.
 * Deck contents are not touched here: pages start with blank slots and no tiles.
 */
#include "items/item_deck_screens.h"

#include <string>
#include <utility>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "items/item_deck.h"
#include "items/item_template_parts.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"

namespace dobon::items {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Vec2;
using template_parts::AddButton;
using template_parts::AddImage;
using template_parts::Hidden;
using template_parts::ScreenRoot;
using ui::template_parts::AddText;
using ui::template_parts::Child;

// One page of decks: five slots, the arrows and numbers, and the tiles' parent.
ItemDeckPage& BuildPage(GameObject& root, std::string name, ItemKind kind) {
  GameObject& object = Child(root, std::move(name), {640.0f, 900.0f}, {0.0f, 40.0f});
  auto* page = object.AddComponent<ItemDeckPage>();
  page->kind = kind;
  const Vec2 slotSize{100.0f, 100.0f};
  // Slot centres lie 120 apart around the middle: i = 0 gives x = -240, i = 2 gives 0 and i = 4
  // gives 240. The count has to equal ItemDeckBook::slotCnt.
  for (int i = 0; i < 5; ++i) {
    GameObject& slotObject = Child(object, "Slot" + std::to_string(i), slotSize,
                                   {-240.0f + 120.0f * static_cast<float>(i), 360.0f});
    slotObject.AddComponent<Image>();
    auto* slot = slotObject.AddComponent<ItemDeckSlot>();
    // i is captured by value, so each button keeps its own slot number after the loop has moved
    // on.
    slotObject.AddComponent<Button>()->onClick.AddListener(
        page, [page, i] { page->OnDeckItemChange(i); });
    slot->imgBack = AddImage(slotObject, "Back", slotSize);
    // Background, icon and count box start inactive, so a slot shows none of them until something
    // switches them on.
    slot->imgBack.Get()->Owner().SetActive(false);
    slot->imgItem = AddImage(slotObject, "Icon", slotSize);
    slot->imgItem.Get()->Owner().SetActive(false);
    GameObject& count = Hidden(Child(slotObject, "Count", {50.0f, 24.0f}, {25.0f, -38.0f}));
    slot->goCount = &count;
    slot->txtCount = AddText(count, "Text", {50.0f, 24.0f}, {});
    // Appending in loop order makes the index in changeItemDecks equal the number the slot's
    // button passes to OnDeckItemChange.
    page->changeItemDecks.emplace_back(slot);
  }
  AddButton(object, "btnLeft", {60.0f, 80.0f}, {-290.0f, 260.0f}, page, &ItemDeckPage::OnLeft);
  AddButton(object, "btnRight", {60.0f, 80.0f}, {290.0f, 260.0f}, page, &ItemDeckPage::OnRight);
  page->txtDeckNow = AddText(object, "DeckNow", {60.0f, 40.0f}, {-30.0f, 260.0f});
  page->txtDeckMax = AddText(object, "DeckMax", {60.0f, 40.0f}, {30.0f, 260.0f});
  page->goParent = &Child(object, "Items", {600.0f, 500.0f}, {0.0f, -40.0f});
  // Only the glow-stick page gets this notice. On a stamp page the reference stays unset, so code
  // shared by both kinds must check it before use.
  if (kind == ItemKind::Item_Cyalume) {
    GameObject& nothing = Hidden(Child(object, "Nothing", {500.0f, 60.0f}, {0.0f, 0.0f}));
    nothing.AddComponent<engine::Text>()->SetText("サイリウムを所持していません");
    page->nothing = &nothing;
  }
  return *page;
}

template <class Popup>
void AddClose(GameObject& root, Popup* popup) {
  AddButton(root, "btnClose", {200.0f, 72.0f}, {0.0f, -500.0f}, popup, &Popup::OnClose);
}

bool BuildChangeItemSelect(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<ChangeItemSelect>();
  // The order must follow PageType, stamps at 0 and glow sticks at 1, because the tab buttons
  // below pass those same numbers.
  popup->changeItemPageBases.emplace_back(&BuildPage(root, "ShutampPage", ItemKind::Item_Shutanmp));
  popup->changeItemPageBases.emplace_back(&BuildPage(root, "CyalumePage", ItemKind::Item_Cyalume));
  AddButton(root, "btnShutamp", {160.0f, 60.0f}, {-90.0f, 500.0f}, popup,
            [](ChangeItemSelect& p) { p.OnChangePageType(0); });
  AddButton(root, "btnCyalume", {160.0f, 60.0f}, {90.0f, 500.0f}, popup,
            [](ChangeItemSelect& p) { p.OnChangePageType(1); });
  AddClose(root, popup);
  return true;
}

// Editor must derive from ItemDeckEditor, which supplies the page field and, through
// ItemDeckPopup, the OnClose that AddClose binds.
template <class Editor>
bool BuildEditor(GameObject& root, ItemKind kind) {
  ScreenRoot(root);
  auto* editor = root.AddComponent<Editor>();
  editor->page = &BuildPage(root, "Page", kind);
  AddClose(root, editor);
  return true;
}

bool BuildTile(GameObject& root) {
  template_parts::ItemTileParts parts;
  auto* tile = template_parts::ItemTile<ItemDeckTile>(root, parts);
  tile->imgItem = parts.icon;
  tile->goCount = parts.countBox;
  tile->txtCount = parts.countText;
  // The marks are kept as game objects, not images, because they are switched on and off as a
  // whole. Both start hidden.
  tile->imgSet = &Hidden(AddImage(root, "Set", {30.0f, 30.0f}, {35.0f, 35.0f})->Owner());
  tile->imgNew = &Hidden(AddImage(root, "New", {40.0f, 20.0f}, {-30.0f, 40.0f})->Owner());
  return true;
}

}  // namespace

void RegisterItemDeckScreens() {
  using engine::TemplateRegistry;
  const ui::MenuPopup::Templates names;
  TemplateRegistry::Register(names.ChangeItemSelect, BuildChangeItemSelect);
  // A builder receives only the root object, so the lambda supplies the kind.
  TemplateRegistry::Register(names.SyutampSelect, [](GameObject& root) {
    return BuildEditor<SyutampSelect>(root, ItemKind::Item_Shutanmp);
  });
  TemplateRegistry::Register(names.CyalumeSelect, [](GameObject& root) {
    return BuildEditor<CyalumeSelect>(root, ItemKind::Item_Cyalume);
  });
  TemplateRegistry::Register(ItemDeckTile::kTemplate, BuildTile);

  ui::PopupOpeners& openers = ui::PopupOpeners::Get();
  // This opener carries a page number to Show, which picks the first page; the editors have a
  // single page and need no argument.
  openers.ChangeItemSelect =
      ui::PopupOpener<std::int32_t>::Of<ChangeItemSelect>(&ChangeItemSelect::Show);
  openers.SyutampSelect = ui::PopupOpener<>::Of<SyutampSelect>();
  openers.CyalumeSelect = ui::PopupOpener<>::Of<CyalumeSelect>();
}

}  // namespace dobon::items

/*
 * Builds the support goods editor and its cell in code and registers both as templates, along with
 * the opener for the editor. The builders create the objects, store references to them in the
 * component's fields and connect the buttons and slot toggles to its methods. Parts that depend on
 * the user's data start hidden or without text, and the editor fills them when it starts.
 * Registration has to come before the editor is opened, since both templates are found by name.
 */
#include "items/support_goods_screens.h"

#include <string>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/toggle_group.h"
#include "items/item_template_parts.h"
#include "items/support_goods_select.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"

namespace dobon::items {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Vec2;
using template_parts::AddButton;
using template_parts::AddImage;
using template_parts::Hidden;
using template_parts::ScreenRoot;
using ui::template_parts::AddText;
using ui::template_parts::Child;

// Slots are appended in index order, and the editor relies on this: entry i of
// supportGoodsDeckItems shows entry i of the deck.
void BuildSlots(GameObject& root, SupportGoodsSelect& popup) {
  auto* group = root.AddComponent<engine::ToggleGroup>();
  group->SetAllowSwitchOff(true);  // a deck shown anew has no slot chosen
  const Vec2 size{180.0f, 220.0f};
  for (int i = 0; i < SupportGoodsBook::slotCnt; ++i) {
    // Slots lie 200 apart and are 180 wide, which leaves a gap of 20: x is -200 for slot 0, 0 for
    // slot 1 and 200 for slot 2.
    GameObject& object = Child(root, "Slot" + std::to_string(i), size,
                               {-200.0f + 200.0f * static_cast<float>(i), 300.0f});
    object.AddComponent<Image>();
    auto* toggle = object.AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    auto* slot = object.AddComponent<SupportGoodsDeckItem>();
    slot->toggle = toggle;
    slot->imgBack = AddImage(object, "Back", {120.0f, 120.0f}, {0.0f, 30.0f});
    // Backing and icon stay hidden until SetData gives the slot a good, so an empty slot shows
    // neither.
    Hidden(slot->imgBack.Get()->Owner());
    slot->imgItem = AddImage(object, "Icon", {120.0f, 120.0f}, {0.0f, 30.0f});
    Hidden(slot->imgItem.Get()->Owner());
    slot->txtGoodsName = AddText(object, "Name", {180.0f, 32.0f}, {0.0f, -60.0f});
    slot->txtGoodsLevel = AddText(object, "Level", {180.0f, 32.0f}, {0.0f, -92.0f});
    SupportGoodsSelect* owner = &popup;
    // As the group allows switching off, tapping the chosen slot turns its toggle off. The handler
    // turns it on again without notifying, so the selection stays and OnDeckItemChange is not
    // called for it.
    toggle->onValueChanged.AddListener(owner, [owner, toggle, i](bool on) {
      if (on) {
        owner->OnDeckItemChange(i);
      } else if (owner->book.deckItemNo == i) {
        toggle->SetIsOnWithoutNotify(true);  // the slot being edited stays chosen
      }
    });
    popup.supportGoodsDeckItems.emplace_back(slot);
  }
}

bool BuildSupportGoodsSelect(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<SupportGoodsSelect>();
  popup->txtMemberName = AddText(root, "MemberName", {320.0f, 40.0f}, {-120.0f, 500.0f});
  popup->txtTotalPctg = AddText(root, "TotalPctg", {200.0f, 48.0f}, {140.0f, 500.0f});
  popup->txtPercent = AddText(root, "Percent", {40.0f, 48.0f}, {260.0f, 500.0f});
  popup->txtPercent.Get()->SetText("%");
  // Crown and combo effect start hidden; the editor switches them whenever it works out the total.
  popup->goCrown = &Hidden(AddImage(root, "Crown", {60.0f, 60.0f}, {140.0f, 550.0f})->Owner());
  popup->effectCombo = &Hidden(AddImage(root, "Combo", {600.0f, 240.0f}, {0.0f, 300.0f})->Owner());
  BuildSlots(root, *popup);
  // The deck row lies below the slots, clear of their touch areas.
  AddButton(root, "btnLeft", {60.0f, 80.0f}, {-290.0f, 140.0f}, popup, &SupportGoodsSelect::OnLeft);
  AddButton(root, "btnRight", {60.0f, 80.0f}, {290.0f, 140.0f}, popup,
            &SupportGoodsSelect::OnRight);
  popup->txtDeckNow = AddText(root, "DeckNow", {60.0f, 40.0f}, {-30.0f, 140.0f});
  popup->txtDeckMax = AddText(root, "DeckMax", {60.0f, 40.0f}, {30.0f, 140.0f});
  popup->goParent = &Child(root, "Items", {600.0f, 500.0f}, {0.0f, -150.0f});
  // Start() shows this notice only when the user's goods list is missing or empty.
  GameObject& nothing = Hidden(Child(root, "Nothing", {500.0f, 60.0f}, {0.0f, -150.0f}));
  nothing.AddComponent<engine::Text>()->SetText("サポートグッズを所持していません");
  popup->nothing = &nothing;
  AddButton(root, "btnHelp", {80.0f, 60.0f}, {260.0f, -500.0f}, popup,
            &SupportGoodsSelect::OnHelpSupportGoods);
  AddButton(root, "btnClose", {200.0f, 72.0f}, {0.0f, -500.0f}, popup,
            &SupportGoodsSelect::OnClose);
  return true;
}

bool BuildSupportGoodsItem(GameObject& root) {
  template_parts::ItemTileParts parts;
  auto* cell = template_parts::ItemTile<SupportGoodsItem>(root, parts);
  cell->imgItem = parts.icon;
  cell->have.goParent = parts.countBox;
  cell->have.txtCount = parts.countText;
  // The marks for being in the deck and for being new both start hidden, and SetData sets each
  // from the held good.
  cell->imgSet = &Hidden(AddImage(root, "Set", {30.0f, 30.0f}, {35.0f, 35.0f})->Owner());
  cell->imgNew = &Hidden(AddImage(root, "New", {40.0f, 20.0f}, {-30.0f, 40.0f})->Owner());
  return true;
}

}  // namespace

void RegisterSupportGoodsScreens() {
  // A default-made Templates is used just for its name, so the editor is registered under the same
  // name that MenuPopup's defaults give.
  const ui::MenuPopup::Templates names;
  engine::TemplateRegistry::Register(names.SupportGoodsSelect, BuildSupportGoodsSelect);
  engine::TemplateRegistry::Register(SupportGoodsItem::kTemplate, BuildSupportGoodsItem);
  ui::PopupOpeners::Get().SupportGoodsSelect = ui::PopupOpener<>::Of<SupportGoodsSelect>();
}

}  // namespace dobon::items

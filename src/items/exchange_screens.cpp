/*
 * Builds the object trees behind the exchange page, its banners, the goods list, its cells and the
 * confirmation. A builder gets an empty root, adds the screen's component, creates the children
 * and stores them in the component's fields, through which the component later reaches its texts,
 * icons and panels. Nothing here fills in event data: texts and sprites stay blank except for the
 * fixed notice of the page. The child names matter as much as the fields, because buttons are
 * looked up by them, as in "Confirm/btnChange".
 */
#include "items/exchange_screens.h"

#include <string>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/raw_image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "items/exchange.h"
#include "items/item_template_parts.h"
#include "ui/template_parts.h"

namespace dobon::items {
namespace {

using engine::GameObject;
using engine::Vec2;
using template_parts::AddButton;
using template_parts::AddImage;
using template_parts::Hidden;
using template_parts::ScreenRoot;
using ui::template_parts::AddText;
using ui::template_parts::Child;

// The notice says that no exchange is being held. It starts hidden, so a page that was just made
// claims nothing about events before a list has arrived.
bool BuildPage(GameObject& root) {
  engine::RectTransform::Of(root)->SetStretched();
  auto* page = root.AddComponent<Exchange>();
  page->goParent = &Child(root, "Banners", {600.0f, 800.0f});
  GameObject& none = Hidden(Child(root, "NoItem", {500.0f, 60.0f}));
  none.AddComponent<engine::Text>()->SetText("開催中の交換所はありません");
  page->goNoItem = &none;
  return true;
}

bool BuildBanner(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({560.0f, 160.0f});
  auto* banner = root.AddComponent<ExchangeItem>();
  root.AddComponent<engine::Image>();
  // The button sits on the same object as the banner component, so the captured pointer and the
  // button belong to one object.
  root.AddComponent<engine::Button>()->onClick.AddListener(
      banner, [banner] { banner->OnClickSelectChange(); });
  GameObject& picture = Hidden(Child(root, "Banner", {560.0f, 160.0f}));
  banner->imgBanner = picture.AddComponent<engine::RawImage>();
  // Neither the picture nor the band takes taps; they are left to the root, whose button covers
  // the same 560 by 160 area.
  banner->imgBanner.Get()->SetRaycastTarget(false);
  // The period on a dark band across the picture's foot, legible on any picture.
  GameObject& band = Child(root, "DispDtBand", {560.0f, 44.0f}, {0.0f, -58.0f});
  // The picture is 160 high, so its lower edge lies 80 below the centre. The band is 44 high and
  // centred at -58, which puts its lower edge at -58 - 22 = -80, flush with the picture.
  auto* shade = band.AddComponent<engine::Image>();
  shade->SetColor({0.0f, 0.0f, 0.0f, 0.75f});
  shade->SetRaycastTarget(false);
  banner->txtDispDt = AddText(root, "DispDt", {500.0f, 40.0f}, {0.0f, -58.0f});
  return true;
}

// Makes only the frame of the list: the balance at the top, the empty "Goods" container and the
// close button. The cells have a template of their own.
bool BuildSelect(GameObject& root) {
  ScreenRoot(root);
  auto* list = root.AddComponent<ExchangeSelect>();
  list->txtChangeUnitNum = AddText(root, "Possession", {500.0f, 48.0f}, {0.0f, 460.0f});
  list->goParent = &Child(root, "Goods", {600.0f, 800.0f});
  AddButton(root, "btnClose", {200.0f, 72.0f}, {0.0f, -500.0f}, list, &ExchangeSelect::OnClose);
  return true;
}

bool BuildSelectItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({560.0f, 120.0f});
  auto* cell = root.AddComponent<ExchangeSelectItem>();
  root.AddComponent<engine::Image>();
  root.AddComponent<engine::Button>()->onClick.AddListener(cell, [cell] { cell->OnClickChange(); });
  cell->imgIcon = AddImage(root, "Icon", {100.0f, 100.0f}, {-220.0f, 0.0f});
  cell->txtCoin = AddText(root, "Price", {160.0f, 40.0f}, {180.0f, 0.0f});
  // The icon touches its price: the text is 160 wide around 180 and starts at 100, and the icon is
  // 40 wide around 80 and ends at 100.
  cell->imgUnit = {AddImage(root, "Unit", {40.0f, 40.0f}, {80.0f, 0.0f})};
  // The number is a child of "Amount", so switching goAmount off hides the count together with
  // anything else placed there.
  GameObject& amount = Child(root, "Amount", {80.0f, 30.0f}, {-120.0f, -30.0f});
  cell->txtAmount = AddText(amount, "Text", {80.0f, 30.0f}, {});
  cell->goAmount = &amount;
  cell->goNew = &Hidden(AddImage(root, "New", {40.0f, 20.0f}, {-250.0f, 45.0f})->Owner());
  // As large as the cell itself, so the mark covers the whole offer once it is shown.
  cell->goExchanged = &Hidden(AddImage(root, "Exchanged", {560.0f, 120.0f})->Owner());
  return true;
}

// Two panels share one component and both start hidden, so the popup shows neither until
// ShowConfirm or ShowError is called. Each panel has its own "btnClose" bound to the same OnClose,
// which is why a lookup has to name the panel too.
bool BuildConfirm(GameObject& root) {
  ScreenRoot(root);
  auto* confirm = root.AddComponent<ExchangeConfirm>();
  GameObject& panel = Hidden(Child(root, "Confirm", {560.0f, 600.0f}));
  confirm->goConfirm = &panel;
  confirm->imgIcon = AddImage(panel, "Icon", {120.0f, 120.0f}, {0.0f, 180.0f});
  confirm->txtName = AddText(panel, "Name", {500.0f, 40.0f}, {0.0f, 90.0f});
  // The count beside the picture, not on it.
  GameObject& amount = Child(panel, "Amount", {80.0f, 30.0f}, {110.0f, 135.0f});
  confirm->txtAmount = AddText(amount, "Text", {80.0f, 30.0f}, {});
  confirm->goAmount = &amount;
  confirm->txtComment = AddText(panel, "Comment", {500.0f, 40.0f}, {0.0f, 40.0f});
  confirm->txtCost = AddText(panel, "Cost", {200.0f, 40.0f}, {0.0f, -10.0f});
  confirm->txtCoinBefore = AddText(panel, "Before", {200.0f, 40.0f}, {-120.0f, -60.0f});
  confirm->txtCoinAfter = AddText(panel, "After", {200.0f, 40.0f}, {120.0f, -60.0f});
  // Each icon stands 120 left of the centre of its text: cost 0 gives -120, before -120 gives
  // -240, after 120 gives 0. The texts are 200 wide and the icons 40, so the edges just meet. A
  // text that is moved needs its icon moved along.
  confirm->imgUnit = {AddImage(panel, "UnitCost", {40.0f, 40.0f}, {-120.0f, -10.0f}),
                      AddImage(panel, "UnitBefore", {40.0f, 40.0f}, {-240.0f, -60.0f}),
                      AddImage(panel, "UnitAfter", {40.0f, 40.0f}, {0.0f, -60.0f})};
  AddButton(panel, "btnChange", {200.0f, 72.0f}, {120.0f, -200.0f}, confirm,
            &ExchangeConfirm::OnClickChange);
  AddButton(panel, "btnClose", {200.0f, 72.0f}, {-120.0f, -200.0f}, confirm,
            &ExchangeConfirm::OnClose);
  GameObject& error = Hidden(Child(root, "Error", {560.0f, 400.0f}));
  confirm->goError = &error;
  confirm->txtMsg = AddText(error, "Message", {500.0f, 80.0f}, {0.0f, 60.0f});
  AddButton(error, "btnClose", {200.0f, 72.0f}, {0.0f, -120.0f}, confirm,
            &ExchangeConfirm::OnClose);
  return true;
}

}  // namespace

// Ties the name in each class's kTemplate to its builder. This has to run before anything is
// instantiated by one of those names.
void RegisterExchangeScreens() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register(Exchange::kTemplate, BuildPage);
  TemplateRegistry::Register(ExchangeItem::kTemplate, BuildBanner);
  TemplateRegistry::Register(ExchangeSelect::kTemplate, BuildSelect);
  TemplateRegistry::Register(ExchangeSelectItem::kTemplate, BuildSelectItem);
  TemplateRegistry::Register(ExchangeConfirm::kTemplate, BuildConfirm);
}

}  // namespace dobon::items

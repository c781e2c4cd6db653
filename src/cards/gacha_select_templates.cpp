// The gacha page of the menu scene, its rows and its popups, laid out in code.

#include <string>

#include "cards/card_detail_templates.h"
#include "cards/gacha_select.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/linear_layout_group.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "ui/popup_openers.h"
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
using ui::template_parts::ScreenRoot;
using ui::template_parts::TapButton;

// These names tie the file together: each is the key a builder is registered under, and several
// are also handed to components that later instantiate rows or popups by that key. Using the
// constant in both places keeps the two from drifting apart.
constexpr const char* kPage = "Gacha";
constexpr const char* kDia = "GachaItemDia";
constexpr const char* kItem = "GachaItem";
constexpr const char* kConfirm = "GachaConfirm";
constexpr const char* kInformation = "GachaInformation";
constexpr const char* kInformationCard = "GachaInformationCardItem";
constexpr const char* kInformationIcon = "GachaInformationIconItem";
constexpr const char* kInformationCardPicture = "GachaInformationCardItem_Card";
constexpr const char* kDiaInfo = "GachaDiaInfo";

bool BuildPage(GameObject& root) {
  engine::RectTransform::Of(root)->SetStretched();
  auto* page = root.AddComponent<GachaSelect>();
  // Between the header and the button back to the title; masked, so that rows scrolled out
  // are neither drawn over that button nor tapped.
  GameObject& list =
      ui::template_parts::VerticalScroll(root, "List", {600.0f, 760.0f}, {0.0f, 20.0f}, "Content");
  list.AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(12.0f);
  // ShowGacha destroys the children of this object on each rebuild and looks for the scroll rect
  // on its direct parent. Anything meant to last must therefore live outside it, and an extra
  // level in between would stop the list from returning to its top.
  page->goParent = &list;
  page->diaTemplate = kDia;
  page->itemTemplate = kItem;
  page->confirmTemplate = kConfirm;
  // A child of the root rather than of the list, so that clearing the list does not remove it. It
  // starts hidden, and ShowGacha turns it on when the data has not been downloaded.
  GameObject& message = Child(root, "goMessage", {560.0f, 200.0f});
  message.AddComponent<Text>()->SetText("ガチャを利用するにはデータのダウンロードが必要です。");
  message.SetActive(false);
  page->goMessage = &message;
  // Above the footer, clear of the header's hearts and counts.
  TapButton(root, "btnTitle", {160.0f, 60.0f}, {-220.0f, -410.0f}, page,
            [](GachaSelect& p) { p.OnClickTitle(); });
  return true;
}

bool BuildDia(GameObject& root) {
  // As wide as the list and the gacha rows, so the counter lines up with the rows below it.
  engine::RectTransform::Of(root)->SetCentered({600.0f, 60.0f});
  auto* dia = root.AddComponent<GachaItemDia>();
  dia->txtNum = AddText(root, "txtNum", {300.0f, 50.0f}, {0.0f, 0.0f});
  TapButton(root, "btnInfo", {60.0f, 50.0f}, {250.0f, 0.0f}, dia,
            [](GachaItemDia& d) { d.OnGachaDiaInfo(); });
  return true;
}

// A draw button with its cost (and, for tickets, the stock) in a holder.
GachaItem::CostButton CostButton(GameObject& row, GachaItem* item, const char* name, Vec2 at,
                                 int type, bool stock) {
  GachaItem::CostButton parts;
  GameObject& holder = Child(row, name, {180.0f, 80.0f}, at);
  parts.parent = &holder;
  // The draw type is captured by value, since the button outlives this call. Both single variants
  // pass 0 and the ten-draw passes 1, which is how OnGcha tells them apart.
  parts.btn =
      TapButton(holder, "btn", {180.0f, 80.0f}, {}, item, [type](GachaItem& i) { i.OnGcha(type); });
  parts.txtCost = AddText(holder, "txtCost", {160.0f, 40.0f}, {0.0f, 10.0f});
  // Without stock, txtStock remains an empty reference. SetData writes a stock only for the ticket
  // button, the one built with this text.
  if (stock) parts.txtStock = AddText(holder, "txtStock", {160.0f, 30.0f}, {0.0f, -25.0f});
  return parts;
}

bool BuildItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({600.0f, 300.0f});
  auto* item = root.AddComponent<GachaItem>();
  item->informationTemplate = kInformation;
  auto* banner =
      Child(root, "imgBanner", {600.0f, 180.0f}, {0.0f, 60.0f}).AddComponent<engine::RawImage>();
  // Keeps the picture from taking touches meant for what lies around it.
  banner->SetRaycastTarget(false);
  // Hidden until SetImage has a picture, so a row whose banner is missing or failed to load shows
  // no blank image.
  banner->Owner().SetActive(false);
  item->imgBanner = banner;
  item->txtDistDt = AddText(root, "txtDistDt", {400.0f, 36.0f}, {-100.0f, -50.0f});
  // The coin button, the ticket button and the ichioshi panel below share the position (-200,
  // -110). That works because SetData shows at most one of them; a change there that shows two
  // would draw them over each other.
  item->single_Coin = CostButton(root, item, "single_Coin", {-200.0f, -110.0f}, 0, false);
  item->single_Ticket = CostButton(root, item, "single_Ticket", {-200.0f, -110.0f}, 0, true);
  item->multi = CostButton(root, item, "multi", {100.0f, -110.0f}, 1, false);
  // Needs multi to be assigned already, as the holder is taken from it. Being a child of the
  // holder, it keeps its place on the button if the holder is moved.
  GameObject& sec = Child(*item->multi.parent.Get(), "sec", {60.0f, 30.0f}, {70.0f, 35.0f});
  // It overlaps the 180 by 80 button, so it must not catch the touch itself or that part of the
  // button would stop responding.
  sec.AddComponent<Image>()->SetRaycastTarget(false);
  sec.SetActive(false);
  // Set after CostButton has returned, because assigning multi replaces the whole struct, this
  // field included.
  item->multi.sec = &sec;
  GameObject& ichioshi = Child(root, "ichioshi", {200.0f, 80.0f}, {-200.0f, -110.0f});
  item->ichioshi.parent = &ichioshi;
  item->ichioshi.name = AddText(ichioshi, "name", {200.0f, 36.0f}, {0.0f, 18.0f});
  item->ichioshi.count = AddText(ichioshi, "count", {200.0f, 36.0f}, {0.0f, -18.0f});
  ichioshi.SetActive(false);
  TapButton(root, "btnInfo", {100.0f, 50.0f}, {250.0f, -50.0f}, item,
            [](GachaItem& i) { i.OnOpenWeb(); });
  return true;
}

bool BuildConfirm(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<GachaConfirm>();
  // Ordered by unit type minus one: kCoin (1) reads the first entry, kTicket (2) the second and
  // kDia (3) the third. A new unit type needs an entry here, a larger array and a wider clamp in
  // GachaConfirm.
  popup->spUnit = {"iconItem/icon_coin", "iconItem/icon_gacha_ticket", "iconItem/icon_dia_piece"};
  // The confirm and error panels occupy the same area. ShowConfirm and ShowError each set both, so
  // exactly one is visible after either call.
  GameObject& confirm = Child(root, "obj_confirm", {560.0f, 500.0f});
  popup->obj_confirm = &confirm;
  popup->imgIcon = Child(confirm, "imgIcon", {80.0f, 80.0f}, {0.0f, 180.0f}).AddComponent<Image>();
  popup->text_desc_a = AddText(confirm, "text_desc_a", {500.0f, 40.0f}, {0.0f, 100.0f});
  popup->text_desc_b = AddText(confirm, "text_desc_b", {500.0f, 40.0f}, {0.0f, 50.0f});
  popup->text_num_before = AddText(confirm, "text_num_before", {200.0f, 40.0f}, {-120.0f, -20.0f});
  popup->text_num_after = AddText(confirm, "text_num_after", {200.0f, 40.0f}, {120.0f, -20.0f});
  TapButton(confirm, "btnOK", {180.0f, 72.0f}, {110.0f, -180.0f}, popup,
            [](GachaConfirm& p) { p.OnOK(); });
  TapButton(confirm, "btnCancel", {180.0f, 72.0f}, {-110.0f, -180.0f}, popup,
            [](GachaConfirm& p) { p.OnCancel(); });
  GameObject& error = Child(root, "obj_error", {560.0f, 500.0f});
  popup->obj_error = &error;
  popup->imgIcon_error =
      Child(error, "imgIcon_error", {80.0f, 80.0f}, {0.0f, 180.0f}).AddComponent<Image>();
  popup->text_error = AddText(error, "text_error", {500.0f, 40.0f}, {0.0f, 80.0f});
  popup->text_errorComment = AddText(error, "text_errorComment", {500.0f, 80.0f}, {0.0f, 10.0f});
  // Goes to OnClose, which runs no callback, unlike the two buttons of the confirm panel.
  TapButton(error, "btnClose", {180.0f, 72.0f}, {0.0f, -180.0f}, popup,
            [](GachaConfirm& p) { p.OnClose(); });
  error.SetActive(false);
  return true;
}

bool BuildInformation(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<GachaInformation>();
  // Twelve names in the order in which GachaInformation::Show lists its values. The sixth,
  // txtItem_Title, receives keyGoodsTitle. Moving a name here without moving its value there would
  // put a text under the wrong heading.
  static constexpr const char* kTexts[] = {
      "txtTitel",      "txtContens_Title", "txtContens",           "txtSpan_Title",
      "txtSpan",       "txtItem_Title",    "txtProbability_Title", "txtProbability",
      "txtList_Title", "txtList",          "txtAttention_Title",   "txtAttention"};
  // Steps down 45 units per text from 480, so the last one, index 11, sits at 480 - 495 = -15.
  // With a height of 40 that leaves 5 units between neighbours.
  for (std::size_t i = 0; i < popup->texts.size(); ++i)
    popup->texts[i] =
        AddText(root, kTexts[i], {560.0f, 40.0f}, {0.0f, 480.0f - 45.0f * static_cast<float>(i)});
  // 300 high and centred on -250, it begins at -100, below the last text, which ends at -35.
  GameObject& items = Child(root, "itemParent", {560.0f, 300.0f}, {0.0f, -250.0f});
  items.AddComponent<engine::VerticalLayoutGroup>();
  popup->itemParent = &items;
  // Two row templates, because Show picks one by gacha type: icons for type 10, cards for the
  // rest.
  popup->cardItemTemplate = kInformationCard;
  popup->iconItemTemplate = kInformationIcon;
  TapButton(root, "btnClose", {180.0f, 72.0f}, {0.0f, -480.0f}, popup,
            [](GachaInformation& p) { p.OnClose(); });
  return true;
}

bool BuildInformationCard(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({560.0f, 140.0f});
  auto* row = root.AddComponent<GachaInformationCardItem>();
  // Holds the card picture, which Show instantiates into it from cardTemplate. Its 90 by 130
  // equals the size that picture template is registered with, so a change to one calls for the
  // same change to the other.
  row->cardNode = &Child(root, "cardNode", {90.0f, 130.0f}, {-230.0f, 0.0f});
  row->cardTemplate = kInformationCardPicture;
  row->txtCardName = AddText(root, "txtCardName", {400.0f, 36.0f}, {50.0f, 40.0f});
  row->txtSpecial = AddText(root, "txtSpecial", {400.0f, 36.0f}, {50.0f, 0.0f});
  row->txtInfo = AddText(root, "txtInfo", {400.0f, 60.0f}, {50.0f, -40.0f});
  return true;
}

bool BuildInformationIcon(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({560.0f, 100.0f});
  auto* row = root.AddComponent<GachaInformationIconItem>();
  auto* icon = Child(root, "imgIcon", {90.0f, 90.0f}, {-230.0f, 0.0f}).AddComponent<Image>();
  icon->SetRaycastTarget(false);
  // Switched on by the icon callback in GachaInformation::Show once a sprite has arrived; until
  // then the row shows just the name.
  icon->Owner().SetActive(false);
  row->imgIcon = icon;
  row->txtIconName = AddText(root, "txtIconName", {400.0f, 36.0f}, {50.0f, 0.0f});
  return true;
}

bool BuildDiaInfo(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<GachaDiaInfo>();
  // The wording is fixed, so the text is set here and the popup keeps no reference to it.
  AddText(root, "txtInfo", {560.0f, 200.0f}, {0.0f, 60.0f})
      ->SetText("ガチャを回すとダイヤのかけらが貯まります。");
  TapButton(root, "btnClose", {180.0f, 72.0f}, {0.0f, -200.0f}, popup,
            [](GachaDiaInfo& p) { p.OnClose(); });
  return true;
}

}  // namespace

// Has to run before the page or one of its popups is instantiated, since they are looked up by the
// names registered here.
void RegisterGachaPageTemplates() {
  // Registered separately from the card row, whose cardTemplate refers to it by this name. Without
  // it the row would still have its texts but no picture.
  RegisterCardPictureTemplate(kInformationCardPicture, {90.0f, 130.0f},
                              ui::Common_Card_Base::CARDSIZE::card_small);
  engine::TemplateRegistry::Register(kPage, BuildPage);
  engine::TemplateRegistry::Register(kDia, BuildDia);
  engine::TemplateRegistry::Register(kItem, BuildItem);
  engine::TemplateRegistry::Register(kConfirm, BuildConfirm);
  engine::TemplateRegistry::Register(kInformation, BuildInformation);
  engine::TemplateRegistry::Register(kInformationCard, BuildInformationCard);
  engine::TemplateRegistry::Register(kInformationIcon, BuildInformationIcon);
  engine::TemplateRegistry::Register(kDiaInfo, BuildDiaInfo);
  // Unlike the confirmation and information popups, which rows and page open by template name,
  // this one is opened through a call on the popup host, made by GachaItemDia::OnGachaDiaInfo.
  ui::PopupOpeners::Get().GachaDiaInfo = ui::PopupOpener<>::Of<GachaDiaInfo>();
}

}  // namespace dobon::cards

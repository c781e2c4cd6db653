/*
 * Builds the object trees of the card popups and card pictures in code, and registers the builders
 * by name so that a tree is made when its template is instantiated. A builder attaches its
 * component, then creates the children and stores those the component needs in its fields. Button
 * clicks are wired straight to the component's methods. The popups hold the name of a picture
 * template instead of a picture, so the picture templates are registered along with them. Taps and
 * holds on a picture go to its card component, not to the popup.
 */
#include "cards/card_detail_templates.h"

#include <string>
#include <utility>

#include "cards/card_detail_popup.h"
#include "cards/card_view.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "ui/template_parts.h"
#include "ui/ui_event_long_tap.h"

namespace dobon::cards {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vec2;

using ui::template_parts::Child;
using ui::template_parts::Dimming;
using ui::template_parts::ScreenRoot;

// A line of the card's figures, as wide as the room beside its picture.
Text* AddText(GameObject& parent, std::string name, Vec2 position) {
  Text* text = Child(parent, std::move(name), {290.0f, 48.0f}, position).AddComponent<Text>();
  text->SetRaycastTarget(false);
  return text;
}

// Creates a button under the parent whose click calls the handler with the popup. The handler is
// copied into the listener, so a lambda written in the call is enough; the popup is kept as a
// plain pointer and must not be null.
template <class Popup, class Handler>
Button* AddButton(GameObject& parent, std::string name, Vec2 position, Popup* popup,
                  Handler handler) {
  GameObject& object = Child(parent, std::move(name), {160.0f, 72.0f}, position);
  object.AddComponent<Image>();
  Button* button = object.AddComponent<Button>();
  button->onClick.AddListener(popup, [popup, handler] { handler(*popup); });
  return button;
}

bool BuildCardPicture(GameObject& root, Vec2 size, ui::Common_Card_Base::CARDSIZE cardSize) {
  // One missing dimension is enough to fill: {} and {300, 0} both stretch over the parent, while
  // {300, 420} is centred at that size.
  const bool fills = size.x <= 0.0f || size.y <= 0.0f;
  if (fills) {
    engine::RectTransform::Of(root)->SetStretched();
  } else {
    engine::RectTransform::Of(root)->SetCentered(size);
  }
  auto* card = root.AddComponent<ui::Common_Card>();
  card->cardSize = cardSize;
  GameObject& picture = Child(root, "imgCard", size);
  // In the filling case Child was given an empty size, so the picture has to be stretched as well
  // to cover the root.
  if (fills) engine::RectTransform::Of(picture)->SetStretched();
  card->imgCard = picture.AddComponent<Image>();
  // A tap, or a hold of the picture instead.
  auto* press = picture.AddComponent<ui::UIEventLongTap>();
  press->onClick.AddListener(card, [card] { card->OnCardTap(); });
  press->onLongtap.AddListener(card, [card] { card->OnCardLongTap(); });
  return true;
}

bool BuildCardInformation(GameObject& root) {
  ScreenRoot(root);
  auto* p = root.AddComponent<CardInformation>();
  p->cardTemplate = kCardInformationCard;
  p->cardViewTemplate = kCardViewTemplate;
  // Half of this node's width is 150 and half of a figure's is 145, 295 together; the two are
  // placed 315 apart, which leaves 20 units between them.
  p->cardNode = &Child(root, "cardNode", {300.0f, 420.0f}, {-150.0f, 200.0f});
  // The card's figures beside its picture, not over it.
  constexpr float kFiguresX = 165.0f;
  // The lines are 60 units apart and 48 high, so 12 units stay free between them.
  p->txtName = AddText(root, "txtName", {kFiguresX, 360.0f});
  p->txtLevel = AddText(root, "txtLevel", {kFiguresX, 300.0f});
  p->txtExp = AddText(root, "txtExp", {kFiguresX, 240.0f});
  p->txtPctg = AddText(root, "txtPctg", {kFiguresX, 180.0f});
  p->txtCardGet = AddText(root, "txtCardGet", {kFiguresX, 120.0f});
  p->txtSkillPeriod = AddText(root, "txtSkillPeriod", {kFiguresX, 60.0f});
  // btnBefore and btnAfter share one place, as do the two home buttons and the set and remove
  // buttons below. Showing both of a pair puts one over the other.
  p->btnBefore = AddButton(root, "btnBefore", {-150.0f, -60.0f}, p,
                           [](CardInformation& c) { c.OnCardBefore(); });
  p->btnAfter = AddButton(root, "btnAfter", {-150.0f, -60.0f}, p,
                          [](CardInformation& c) { c.OnCardAfter(); });
  AddButton(root, "btnZoom", {0.0f, -60.0f}, p, [](CardInformation& c) { c.OnCardZoom(); });
  p->btnVoice = AddButton(root, "btnVoice", {150.0f, -60.0f}, p,
                          [](CardInformation& c) { c.OnBirthDayVoice(); });
  p->btnMovie = AddButton(root, "btnMovie", {150.0f, -140.0f}, p,
                          [](CardInformation& c) { c.OnPlayMovie(); });
  // The argument tells the two home buttons apart: false comes from btnHomeLock, true from
  // btnHomeUnLock.
  p->btnHomeLock = AddButton(root, "btnHomeLock", {-150.0f, -140.0f}, p,
                             [](CardInformation& c) { c.OnHomeCard(false); });
  p->btnHomeUnLock = AddButton(root, "btnHomeUnLock", {-150.0f, -140.0f}, p,
                               [](CardInformation& c) { c.OnHomeCard(true); });
  // The set and remove buttons are children of goChange, so hiding it hides both, and their
  // positions are relative to it.
  GameObject& change = Child(root, "goChange", {640.0f, 100.0f}, {0.0f, -300.0f});
  p->goChange = &change;
  p->btnSet =
      AddButton(change, "btnSet", {-130.0f, 0.0f}, p, [](CardInformation& c) { c.OnSet(); });
  p->btnRemove =
      AddButton(change, "btnRemove", {-130.0f, 0.0f}, p, [](CardInformation& c) { c.OnRemove(); });
  p->tfBtnClose = &AddButton(root, "btnClose", {0.0f, -420.0f}, p, [](CardInformation& c) {
                     c.OnClose();
                   })->Owner();
  // Level with goChange and mirrored from its buttons at x -130, so a close button put here stands
  // beside them instead of at its built place, y -420.
  p->vecBtnClose = {130.0f, -300.0f, 0.0f};
  p->goDark = &Dimming(root, "goDark", 0.7f);
  return true;
}

bool BuildCardView(GameObject& root) {
  ScreenRoot(root);
  auto* view = root.AddComponent<CardView>();
  view->cardTemplate = kCardViewCard;
  view->goCard = &Child(root, "goCard", {600.0f, 850.0f});
  view->goZooOut = &AddButton(root, "goZooOut", {0.0f, -480.0f}, view, [](CardView& v) {
                      v.OnClose();
                    })->Owner();
  return true;
}

}  // namespace

void RegisterCardPictureTemplate(const char* name, engine::Vec2 size,
                                 ui::Common_Card_Base::CARDSIZE cardSize) {
  // Size and card size are captured by value because the builder runs later, when the template is
  // instantiated.
  engine::TemplateRegistry::Register(
      name, [size, cardSize](GameObject& root) { return BuildCardPicture(root, size, cardSize); });
}

void RegisterCardDetailTemplates() {
  engine::TemplateRegistry::Register(kCardInformationTemplate, BuildCardInformation);
  engine::TemplateRegistry::Register(kCardViewTemplate, BuildCardView);
  // The sizes repeat those of cardNode and goCard in the builders above; change them together, or
  // picture and node no longer match.
  RegisterCardPictureTemplate(kCardInformationCard, {300.0f, 420.0f},
                              ui::Common_Card_Base::CARDSIZE::card_middle);
  RegisterCardPictureTemplate(kCardViewCard, {600.0f, 850.0f},
                              ui::Common_Card_Base::CARDSIZE::card_large);
  // The empty size selects the filling form, so one template serves nodes of different sizes, such
  // as the 300 by 420 ones of the evolution popup.
  RegisterCardPictureTemplate(ui::kCommonCardTemplate, {},
                              ui::Common_Card_Base::CARDSIZE::card_middle);
  RegisterCardPictureTemplate(ui::kCommonCardLargeTemplate, {},
                              ui::Common_Card_Base::CARDSIZE::card_large);
}

}  // namespace dobon::cards

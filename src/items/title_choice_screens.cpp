/*
 * Builds the title screens in code instead of loading them. Each Build function fills an empty
 * root with children and components and stores them in the scene fields that the badge, cell or
 * popup later reads. RegisterTitleScreens puts these functions in the template registry and sets
 * the openers for the two popups. Parts that depend on data start hidden, and the components turn
 * them on once they have something to show.
 */
#include "items/title_choice_screens.h"

#include <string>
#include <utility>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "items/earned_title.h"
#include "items/title_badge.h"
#include "items/title_choice.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"

namespace dobon::items {
namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;

constexpr Vec2 kBadgeSize{260.0f, 56.0f};
// Larger than the badge, which leaves 10 units at each side and 12 above and below it.
constexpr Vec2 kCellSize{280.0f, 80.0f};

using ui::template_parts::Child;

// Turns raycasts off, so a picture lying over a button does not take its taps. The selection frame
// covers a whole cell and relies on this.
Image* AddImage(GameObject& parent, std::string name, Vec2 size, Vec2 position = {}) {
  Image* image = Child(parent, std::move(name), size, position).AddComponent<Image>();
  image->SetRaycastTarget(false);
  return image;
}

template <class Action>
void AddButton(GameObject& root, std::string name, Vec2 position, const engine::Object* owner,
               Action action) {
  // The child's name is also the handle by which the tests press a button, so renaming one breaks
  // them.
  GameObject& object = Child(root, std::move(name), {200.0f, 80.0f}, position);
  // Added directly and not through AddImage, which would turn off the raycasts the button needs.
  object.AddComponent<Image>();
  object.AddComponent<engine::Button>()->onClick.AddListener(owner, std::move(action));
}

void ScreenRoot(GameObject& root) {
  RectTransform::Of(root)->SetStretched();
  // Fully transparent, but unlike the images from AddImage it keeps its raycast setting.
  root.AddComponent<Image>()->SetColor(engine::Color::Clear());
}

ui::ImageNumber* AddNumber(GameObject& parent, std::string name) {
  GameObject& object = Child(parent, std::move(name), {60.0f, 30.0f});
  return object.AddComponent<ui::ImageNumber>();
}

SyougouUI::EventNumber AddNumberPanel(GameObject& root, std::string name) {
  // Both number panels get this same place at the badge's right, so only one of them should be on
  // at a time.
  GameObject& panel = Child(root, std::move(name), {70.0f, 40.0f}, {110.0f, 0.0f});
  SyougouUI::EventNumber number;
  number.goPanel = &panel;
  number.imgNumberShadow = AddNumber(panel, "NumberShadow");
  number.imgNumber = AddNumber(panel, "Number");
  panel.SetActive(false);
  return number;
}

bool BuildBadge(GameObject& root) {
  RectTransform::Of(root)->SetCentered(kBadgeSize);
  auto* badge = root.AddComponent<SyougouUI>();
  // The background and the writing show once a title is set: a player without one shows no
  // empty plate over the name beside it.
  Image* bg = AddImage(root, "Bg", kBadgeSize);
  bg->Owner().SetActive(false);
  badge->imgSyougouBg = bg;
  GameObject& text = Child(root, "Text", kBadgeSize);
  text.SetActive(false);
  // Shadow and label share this parent, so switching it shows or hides the two together.
  badge->goSyougouText = &text;
  // Set off by 2 units to the right and 2 down from the label.
  Text* shadow = Child(text, "Shadow", kBadgeSize, {2.0f, -2.0f}).AddComponent<Text>();
  shadow->SetRaycastTarget(false);
  badge->shadowSyougou = shadow;
  Text* label = Child(text, "Label", kBadgeSize).AddComponent<Text>();
  label->SetRaycastTarget(false);
  badge->txtSyougou = label;
  badge->eventNumber = AddNumberPanel(root, "EventNumber");
  badge->eventGPNumber = AddNumberPanel(root, "EventGPNumber");
  GameObject& stars = Child(root, "Stars", {200.0f, 24.0f}, {0.0f, -24.0f});
  // Centres run from -60 to 60 in steps of 30; with stars 24 wide that leaves gaps of 6. The order
  // of insertion is the star position, and the count matches SyougouManager::kStarPositions.
  for (int i = 0; i < 5; ++i) {
    badge->paradiseStars.push_back(AddImage(stars, "Star" + std::to_string(i), {24.0f, 24.0f},
                                            {-60.0f + 30.0f * static_cast<float>(i), 0.0f}));
  }
  stars.SetActive(false);
  badge->goStars = &stars;
  return true;
}

bool BuildSelectItem(GameObject& root) {
  RectTransform::Of(root)->SetCentered(kCellSize);
  auto* item = root.AddComponent<SyougouSelectItem>();
  root.AddComponent<Image>();
  // The item is both the listener's owner and the captured pointer, and it sits on the same object
  // as the button.
  root.AddComponent<engine::Button>()->onClick.AddListener(item, [item] { item->OnSelect(); });
  // Left empty here: the badge is created inside it when the cell is first filled.
  item->goNode = &Child(root, "Node", kBadgeSize);
  GameObject& selected = AddImage(root, "Selected", kCellSize)->Owner();
  selected.SetActive(false);
  item->goSelected = &selected;
  GameObject& mark = AddImage(root, "New", {40.0f, 24.0f}, {120.0f, 30.0f})->Owner();
  mark.SetActive(false);
  item->goNew = &mark;
  return true;
}

bool BuildSelect(GameObject& root) {
  ScreenRoot(root);
  auto* picker = root.AddComponent<SyougouSelect>();
  picker->grid = ui::template_parts::GridScrollView(
      root, {600.0f, 700.0f}, SyougouSelectItem::kTemplate, kCellSize, {10.0f, 10.0f}, 2);
  GameObject& nothing = Child(root, "Nothing", {600.0f, 120.0f});
  Text* text = nothing.AddComponent<Text>();
  text->SetRaycastTarget(false);
  text->SetText("称号を所持していません");
  nothing.SetActive(false);
  picker->nothing = &nothing;
  // Calls OnClose and not Close, since Close would drop the choice without sending it.
  AddButton(root, "Close", {0.0f, -480.0f}, picker, [picker] { picker->OnClose(); });
  return true;
}

bool BuildGetSyougou(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<GetSyougou>();
  Text* text = Child(root, "Message", {560.0f, 200.0f}, {0.0f, 80.0f}).AddComponent<Text>();
  text->SetRaycastTarget(false);
  text->SetText("新しい称号を獲得しました！");
  AddButton(root, "ChangeSyougou", {-120.0f, -120.0f}, popup,
            [popup] { popup->OnChangeSyougou(); });
  AddButton(root, "Close", {120.0f, -120.0f}, popup, [popup] { popup->OnClose(); });
  return true;
}

}  // namespace

void RegisterTitleScreens() {
  using engine::TemplateRegistry;
  // Taking the popup names from the host's own template list keeps both sides on the same strings.
  const ui::MenuPopup::Templates names;
  TemplateRegistry::Register(SyougouSelectItem::kBadgeTemplate, BuildBadge);
  TemplateRegistry::Register(SyougouSelectItem::kTemplate, BuildSelectItem);
  TemplateRegistry::Register(names.SyougouSelect, BuildSelect);
  TemplateRegistry::Register(names.GetSyougou, BuildGetSyougou);

  // The openers let other code ask for these popups by way of the host, without naming their
  // classes. Each passes its OnOkDelegate on to the popup's Show.
  ui::PopupOpeners& openers = ui::PopupOpeners::Get();
  openers.SyougouSelect =
      ui::PopupOpener<ui::OnOkDelegate>::Of<SyougouSelect>(&SyougouSelect::Show);
  openers.GetSyougou = ui::PopupOpener<ui::OnOkDelegate>::Of<GetSyougou>(&GetSyougou::Show);
}

}  // namespace dobon::items

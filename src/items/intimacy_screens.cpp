/*
 * Builds the intimacy popup and its ladder row in code and registers both as templates. Each
 * builder creates the child objects and stores them in the fields its component later writes to,
 * so a field left unset here simply shows nothing. Registration must come before the popup is
 * first opened, because the rows are instantiated by template name.
 */
#include "items/intimacy_screens.h"

#include <memory>
#include <utility>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/linear_layout_group.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "items/intimacy_incentive.h"
#include "items/item_template_parts.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"

namespace dobon::items {
namespace {

using engine::GameObject;
using template_parts::AddButton;
using template_parts::AddImage;
using template_parts::Hidden;
using template_parts::ScreenRoot;
using ui::template_parts::AddText;
using ui::template_parts::Child;

bool BuildIntimacyIncentive(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<IntimacyIncentive>();
  popup->txtLevel = AddText(root, "Level", {200.0f, 48.0f}, {-120.0f, 480.0f});
  popup->txtExp = AddText(root, "Exp", {240.0f, 48.0f}, {120.0f, 480.0f});
  // The ladder, one row under the other.
  GameObject& levels = Child(root, "Levels", {600.0f, 860.0f}, {0.0f, 0.0f});
  // Places the rows, so the popup sets no positions itself. Ten rows of 72 with nine gaps of 8
  // take 792 of the 860 units of height.
  auto* layout = levels.AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(8.0f);
  popup->goParent = &levels;
  AddButton(root, "btnClose", {200.0f, 72.0f}, {0.0f, -500.0f}, popup, &IntimacyIncentive::OnClose);
  return true;
}

bool BuildIntimacyIncentiveItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({580.0f, 72.0f});
  auto* item = root.AddComponent<IntimacyIncentiveItem>();
  root.AddComponent<engine::Image>();
  root.AddComponent<engine::Button>()->onClick.AddListener(item, [item] { item->OnClick(); });
  // The shade of a level not reached yet lies under the row's writing, which stays legible.
  GameObject& locked = Hidden(Child(root, "Locked", {580.0f, 72.0f}));
  locked.AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
  // Keeps the shade from catching taps; a locked row is ignored in OnClick instead.
  locked.GetComponent<engine::Image>()->SetRaycastTarget(false);
  item->goLocked = &locked;
  item->imgIncentive = AddImage(root, "Icon", {60.0f, 60.0f}, {-250.0f, 0.0f});
  item->txtLevel = AddText(root, "Level", {100.0f, 40.0f}, {-160.0f, 0.0f});
  item->txtIncentive = AddText(root, "Incentive", {360.0f, 40.0f}, {80.0f, 0.0f});
  // Has no picture of its own; SetData switches it opposite to the shade.
  item->goUnLock = &Child(root, "UnLock", {580.0f, 72.0f});
  return true;
}

}  // namespace

void RegisterIntimacyScreens() {
  // The popup's name is read from MenuPopup's own defaults, so both sides use the same string.
  const ui::MenuPopup::Templates names;
  engine::TemplateRegistry::Register(names.IntimacyIncentive, BuildIntimacyIncentive);
  engine::TemplateRegistry::Register(IntimacyIncentiveItem::kTemplate, BuildIntimacyIncentiveItem);
  ui::PopupOpeners::Get().IntimacyIncentive =
      ui::PopupOpener<std::shared_ptr<app::Intimacy>, std::int32_t>::Of<IntimacyIncentive>(
          &IntimacyIncentive::ShowIntimacyIncentive);
}

}  // namespace dobon::items

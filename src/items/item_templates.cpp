/*
 * Builds the object trees of two heart-item popups in code and registers the builders under their
 * template names. A builder stretches the root over the screen, adds the popup component, then
 * hangs labels and buttons below it and gives the component the references to the pages and texts
 * it needs later. RegisterItemTemplates has to run before a popup is opened by template name, and
 * it registers the item choice's templates as well.
 */
#include "items/item_templates.h"

#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "items/item_select_screens.h"
#include "items/use_heart_item_confirm.h"

namespace dobon::items {
namespace {

using engine::GameObject;
using engine::Vec2;

GameObject& MakeChild(GameObject& parent, std::string name, Vec2 size, Vec2 at) {
  GameObject& child = *parent.GetEngine().CreateObject(std::move(name), &parent);
  engine::RectTransform::Of(child)->SetCentered(size, at);
  return child;
}

engine::Text* Label(GameObject& parent, std::string name, Vec2 at, std::string text = {}) {
  auto* label =
      MakeChild(parent, std::move(name), {480.0f, 120.0f}, at).AddComponent<engine::Text>();
  // Text takes no touches, so a label lying over a button does not swallow its tap.
  label->SetRaycastTarget(false);
  label->SetText(std::move(text));
  return label;
}

// A button that calls `onClick` while `owner` lives.
void Press(GameObject& parent, std::string name, Vec2 at, engine::Component* owner,
           std::function<void()> onClick) {
  GameObject& object = MakeChild(parent, std::move(name), {200.0f, 80.0f}, at);
  object.AddComponent<engine::Image>();
  object.AddComponent<engine::Button>()->onClick.AddListener(owner, std::move(onClick));
}

void FullScreen(GameObject& root) {
  engine::RectTransform::Of(root)->SetStretched();
  root.AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
}

constexpr Vec2 kMessageAt{0.0f, 120.0f};
// Press makes buttons 200 wide: OK spans 30 to 230 and Cancel -230 to -30, which leaves 60 between
// them.
constexpr Vec2 kOkAt{130.0f, -160.0f};
constexpr Vec2 kCancelAt{-130.0f, -160.0f};
constexpr Vec2 kCloseAt{210.0f, 300.0f};  // its right edge within the screen

bool BuildUseHeartItemConfirm(GameObject& root) {
  FullScreen(root);
  auto* popup = root.AddComponent<UseHeartItemConfirm>();
  // Both arrays are indexed by page number, as goPages is, so their order must follow the page
  // constants of UseHeartItemConfirm.
  const char* names[UseHeartItemConfirm::MAX_PAGE] = {"HeartFull", "HeartConfirm", "NoHeart"};
  const char* messages[UseHeartItemConfirm::MAX_PAGE] = {"ハートは満タンです。",
                                                         "ハート回復アイテムを使用しますか？",
                                                         "ハート回復アイテムを持っていません。"};
  for (int i = 0; i < UseHeartItemConfirm::MAX_PAGE; ++i) {
    GameObject& page = MakeChild(root, names[i], {560.0f, 600.0f}, {});
    popup->goPages[static_cast<std::size_t>(i)] = &page;
    Label(page, "Message", kMessageAt, messages[i]);
    // The raw pointer holds because Press ties the listener to `popup` as its owner.
    Press(page, "OK", kOkAt, popup, [popup] { popup->OnOK(); });
    Press(page, "Cancel", kCancelAt, popup, [popup] { popup->OnCancel(); });
    // Only this page has the two number texts, so each reference is set once, in this pass.
    if (i == UseHeartItemConfirm::HEART_CONFIRM) {
      popup->text_num_before = Label(page, "Before", {-120.0f, 0.0f});
      popup->text_num_after = Label(page, "After", {120.0f, 0.0f});
    }
  }
  Press(root, "Close", kCloseAt, popup, [popup] { popup->OnClose(); });
  return true;
}

bool BuildDialogHeartNothing(GameObject& root) {
  FullScreen(root);
  auto* dialog = root.AddComponent<DialogHeartNothing>();
  Label(root, "Message", kMessageAt, "ハートとハート回復アイテムがありません。");
  Press(root, "Close", {0.0f, -160.0f}, dialog, [dialog] { dialog->OnClose(); });
  return true;
}

}  // namespace

void RegisterItemTemplates() {
  engine::TemplateRegistry::Register(std::string(UseHeartItemConfirm::kTemplate),
                                     BuildUseHeartItemConfirm);
  engine::TemplateRegistry::Register(std::string(DialogHeartNothing::kTemplate),
                                     BuildDialogHeartNothing);
  RegisterItemSelectTemplates();
}

}  // namespace dobon::items

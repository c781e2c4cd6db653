/*
 * Builds the matching popup's object tree in code and makes it known to the popup host.
 * RegisterOnlineTemplates has to run before the host is asked for the view: it registers the
 * builder under the host's template name and installs the opener. The builder fills the view's
 * scene fields, which the view later reads through weak references.
 */
#include "online/online_templates.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "online/matching_view.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"

namespace dobon::online {
namespace {

using engine::GameObject;

GameObject& Child(GameObject& parent, const char* name, engine::Vec2 size, engine::Vec2 at) {
  GameObject& object = *parent.GetEngine().CreateObject(name, &parent);
  engine::RectTransform::Of(object)->SetCentered(size, at);
  return object;
}

bool BuildMatchingView(GameObject& root) {
  engine::RectTransform::Of(root)->SetStretched();
  // The component first, so that its fields are set before the tree wakes.
  auto* view = root.AddComponent<MatchingView>();
  view->color_bunsi = "ffd700";
  view->color_bunbo = "ffffff";
  view->vecCancel = {engine::Vec2{0.0f, -240.0f}, engine::Vec2{0.0f, -320.0f}};
  auto* spinner =
      Child(root, "indicator", {96.0f, 96.0f}, {0.0f, 80.0f}).AddComponent<engine::Image>();
  // The spinner and the count are display only and take no taps; the cancel button's image below
  // keeps its raycast target.
  spinner->SetRaycastTarget(false);
  view->image_indicator = spinner;
  auto* count =
      Child(root, "text_entry_num", {320.0f, 80.0f}, {0.0f, -80.0f}).AddComponent<engine::Text>();
  count->SetRaycastTarget(false);
  view->text_entry_num = count;
  // Placed at the first of the two positions; the view's Start chooses again between them.
  GameObject& cancel = Child(root, "btn_cancel", {200.0f, 80.0f}, view->vecCancel[0]);
  cancel.AddComponent<engine::Image>();
  cancel.AddComponent<engine::Button>()->onClick.AddListener(view, [view] { view->OnBtnCancel(); });
  view->btn_cancel = &cancel;
  return true;
}

}  // namespace

void RegisterOnlineTemplates() {
  // The name is taken from MenuPopup's own defaults, so that the host and the registry agree on
  // it.
  engine::TemplateRegistry::Register(ui::MenuPopup::Templates{}.MatchingView, BuildMatchingView);
  ui::PopupOpeners::Get().MatchingView = ui::ViewOpener::Of<MatchingView>();
}

}  // namespace dobon::online

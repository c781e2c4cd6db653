#include "ui/ui_templates.h"

#include <string>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "ui/debug_selector_popup.h"
#include "ui/dialog_ban.h"
#include "ui/dialog_down_load_comf.h"
#include "ui/dialog_maintenance.h"
#include "ui/dialog_net_error.h"
#include "ui/dialog_ok.h"
#include "ui/dialog_ok_cancel.h"
#include "ui/drag_effect.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/tap_effect.h"

namespace dobon::ui {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vec2;

// Dark enough that the page under a popup does not mix with the popup's own texts and buttons.
constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.85f};

GameObject& Child(GameObject& parent, std::string name) {
  return *parent.GetEngine().CreateObject(std::move(name), &parent);
}

GameObject& Stretched(GameObject& object) {
  engine::RectTransform::Of(object)->SetStretched();
  return object;
}

// A full-screen root that catches the touches meant for what lies beneath.
void ScreenRoot(GameObject& root) {
  Stretched(root).AddComponent<Image>()->SetColor(engine::Color::Clear());
}

Text* AddText(GameObject& parent, std::string name, Vec2 position) {
  GameObject& object = Child(parent, std::move(name));
  engine::RectTransform::Of(object)->SetCentered({480.0f, 240.0f}, position);
  Text* text = object.AddComponent<Text>();
  text->SetRaycastTarget(false);
  return text;
}

// A button that calls `handler` on the popup while the popup lives.
template <class Popup>
Button* AddButton(GameObject& parent, std::string name, Vec2 position, Popup* popup,
                  void (Popup::*handler)()) {
  GameObject& object = Child(parent, std::move(name));
  engine::RectTransform::Of(object)->SetCentered({200.0f, 80.0f}, position);
  object.AddComponent<Image>();
  Button* button = object.AddComponent<Button>();
  button->onClick.AddListener(popup, [popup, handler] { (popup->*handler)(); });
  return button;
}

constexpr Vec2 kBodyAt{0.0f, 80.0f};
constexpr Vec2 kCentreButton{0.0f, -160.0f};
constexpr Vec2 kLeftButton{-130.0f, -160.0f};
constexpr Vec2 kRightButton{130.0f, -160.0f};

// The two dialogs that ask OK or Cancel share one layout.
template <class Dialog>
bool BuildOkCancel(GameObject& root, engine::WeakRef<Text> Dialog::*body) {
  ScreenRoot(root);
  auto* dialog = root.AddComponent<Dialog>();
  dialog->*body = AddText(root, "Body", kBodyAt);
  OkCancelPopup* asking = dialog;
  AddButton(root, "OK", kRightButton, asking, &OkCancelPopup::OnOK);
  AddButton(root, "Cancel", kLeftButton, asking, &OkCancelPopup::OnCancel);
  return true;
}

bool BuildMenuPopup(GameObject& root) {
  Stretched(root);
  GameObject& dark = Stretched(Child(root, "dark"));
  dark.AddComponent<Image>()->SetColor(kBackdrop);
  dark.SetActive(false);
  root.AddComponent<MenuPopup>()->dark = &dark;
  return true;
}

bool BuildIndicator(GameObject& root) {
  Stretched(root);
  // The component first, so that its fields are set before the tree wakes.
  auto* indicator = root.AddComponent<Indicator>();
  indicator->mask = Stretched(Child(root, "mask")).AddComponent<Image>();
  GameObject& spinner = Child(root, "indicator");
  engine::RectTransform::Of(spinner)->SetCentered({96.0f, 96.0f});
  Image* spinnerImage = spinner.AddComponent<Image>();
  spinnerImage->SetRaycastTarget(false);
  indicator->indicator = spinnerImage;
  GameObject& cancel = Child(root, "btnCancel");
  engine::RectTransform::Of(cancel)->SetCentered({200.0f, 80.0f}, {0.0f, -200.0f});
  cancel.AddComponent<Image>();
  indicator->btnCancel = cancel.AddComponent<Button>();
  return true;
}

bool BuildDialogOK(GameObject& root) {
  ScreenRoot(root);
  auto* dialog = root.AddComponent<DialogOK>();
  dialog->text_body = AddText(root, "Body", kBodyAt);
  AddButton(root, "OK", kCentreButton, dialog, &DialogOK::OnOK);
  return true;
}

bool BuildDialogMaintenance(GameObject& root) {
  ScreenRoot(root);
  auto* dialog = root.AddComponent<DialogMaintenance>();
  AddText(root, "Message", kBodyAt)->SetText("ただいまメンテナンス中です");
  AddButton(root, "Close", kLeftButton, dialog, &DialogMaintenance::OnClose);
  AddButton(root, "Twitter", kRightButton, dialog, &DialogMaintenance::OnTwitter);
  return true;
}

bool BuildDialogBan(GameObject& root) {
  ScreenRoot(root);
  auto* dialog = root.AddComponent<DialogBan>();
  dialog->txtMessage = AddText(root, "Message", kBodyAt);
  AddButton(root, "OK", kLeftButton, dialog, &DialogBan::OnOk);
  AddButton(root, "Support", kRightButton, dialog, &DialogBan::OnSupport);
  return true;
}

bool BuildDialogNetError(GameObject& root) {
  ScreenRoot(root);
  auto* dialog = root.AddComponent<DialogNetError>();
  dialog->text = AddText(root, "Message", kBodyAt);
  dialog->buttonOK = AddButton(root, "OK", kCentreButton, dialog, &DialogNetError::OnOK);
  // Retry and Cancel stay hidden: the dialog always offers OK alone.
  dialog->buttonCancel = AddButton(root, "Cancel", kLeftButton, dialog, &DialogNetError::OnOK);
  dialog->buttonRetry = AddButton(root, "Retry", kRightButton, dialog, &DialogNetError::OnOK);
  return true;
}

bool BuildDebugSelectorPopup(GameObject& root) {
  ScreenRoot(root);
  root.AddComponent<DebugSelectorPopup>();
  return true;
}

constexpr const char* kTapEffectRing = "TapEffectRing";
constexpr const char* kDragEffect = "DragEffect";

// The touch effects over the whole screen, placed through a camera of their own whose view
// spans -1 to 1 upwards, so that every touch of a portrait screen lies inside their space. The
// camera only places them: it is off, so a scene's own camera stays the one that draws.
bool BuildTapEffect(GameObject& root) {
  auto* camera = root.AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(1.0f);
  camera->SetEnabled(false);
  auto* effect = root.AddComponent<TapEffect>();
  effect->targetCamera = camera;
  effect->tapEffectTemplate = kTapEffectRing;
  effect->dragEffectTemplate = kDragEffect;
  return true;
}

// A burst of sparkles where a touch begins, started again each time it is shown.
bool BuildTapEffectRing(GameObject& root) {
  auto* burst = root.AddComponent<engine::ParticleSystem>();
  burst->SetPlayOnAwake(true);
  burst->SetUseUnscaledTime(true);
  burst->SetDuration(0.1);
  burst->SetStartLifetime(0.3);
  burst->SetEmissionRate(120.0);
  burst->SetMaxParticles(12);
  return true;
}

// The trail of sparkles behind a moving finger.
bool BuildDragEffect(GameObject& root) {
  auto* particles = root.AddComponent<engine::ParticleSystem>();
  particles->SetLoop(true);
  particles->SetPlayOnAwake(false);
  particles->SetUseUnscaledTime(true);
  particles->SetStartLifetime(0.3);
  particles->SetEmissionRate(40.0);
  particles->SetMaxParticles(30);
  root.AddComponent<DragEffect>()->particle = particles;
  return true;
}

}  // namespace

void RegisterUiTemplates() {
  using engine::TemplateRegistry;
  const MenuPopup::Templates names;
  TemplateRegistry::Register("MenuPopup", BuildMenuPopup);
  TemplateRegistry::Register("Indicator", BuildIndicator);
  TemplateRegistry::Register(names.DialogOK, BuildDialogOK);
  TemplateRegistry::Register(names.DialogOKCancel, [](GameObject& root) {
    return BuildOkCancel<DialogOKCancel>(root, &DialogOKCancel::text_body);
  });
  TemplateRegistry::Register(names.DialogDownLoadComf, [](GameObject& root) {
    return BuildOkCancel<DialogDownLoadComf>(root, &DialogDownLoadComf::txtCapacity);
  });
  TemplateRegistry::Register(names.DialogMaintenance, BuildDialogMaintenance);
  TemplateRegistry::Register(names.DialogBan, BuildDialogBan);
  TemplateRegistry::Register(names.DialogNetError, BuildDialogNetError);
  TemplateRegistry::Register(names.DebugSelectorPopup, BuildDebugSelectorPopup);
  TemplateRegistry::Register(kTapEffectTemplate, BuildTapEffect);
  TemplateRegistry::Register(kTapEffectRing, BuildTapEffectRing);
  TemplateRegistry::Register(kDragEffect, BuildDragEffect);
}

}  // namespace dobon::ui

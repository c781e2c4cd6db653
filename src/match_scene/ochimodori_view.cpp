/*
 * Runs a countdown popup: it opens with a waiting text and no OK button, and when the time is used
 * up it swaps the text and offers OK, which hands control to the caller's callback. ShowOchimodori
 * gets the popup from the MenuPopup host and keeps a weak reference that CloseOchimodori uses
 * later. The template and opener have to be registered before the popup is first asked for.
 */
#include "match_scene/ochimodori_view.h"

#include <string>
#include <utility>

#include "app/const_language.h"
#include "content/audio_manager.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"

namespace dobon::match_scene {

void OchimodoriView::Show(float timeout, std::function<void()> onFinish) {
  onFinish_ = std::move(onFinish);
  timeOutTimer = timeout;
  if (text_desc) text_desc->SetText(std::string(app::ConstLanguage::ochimodoriStart));
  if (btn_ok) btn_ok->Owner().SetActive(false);
}

void OchimodoriView::Update() {
  // 0 means stopped, so the time-out step below runs once per Show. A timeout of 0 or less starts
  // no countdown.
  if (timeOutTimer <= 0.0f) return;
  timeOutTimer -= static_cast<float>(GetEngine().GetClock().DeltaTime());
  if (timeOutTimer > 0.0f) return;
  timeOutTimer = 0.0f;
  if (text_desc) text_desc->SetText(std::string(app::ConstLanguage::ochimodoriTimeOut));
  if (btn_ok) btn_ok->Owner().SetActive(true);
}

void OchimodoriView::OnOK() {
  if (!onFinish_) return;
  if (auto* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
  // Moved out and cleared before the call: a second tap then finds nothing to run, and a callback
  // that calls Show again keeps its new function.
  std::function<void()> callback = std::move(onFinish_);
  onFinish_ = nullptr;
  callback();
}

namespace {

bool BuildOchimodoriView(engine::GameObject& root) {
  using ui::template_parts::Child;
  engine::RectTransform::Of(root)->SetStretched();
  auto* view = root.AddComponent<OchimodoriView>();
  engine::GameObject& frame = Child(root, "Frame", {520, 320});
  frame.AddComponent<engine::Image>();
  view->text_desc = ui::template_parts::AddText(frame, "Desc", {480, 160}, {0, 40});
  engine::GameObject& ok = Child(frame, "OK", {160, 70}, {0, -110});
  ok.AddComponent<engine::Image>();
  view->btn_ok = ok.AddComponent<engine::Button>();
  view->btn_ok->onClick.AddListener(view, [view] { view->OnOK(); });
  return true;
}

engine::WeakRef<OchimodoriView>& Shown() {
  static engine::WeakRef<OchimodoriView> shown;
  return shown;
}

}  // namespace

bool ShowOchimodori(float timeout, std::function<void()> onGiveUp) {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  auto* view = host ? dynamic_cast<OchimodoriView*>(host->ShowOchimodori()) : nullptr;
  // Stored even when null, so that after a failed opening CloseOchimodori does not reach an
  // earlier popup.
  Shown() = view;
  if (!view) return false;
  view->Show(timeout, std::move(onGiveUp));
  return true;
}

void CloseOchimodori() {
  if (OchimodoriView* view = Shown().Get()) view->Close();
  Shown().Reset();
}

void RegisterOchimodoriView() {
  engine::TemplateRegistry::Register(ui::MenuPopup::Templates{}.OchimodoriView,
                                     BuildOchimodoriView);
  ui::PopupOpeners::Get().OchimodoriView = ui::PopupOpener<>::Of<OchimodoriView>();
}

}  // namespace dobon::match_scene

/*
 * Builds the mode choice screen in code and registers the builder under ModeSelect::kTemplate. The
 * builder attaches the ModeSelect component before any button, because each tap handler is bound
 * to that component, and then stores the parts that change later in its fields. The two looks of
 * the online button and the gbt panel are created hidden, so nothing of online play is visible
 * until other code activates it.
 */
#include "home/mode_select_screens.h"

#include <string>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/template_registry.h"
#include "home/ad_area.h"
#include "home/mode_select.h"
#include "ui/template_parts.h"

namespace dobon::home {
namespace {

using engine::GameObject;
using engine::Vec2;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::ScreenRoot;
using ui::template_parts::TapButton;

// One look of the online button: the button and its hidden description panel.
ModeSelect::MultiMode BuildMultiMode(GameObject& root, ModeSelect* popup, const char* name) {
  // Both looks are placed at the same spot, so each starts inactive; with both active, one button
  // would cover the other.
  ModeSelect::MultiMode mode;
  engine::Button* button =
      TapButton(root, std::string("btnMulti") + name, {400.0f, 140.0f}, {0.0f, -40.0f}, popup,
                [](ModeSelect& p) { p.OnPlay_Multi(); });
  mode.button = &button->Owner();
  mode.button.Get()->SetActive(false);
  GameObject& panel =
      Child(root, std::string("panelMulti") + name, {480.0f, 80.0f}, {0.0f, -150.0f});
  // The panel only describes the button, so its image is kept from catching taps.
  panel.AddComponent<engine::Image>()->SetRaycastTarget(false);
  mode.text = AddText(panel, "Text", {460.0f, 70.0f}, {});
  panel.SetActive(false);
  mode.panel = &panel;
  return mode;
}

bool BuildModeSelect(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<ModeSelect>();
  TapButton(root, "btnSingle", {400.0f, 140.0f}, {0.0f, 160.0f}, popup,
            [](ModeSelect& p) { p.OnPlay_Single(); });
  popup->multiEnable = BuildMultiMode(root, popup, "Enable");
  // This look is given the same OnPlay_Multi handler as the open one; the step after it is what
  // sets the two apart for taps.
  popup->multiDisable = BuildMultiMode(root, popup, "Disable");
  // The closed look takes no taps: it only shows that online play is closed.
  if (auto* button = popup->multiDisable.button.Get()->GetComponent<engine::Button>()) {
    button->SetInteractable(false);
  }
  GameObject& gbt = Child(root, "pnael_multi_gbt", {300.0f, 60.0f}, {0.0f, -230.0f});
  popup->text_multi_gbt = AddText(gbt, "Text", {300.0f, 60.0f}, {});
  gbt.SetActive(false);
  popup->pnael_multi_gbt = &gbt;
  // Between the top row of buttons and the single-play button.
  popup->modeSelectAdArea =
      ModeSelectAdArea::Build<ModeSelectAdArea>(root, "modeSelectAdArea", {560.0f, 80.0f},
                                                {0.0f, 300.0f});
  TapButton(root, "btnCancel", {200.0f, 72.0f}, {0.0f, -460.0f}, popup,
            [](ModeSelect& p) { p.OnCancel(); });
  TapButton(root, "btnRecordHistory", {160.0f, 60.0f}, {-200.0f, 420.0f}, popup,
            [](ModeSelect& p) { p.OnRecordHistory(); });
  TapButton(root, "btnWeb", {160.0f, 60.0f}, {200.0f, 420.0f}, popup,
            [](ModeSelect& p) { p.OnWeb(); });
  return true;
}

}  // namespace

// Has to run before the mode choice is first created from its template name.
void RegisterModeSelectTemplates() {
  engine::TemplateRegistry::Register(std::string(ModeSelect::kTemplate), BuildModeSelect);
}

}  // namespace dobon::home

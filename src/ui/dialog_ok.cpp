/*
 * Keeps its object inactive until Show fills in the body, and answers OK by closing first and
 * calling back second.
 */
#include "ui/dialog_ok.h"

#include <utility>

#include "engine/game_object.h"
#include "ui/button_sound.h"

namespace dobon::ui {

void DialogOK::Awake() {
  Owner().SetActive(false);
}

void DialogOK::Show(const std::string&, const std::string& body, OnOkDelegate onOk) {
  onOK = std::move(onOk);
  if (engine::Text* text = text_body.Get()) text->SetText(body);
  Owner().SetActive(true);
}

void DialogOK::OnOK() {
  if (!IsAlive()) return;  // closed already
  PlayButtonSE();
  // Taken out before Close, so the call below needs no member.
  OnOkDelegate callback = std::move(onOK);
  Close();
  if (callback) callback();
}

}  // namespace dobon::ui

/*
 * Checks player names and applies that check to the input field, the OK button and the dialog of
 * the name popups. Text is held as UTF-8 but its length is counted in UTF-16 units, so byte counts
 * must not be compared with the limits.
 */
#include "home/player_name_rule.h"

#include "app/const_language.h"
#include "engine/button.h"
#include "engine/input_field.h"
#include "engine/utf8.h"
#include "ui/menu_popup.h"

namespace dobon::home {

bool IsValidPlayerName(std::string_view name) {
  const std::size_t units = engine::Utf16Length(name);
  if (units < kPlayerNameMin || units > kPlayerNameMax) return false;
  std::size_t pos = 0;
  // Decoding moves pos past one character at a time, and malformed bytes refuse the whole name.
  while (pos < name.size()) {
    char32_t c = 0;
    if (!engine::DecodeUtf8(name, pos, c)) return false;
    // Refuses 0x00 to 0x1F and 0x7F to 0x9F; a plain space, 0x20, passes.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
  }
  return true;
}

std::string CutPlayerName(std::string_view name) {
  return std::string(engine::TruncateUtf16(name, kPlayerNameMax));
}

void UpdateNameOkButton(const engine::InputField* field, engine::Button* ok) {
  if (field != nullptr && ok != nullptr) ok->SetInteractable(IsValidPlayerName(field->GetText()));
}

void CutNameField(engine::InputField* field) {
  if (field == nullptr) return;
  const std::string cut = CutPlayerName(field->GetText());
  if (cut != field->GetText()) field->SetText(cut);
}

bool ReadPlayerName(const engine::InputField* field, std::string& name) {
  // The caller's string is overwritten even when the name is refused.
  name = field ? field->GetText() : std::string();
  if (IsValidPlayerName(name)) return true;
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    host->ShowDialogOK(std::string(app::ConstLanguage::accountTitle),
                       std::string(app::ConstLanguage::accountNameShort));
  }
  return false;
}

}  // namespace dobon::home

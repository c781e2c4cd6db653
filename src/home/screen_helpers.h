#pragma once

// Small steps the home hub's screens share: showing parts by weak reference, the busy
// indicator around a server call, the error dialog of a failed one, and text lengths as the
// forms count them.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/input_field.h"
#include "engine/text.h"
#include "engine/utf8.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::home::screen {

inline void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

inline void SetText(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

// The indicator of a server call, its spinner after a second.
inline void ShowIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(1.0f);
}

inline void HideIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
}

inline void ShowError(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
  if (ui::MenuPopup* host = ui::MenuPopup::Instance())
    host->ShowAPIErrorDialog(result, p, nullptr, false);
}

inline std::string FieldText(const engine::WeakRef<engine::InputField>& field) {
  const engine::InputField* f = field.Get();
  return f ? f->GetText() : std::string();
}

// Between min and max UTF-16 code units, both included.
inline bool LengthIn(const std::string& text, std::size_t min, std::size_t max) {
  const std::size_t units = engine::Utf16Length(text);
  return units >= min && units <= max;
}

}  // namespace dobon::home::screen

/*
 * Filters, stores and shows the text of an entry field. Each edit builds a candidate string and
 * hands it to Set, which filters it again, stores it if it differs, refreshes the display through
 * Show and then raises onValueChanged. The flag focused_ gates typing, backspace and submit:
 * OnSelect sets it, and DeactivateInputField clears it and raises onEndEdit.
 */
#include "engine/input_field.h"

#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/text.h"
#include "engine/utf8.h"

namespace dobon::engine {
namespace {

bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void InputField::SetCharacterLimit(int limit) {
  character_limit_ = limit > 0 ? limit : 0;
  // Running the present text through Set again applies the new limit to it, and listeners hear of
  // a cut.
  Set(text_, true);
}

void InputField::SetContentType(ContentType type) {
  content_type_ = type;
  Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
  text_component_ = text;
  Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  Show();
}

// The answer depends on what was accepted before: as a decimal number, "1-2.3.4" becomes "12.34",
// since the minus is not first and the second point is a repeat.
bool InputField::Accepts(const std::string& so_far, char32_t c) const {
  if (c == '\n' || c == '\r') return line_type_ == LineType::kMultiLine;
  switch (content_type_) {
    case ContentType::kStandard:
    case ContentType::kPassword:
      return true;
    case ContentType::kPin:
      return IsDigit(c);
    case ContentType::kIntegerNumber:
      return IsDigit(c) || (c == '-' && so_far.empty());
    case ContentType::kDecimalNumber:
      return IsDigit(c) || (c == '-' && so_far.empty()) ||
             (c == '.' && so_far.find('.') == std::string::npos);
    case ContentType::kAlphanumeric:
      return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  return false;
}

void InputField::Append(std::string& to, std::string_view text) const {
  std::size_t units = Utf16Length(to);
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    // Skipping a bad byte relies on DecodeUtf8 moving pos forward even when it fails; otherwise
    // this loop would not end.
    if (!DecodeUtf8(text, pos, c) || !Accepts(to, c)) continue;
    const std::size_t n = c >= 0x10000 ? 2 : 1;
    // Stops at the first character that does not fit instead of trying later ones. With a limit of
    // 3, "ab", then a character of two units, then "c" gives "ab", although "c" would have fitted.
    if (character_limit_ > 0 && units + n > static_cast<std::size_t>(character_limit_)) break;
    units += n;
    AppendUtf8(to, c);
  }
}

void InputField::Set(std::string_view text, bool notify) {
  std::string filtered;
  Append(filtered, text);
  // Input that is filtered away entirely changes nothing and raises no event.
  if (filtered == text_) return;
  text_ = std::move(filtered);
  Show();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (Text* t = text_component_.Get()) {
    if (content_type_ == ContentType::kPassword || content_type_ == ContentType::kPin) {
      std::size_t count = 0;
      // Counts characters rather than bytes, so a two-byte letter shows as one star.
      for (std::size_t pos = 0; pos < text_.size(); ++count) {
        char32_t c = 0;
        DecodeUtf8(text_, pos, c);
      }
      t->SetText(std::string(count, '*'));
    } else {
      t->SetText(text_);
    }
  }
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  EventSystem& events = GetEngine().Events();
  if (events.Selected() == &Owner()) {
    // A field can stay selected after its editing has ended, so it is put back into editing
    // directly.
    OnSelect();
  } else {
    events.SetSelected(&Owner());
  }
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again does not raise
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
  if (IsActiveAndEnabled() && IsInteractable()) focused_ = true;
}

void InputField::OnTextInput(std::string_view text) {
  if (!focused_ || !IsInteractable()) return;
  if (line_type_ == LineType::kSingleLine) {
    // A line break typed into a single line ends the edit there.
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string_view::npos) {
      std::string typed = text_;
      // Text after the break is dropped: "abc\ndef" adds "abc" and submits.
      Append(typed, text.substr(0, end));
      Set(typed, true);
      OnSubmit();
      return;
    }
  }
  std::string typed = text_;
  Append(typed, text);
  Set(typed, true);
}

void InputField::OnBackspace() {
  if (!focused_ || !IsInteractable() || text_.empty()) return;
  // Walks from the start to find where the last character begins, so that a character of several
  // bytes is removed whole.
  std::size_t last = 0;
  for (std::size_t pos = 0; pos < text_.size();) {
    last = pos;
    char32_t c = 0;
    DecodeUtf8(text_, pos, c);
  }
  Set(std::string_view(text_).substr(0, last), true);
}

void InputField::OnSubmit() {
  if (!focused_) return;
  if (line_type_ == LineType::kMultiLine) {
    OnTextInput("\n");
    return;
  }
  DeactivateInputField();
  EventSystem& events = GetEngine().Events();
  // Editing has already ended here, so a deselect that follows raises no second onEndEdit.
  if (events.Selected() == &Owner()) events.SetSelected(nullptr);
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace dobon::engine

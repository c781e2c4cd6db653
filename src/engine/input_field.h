#pragma once

#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/selectable.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

class Graphic;
class Text;

// A text entry. Pressing it (while interactable) selects it and starts editing; typed text
// goes to the end of its text. Editing ends with a submit (single line), a press elsewhere,
// or DeactivateInputField, and raises onEndEdit with the text. Every change of the text
// raises onValueChanged.
//
// Text is UTF-8. The character limit counts UTF-16 code units, as the phone's text does (a
// character beyond the basic plane counts two); 0 is no limit. Characters the content type
// does not accept are dropped, as are line breaks in a single-line field and bytes that are
// not UTF-8. The text component shows the text (masked with '*' for passwords and PINs);
// the placeholder is enabled exactly while the text is empty.
class InputField : public Selectable, public SelectHandler, public TextInputHandler {
 public:
  enum class ContentType {
    kStandard,
    kIntegerNumber,  // digits, a leading '-'
    kDecimalNumber,  // digits, one '.', a leading '-'
    kAlphanumeric,   // ASCII letters and digits
    kPassword,       // anything, shown masked
    kPin,            // digits, shown masked
  };
  enum class LineType { kSingleLine, kMultiLine };

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Filtered as typed text is; raises onValueChanged when the text changes.
  void SetText(std::string_view text) { Set(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

  int CharacterLimit() const { return character_limit_; }
  // Negative counts as 0; a longer text is cut.
  void SetCharacterLimit(int limit);
  ContentType GetContentType() const { return content_type_; }
  void SetContentType(ContentType type);
  LineType GetLineType() const { return line_type_; }
  void SetLineType(LineType type) { line_type_ = type; }

  Text* TextComponent() const { return text_component_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const { return focused_; }
  // Selects the field in the event system, which starts editing.
  void ActivateInputField();
  // Ends editing (onEndEdit) when editing.
  void DeactivateInputField();

  void OnSelect() override;
  void OnDeselect() override { DeactivateInputField(); }
  void OnTextInput(std::string_view text) override;
  void OnBackspace() override;
  void OnSubmit() override;

 protected:
  void OnDisable() override;

 private:
  void Set(std::string_view text, bool notify);
  // Appends what the rules allow of `text` to `to`.
  void Append(std::string& to, std::string_view text) const;
  bool Accepts(const std::string& so_far, char32_t c) const;
  void Show();

  std::string text_;
  int character_limit_ = 0;
  ContentType content_type_ = ContentType::kStandard;
  LineType line_type_ = LineType::kSingleLine;
  WeakRef<Text> text_component_;
  WeakRef<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace dobon::engine

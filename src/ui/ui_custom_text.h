#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/text.h"
#include "engine/text_anchor.h"

namespace dobon::ui {

// A text control with a slot per language. At run time it always shows Japanese and its own
// text, like a plain text control; the slots serve the editing aid SetTextData.
class UICustomText : public engine::Text {
 public:
  enum Language : std::int32_t { Language_Japanese = 0, Language_Chinese = 1, Language_Max = 2 };

  // A text control's font settings, at their defaults.
  struct FontData {
    enum class FontStyle { kNormal, kBold, kItalic, kBoldAndItalic };
    enum class HorizontalWrapMode { kWrap, kOverflow };
    enum class VerticalWrapMode { kTruncate, kOverflow };

    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::kNormal;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    engine::TextAnchor alignment = engine::TextAnchor::kUpperLeft;
    bool alignByGeometry = false;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::kWrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::kTruncate;
    float lineSpacing = 1.0f;
  };
  struct LanguageText {
    std::string text;
    FontData fontData;
  };

  Language language = Language_Japanese;
  Language newLanguage = Language_Japanese;  // not used
  std::array<LanguageText, Language_Max> languageTexts;

  // Editing aid: copies the control's text and font settings into the slot of the current
  // language and takes over its colour. The settings a text control of this engine does not
  // carry (best fit, overflow, line spacing, style) are left as they are.
  void SetTextData(const engine::Text& source);

 protected:
  // Back to Japanese with fresh slots; what the template put in them is dropped.
  void Awake() override;
};

}  // namespace dobon::ui

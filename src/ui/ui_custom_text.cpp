/*
 * Fills the slot selected by language from a text control, and empties all slots on waking.
 */
#include "ui/ui_custom_text.h"

namespace dobon::ui {

void UICustomText::SetTextData(const engine::Text& source) {
  if (language < 0 || language >= Language_Max) return;
  LanguageText& slot = languageTexts[language];
  slot.text = source.GetText();
  slot.fontData.font = source.Font();
  slot.fontData.fontSize = source.FontSize();
  slot.fontData.alignment = source.Alignment();
  slot.fontData.richText = source.SupportRichText();
  // A slot holds no colour, so this control takes it directly.
  SetColor(source.GetColor());
}

void UICustomText::Awake() {
  language = Language_Japanese;
  languageTexts = {};
}

}  // namespace dobon::ui

/*
 * Measures the text afresh in each late update and writes the result to the layout element beside
 * it, so a new text, font size or width needs no notice to be followed.
 */
#include "ui/text_height_fitter.h"

#include <string>

#include "engine/game_object.h"
#include "engine/layout_element.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "ui/text_lines.h"

namespace dobon::ui {
namespace {

// Drops each run from '<' to the next '>': "a<b>c" becomes "ac". A '<' that is never closed stays
// as text, so "1 < 2" keeps its full length.
std::string WithoutTags(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '<') {
      const std::size_t close = text.find('>', at);
      if (close != std::string::npos) {
        at = close;
        continue;
      }
    }
    plain += text[at];
  }
  return plain;
}

}  // namespace

void TextHeightFitter::LateUpdate() {
  auto* text = GetComponent<engine::Text>();
  auto* layout = GetComponent<engine::LayoutElement>();
  auto* rect = GetComponent<engine::RectTransform>();
  if (text == nullptr || layout == nullptr || rect == nullptr) return;
  const std::string plain =
      text->SupportRichText() ? WithoutTags(text->GetText()) : text->GetText();
  layout->SetPreferredHeight(
      EstimatedTextHeight(plain, rect->GetRect().width, static_cast<float>(text->FontSize())));
}

}  // namespace dobon::ui

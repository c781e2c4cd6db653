#pragma once

#include <string>

#include "engine/graphic.h"
#include "engine/text_anchor.h"

namespace dobon::engine {

// A text control. The string is kept exactly as set, rich-text tags ("<color=#ff0000>",
// "<size=21>") included; whether the tags would be read as markup is the rich-text flag.
class Text : public Graphic {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& Font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  int FontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size > 0 ? size : 1; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool SupportRichText() const { return rich_text_; }
  void SetSupportRichText(bool value) { rich_text_ = value; }

 private:
  std::string text_;
  std::string font_;
  int font_size_ = 14;
  TextAnchor alignment_ = TextAnchor::kUpperLeft;
  bool rich_text_ = true;
};

}  // namespace dobon::engine

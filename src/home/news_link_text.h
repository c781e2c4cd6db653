#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/pointer_handlers.h"
#include "engine/text.h"
#include "engine/weak_ref.h"

namespace dobon::home {

// A text whose web addresses are drawn in the link colour and open the browser when tapped.
// The addresses are found with "https?://(?:[!-~]+\.)+[!-~]+"; the text around them stays
// as it is. A tap on the text opens the address on the line tapped (the lines reckoned as
// ui/text_lines.h does); a tap on a line without one opens the address next to it, within one
// line, or nothing.
class NewsLinkText : public engine::Component, public engine::PointerClickHandler {
 public:
  static constexpr std::string_view kLinkColor = "#00ACEEFF";  // RGBA (0, 172, 238, 255)

  engine::WeakRef<engine::Text> text;

  // Puts the text on the control with every address coloured, and remembers the addresses.
  void SetText(std::string_view body);
  // The addresses in the order they appear.
  const std::vector<std::string>& Links() const { return links_; }
  // The tap on link `index`: opens it in the browser; an index out of range does nothing.
  void OnLinkTap(std::size_t index) const;

  // The body with every address wrapped in a colour tag, and the addresses found.
  static std::string Linkify(std::string_view body, std::vector<std::string>* links);
  // The address on (or next to) the line `line` (0 at the top) of `body` set `width` wide in
  // characters of `fontSize`; none when no address is that close.
  static std::optional<std::size_t> LinkOnLine(std::string_view body, float width, float fontSize,
                                               int line);

  void OnPointerClick(engine::PointerEventData& event) override;

 private:
  std::string body_;
  std::vector<std::string> links_;
};

}  // namespace dobon::home

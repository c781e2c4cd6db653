#include "home/news_link_text.h"

#include <utility>

#include "app/utility.h"
#include "engine/pointer_event_data.h"
#include "engine/rect_transform.h"
#include "platform/browser.h"
#include "ui/text_lines.h"

namespace dobon::home {

namespace {

bool IsAddressChar(char c) {
  return c >= '!' && c <= '~';
}

}  // namespace

// An address is "http://" or "https://" and the rest of its run of printable ASCII, holding a
// dot with something before and after it, which is what the link pattern accepts. Scanned by
// hand in one pass: the pattern's nested repetition would backtrack without bound on long runs
// in a body that comes from the server. Each run is measured once, with its last usable dot, so
// that a start with no dot after it costs no second look at the run.
std::string NewsLinkText::Linkify(std::string_view body, std::vector<std::string>* links) {
  constexpr std::size_t kNone = std::string_view::npos;
  std::string out;
  std::size_t plain = 0;        // start of the text not yet copied
  std::size_t runEnd = 0;       // end of the printable run holding `at`
  std::size_t lastDot = kNone;  // the run's last dot with a character after it
  for (std::size_t at = 0; at < body.size();) {
    if (at >= runEnd) {
      if (!IsAddressChar(body[at])) {
        ++at;
        continue;
      }
      runEnd = at;
      lastDot = kNone;
      while (runEnd < body.size() && IsAddressChar(body[runEnd])) {
        if (body[runEnd] == '.' && runEnd + 1 < body.size() && IsAddressChar(body[runEnd + 1])) {
          lastDot = runEnd;
        }
        ++runEnd;
      }
    }
    const std::string_view rest = body.substr(at, runEnd - at);
    const std::size_t scheme =
        rest.starts_with("https://") ? 8 : (rest.starts_with("http://") ? 7 : 0);
    if (scheme == 0 || lastDot == kNone || lastDot < at + scheme + 1) {
      ++at;
      continue;
    }
    const std::string address(rest);
    out.append(body.substr(plain, at - plain));
    out += "<color=" + std::string(kLinkColor) + ">" + address + "</color>";
    if (links != nullptr) links->push_back(address);
    at = runEnd;
    plain = at;
  }
  out.append(body.substr(plain));
  return out;
}

std::optional<std::size_t> NewsLinkText::LinkOnLine(std::string_view body, float width,
                                                    float fontSize, int line) {
  std::vector<std::string> links;
  Linkify(body, &links);
  std::optional<std::size_t> nearest;
  int distance = 2;  // an address more than a line away is not what the tap meant
  std::size_t from = 0;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const std::size_t start = body.find(links[i], from);
    if (start == std::string_view::npos) break;
    from = start + links[i].size();
    const int first = ui::EstimatedLineOf(body, start, width, fontSize);
    const int last = ui::EstimatedLineOf(body, from - 1, width, fontSize);
    const int d = line < first ? first - line : (line > last ? line - last : 0);
    if (d < distance) {
      distance = d;
      nearest = i;
    }
  }
  return nearest;
}

void NewsLinkText::OnPointerClick(engine::PointerEventData& event) {
  const engine::Text* shown = text.Get();
  const auto* rect = shown ? shown->GetRectTransform() : nullptr;
  if (rect == nullptr || links_.empty()) return;
  const engine::Rect screen = rect->ScreenRect();
  const engine::Rect local = rect->GetRect();
  if (!(screen.height > 0.0f) || !(local.height > 0.0f)) return;
  const float scale = screen.height / local.height;  // screen pixels per canvas unit
  const float fontSize = static_cast<float>(shown->FontSize());
  const float fromTop = (screen.y + screen.height - event.position.y) / scale;
  const int line = static_cast<int>(fromTop / (fontSize * ui::kLineSpacing));
  if (auto index = LinkOnLine(body_, local.width, fontSize, line)) OnLinkTap(*index);
}

void NewsLinkText::SetText(std::string_view body) {
  body_ = std::string(body);
  links_.clear();
  std::string shown = Linkify(body, &links_);
  if (engine::Text* t = text.Get()) t->SetText(std::move(shown));
}

void NewsLinkText::OnLinkTap(std::size_t index) const {
  if (index >= links_.size()) return;
  // The pattern matches web addresses only; the check keeps it so whatever the body holds.
  if (!platform::DesktopBrowser::IsWebUrl(links_[index])) return;
  app::Utility::OpenWeb(links_[index]);
}

}  // namespace dobon::home

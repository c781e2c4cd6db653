#include "home/news_link_text.h"

#include "app/utility.h"
#include "platform/browser.h"

namespace dobon::home {

namespace {

bool IsAddressChar(char c) {
  return c >= '!' && c <= '~';
}

// The length of the address starting at `at`, or 0. An address is "http://" or "https://"
// and a run of printable ASCII holding a dot with something before and after it, which is
// what the link pattern accepts. Scanned by hand: the pattern's nested repetition would
// backtrack without bound on long runs in a body that comes from the server.
std::size_t AddressAt(std::string_view body, std::size_t at) {
  std::string_view rest = body.substr(at);
  std::size_t scheme = 0;
  if (rest.starts_with("https://")) {
    scheme = 8;
  } else if (rest.starts_with("http://")) {
    scheme = 7;
  } else {
    return 0;
  }
  std::size_t run = scheme;
  while (run < rest.size() && IsAddressChar(rest[run])) ++run;
  for (std::size_t dot = scheme + 1; dot + 1 < run; ++dot) {
    if (rest[dot] == '.') return run;
  }
  return 0;
}

}  // namespace

std::string NewsLinkText::Linkify(std::string_view body, std::vector<std::string>* links) {
  std::string out;
  std::size_t plain = 0;  // start of the text not yet copied
  for (std::size_t at = 0; at < body.size();) {
    const std::size_t length = AddressAt(body, at);
    if (length == 0) {
      ++at;
      continue;
    }
    const std::string address(body.substr(at, length));
    out.append(body.substr(plain, at - plain));
    out += "<color=" + std::string(kLinkColor) + ">" + address + "</color>";
    if (links != nullptr) links->push_back(address);
    at += length;
    plain = at;
  }
  out.append(body.substr(plain));
  return out;
}

void NewsLinkText::SetText(std::string_view body) {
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

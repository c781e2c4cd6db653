// News bodies and the terms text from the text host. Properties: the link finder marks exactly
// what the link pattern matches, and the terms text keeps every character but its spaces,
// which become no-break spaces.
#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "home/news_link_text.h"
#include "home/terms_riyoukiyaku.h"

namespace {

using dobon::home::NewsLinkText;

// The pattern itself, affordable on short bodies only.
std::string ByPattern(const std::string& body, std::vector<std::string>& links) {
  static const std::regex pattern(R"(https?://(?:[!-~]+\.)+[!-~]+)");
  std::string out;
  std::size_t plain = 0;
  for (auto it = std::sregex_iterator(body.begin(), body.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    const std::size_t at = static_cast<std::size_t>(it->position());
    out += body.substr(plain, at - plain);
    out += "<color=" + std::string(NewsLinkText::kLinkColor) + ">" + it->str() + "</color>";
    links.push_back(it->str());
    plain = at + it->str().size();
  }
  return out + body.substr(plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(dobon::fuzz::AsText(data, size));
  std::vector<std::string> links;
  const std::string shown = NewsLinkText::Linkify(body, &links);
  if (body.size() <= 96) {
    std::vector<std::string> expected;
    FUZZ_CHECK(shown == ByPattern(body, expected));
    FUZZ_CHECK(links == expected);
  }

  const std::string terms = dobon::home::Riyoukiyaku::WithNoBreakSpaces(body);
  std::size_t spaces = 0;
  for (char c : body) spaces += c == ' ' ? 1 : 0;
  FUZZ_CHECK(terms.size() == body.size() + spaces);
  FUZZ_CHECK(terms.find(' ') == std::string::npos);
  return 0;
}

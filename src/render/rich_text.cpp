/*
 * Turns marked-up text into runs of one look each. ParseRichText walks the text byte by byte, and
 * at a '<' asks ReadTag whether a known tag starts there; ReadTag leaves colour values to
 * ParseColor. Accepted tags change the current style, and the text gathered before them is cut off
 * as a span with the old style. Whatever is not accepted goes into the output as plain text, so
 * malformed markup stays visible and nothing fails.
 */
#include "render/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace dobon::render {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast matters: tolower is undefined for negative values, which bytes of UTF-8 text can be
  // where char is signed.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Style {
  engine::Color color;
  float size;
  // Counts of open tags rather than flags, so in "<b><b>x</b>y</b>" the y is still bold.
  int bold = 0;
  int italic = 0;
};

enum class TagKind { kColor, kSize, kBold, kItalic };

struct Tag {
  TagKind kind;
  bool closing = false;
  engine::Color color;
  // Already in pixels: the number in the tag times the scale.
  float size = 0.0f;
};

// The tag starting at text[0] == '<', with its length; false when it is none we read.
bool ReadTag(std::string_view text, float scale, Tag& tag, std::size_t& length) {
  const std::size_t end = text.find('>');
  if (end == std::string_view::npos) return false;
  std::string_view body = text.substr(1, end - 1);
  // For "<size=21>" the '>' is at 8, so the length is 9, the body "size=21", and at scale 2 the
  // size becomes 42. The length is set before the tag is known to be good, so it counts only when
  // the result is true.
  length = end + 1;
  tag.closing = !body.empty() && body.front() == '/';
  if (tag.closing) body.remove_prefix(1);
  const std::size_t eq = body.find('=');
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? "" : body.substr(eq + 1);
  if (tag.closing && eq != std::string_view::npos) return false;
  // Names must match exactly, without trimming or case folding: in "a < b > c" the name is " b ",
  // which is no tag.
  if (name == "b" || name == "i") {
    if (eq != std::string_view::npos) return false;
    tag.kind = name == "b" ? TagKind::kBold : TagKind::kItalic;
    return true;
  }
  if (name == "color") {
    tag.kind = TagKind::kColor;
    return tag.closing || ParseColor(value, tag.color);
  }
  if (name == "size") {
    tag.kind = TagKind::kSize;
    if (tag.closing) return true;
    int n = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // The pointer test refuses trailing characters, as in "12px"; an empty or overflowing number
    // shows up in ec.
    if (ec != std::errc() || ptr != value.data() + value.size() || n <= 0 || n > 1000) {
      return false;
    }
    tag.size = static_cast<float>(n) * scale;
    return true;
  }
  return false;
}

}  // namespace

bool ParseColor(std::string_view text, engine::Color& out) {
  static constexpr std::array<std::pair<std::string_view, engine::Color>, 10> kNames = {{
      {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 1, 0, 1}},
      {"orange", {1, 0.65f, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"cyan", {0, 1, 1, 1}},
  }};
  for (const auto& [name, color] : kNames) {
    // Names are case-sensitive, while hex digits may be of either case. On failure `out` is left
    // as it was.
    if (text == name) {
      out = color;
      return true;
    }
  }
  if (text.empty() || text.front() != '#') return false;
  const std::string_view hex = text.substr(1);
  int v[8] = {};
  for (std::size_t i = 0; i < hex.size() && i < 8; ++i) {
    v[i] = HexDigit(hex[i]);
    if (v[i] < 0) return false;
  }
  auto byte = [&](int hi, int lo) { return static_cast<float>(v[hi] * 16 + v[lo]) / 255.0f; };
  switch (hex.size()) {
    case 3:
      // One digit over 15 equals the doubled digit over 255: 8 gives 8/15, the same as 0x88/255.
      out = {static_cast<float>(v[0]) / 15.0f, static_cast<float>(v[1]) / 15.0f,
             static_cast<float>(v[2]) / 15.0f, 1.0f};
      return true;
    case 6:
      out = {byte(0, 1), byte(2, 3), byte(4, 5), 1.0f};
      return true;
    case 8:
      out = {byte(0, 1), byte(2, 3), byte(4, 5), byte(6, 7)};
      return true;
    default:
      return false;
  }
}

std::vector<TextSpan> ParseRichText(std::string_view text, engine::Color color, float pixelSize,
                                    float scale, bool rich) {
  std::vector<TextSpan> spans;
  Style current{color, pixelSize};
  // Colours and sizes to return to when a tag closes. Separate stacks let tags of different kinds
  // cross: in "<b><color=red>x</b>y</color>" the y is red and not bold.
  std::vector<engine::Color> colors;
  std::vector<float> sizes;
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    const Style& s = current;
    TextSpan span{std::move(pending), s.color, s.size, s.bold > 0, s.italic > 0};
    pending.clear();
    // Equal neighbours are joined, so "a<b></b>b" gives the single span "ab".
    if (!spans.empty()) {
      TextSpan& last = spans.back();
      if (last.color == span.color && last.pixelSize == span.pixelSize && last.bold == span.bold &&
          last.italic == span.italic) {
        last.text += span.text;
        return;
      }
    }
    spans.push_back(std::move(span));
  };
  std::size_t at = 0;
  while (at < text.size()) {
    Tag tag{};
    std::size_t length = 0;
    if (!rich || text[at] != '<' || !ReadTag(text.substr(at), scale, tag, length)) {
      // Only one byte is passed over, so a tag may still start right after a stray '<', as in
      // "<<b>x".
      pending += text[at++];
      continue;
    }
    // Changes go to a copy, which is dropped if the tag is refused; a bold or italic count that
    // went to -1 is never kept.
    Style next = current;
    bool taken = true;
    switch (tag.kind) {
      case TagKind::kColor:
        if (tag.closing) {
          taken = !colors.empty();
          if (taken) {
            next.color = colors.back();
            colors.pop_back();
          }
        } else {
          colors.push_back(next.color);
          next.color = tag.color;
        }
        break;
      case TagKind::kSize:
        if (tag.closing) {
          taken = !sizes.empty();
          if (taken) {
            next.size = sizes.back();
            sizes.pop_back();
          }
        } else {
          sizes.push_back(next.size);
          next.size = tag.size;
        }
        break;
      case TagKind::kBold:
        taken = !tag.closing || next.bold > 0;
        next.bold += tag.closing ? -1 : 1;
        break;
      case TagKind::kItalic:
        taken = !tag.closing || next.italic > 0;
        next.italic += tag.closing ? -1 : 1;
        break;
    }
    if (!taken) {
      pending.append(text.substr(at, length));
      at += length;
      continue;
    }
    // Flush before switching styles, since the pending text belongs to the old one.
    flush();
    current = next;
    at += length;
  }
  flush();
  return spans;
}

}  // namespace dobon::render

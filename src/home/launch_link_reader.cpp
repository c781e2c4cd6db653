/*
 * Takes invitation ids out of launch links and holds them until they are asked for. Links reach
 * UrlReceive by two ways: the handler set in Awake, for links opened while the app runs, and
 * GetSchemeData, which fetches the platform's stored link when no user id is waiting.
 * ParseQueryString splits and decodes the query, IsAcceptableValue filters the values, and what
 * passes lands in schemeData.
 */
#include "home/launch_link_reader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/engine.h"
#include "engine/weak_ref.h"
#include "platform/platform.h"

namespace dobon::home {
namespace {

constexpr std::string_view kUserIdKey = "inviteUserId";
constexpr std::string_view kTransactionIdKey = "inviteTransactionId";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding, then "+" as a space; none when a "%" is not followed by two hex digits.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text: for "%4", i is 0 and the size 2, so the escape is cut
    // short.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // Running after the decoding, this turns an escaped plus into a space as well: "x%2By" becomes
  // "x+y", then "x y".
  std::replace(out.begin(), out.end(), '+', ' ');
  return out;
}

// Gives at least one piece, and keeps empty ones: "" yields one empty piece, "a,,b" yields three.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

void SchemeManager::Awake() {
  engine::DontDestroyOnLoad(&Owner());
  if (const auto& links = platform::Platform::Get().launchLinks) {
    // The platform keeps this handler, so it holds a weak reference and does nothing once the
    // reader is gone.
    links->SetOpenUrlHandler([self = engine::WeakRef<SchemeManager>(this)](const std::string& url) {
      if (SchemeManager* reader = self.Get()) reader->OnOpenUrl(url);
    });
  }
}

void SchemeManager::OnDestroy() {
  // While another instance is the current one, the handler is left in place for it.
  if (Instance() != this && Instance() != nullptr) return;
  if (const auto& links = platform::Platform::Get().launchLinks) links->SetOpenUrlHandler({});
}

void SchemeManager::GetSchemeData(std::string& userId, std::string& transactionId) {
  if (schemeData.userId.empty()) {
    if (const auto& links = platform::Platform::Get().launchLinks) {
      const std::string url = links->GetUrl();
      if (!url.empty()) UrlReceive(url);
    }
  }
  // The exchange leaves both fields empty, so the same values are not handed out twice.
  userId = std::exchange(schemeData.userId, {});
  transactionId = std::exchange(schemeData.transactionId, {});
}

void SchemeManager::OnOpenUrl(const std::string& url) {
  if (!url.empty()) UrlReceive(url);
}

void SchemeManager::UrlReceive(const std::string& url) {
  std::string_view address = url;
  address = address.substr(0, address.find('#'));  // the fragment is not part of the query
  const std::size_t mark = address.find('?');
  // Without a query the link is left with the platform, as ClearUrl is not reached.
  if (mark == std::string_view::npos || mark + 1 >= address.size()) return;
  const std::map<std::string, std::string> query = ParseQueryString(address.substr(mark));

  bool accepted = false;
  // Each id is stored on its own, so a link with just one of them leaves the other's earlier value
  // in place.
  for (const std::string& key : keys) {
    const auto found = query.find(key);
    if (found == query.end()) continue;
    accepted = true;
    // A value an id cannot be is dropped; the link still counts as read.
    if (!IsAcceptableValue(found->second)) continue;
    if (key == kUserIdKey) schemeData.userId = found->second;
    if (key == kTransactionIdKey) schemeData.transactionId = found->second;
  }
  if (!accepted) return;
  // Without this, the next GetSchemeData would read the same link again.
  if (const auto& links = platform::Platform::Get().launchLinks) links->ClearUrl();
}

std::map<std::string, std::string> SchemeManager::ParseQueryString(std::string_view query) {
  std::map<std::string, std::vector<std::string_view>> items;
  std::vector<std::string> values;  // owns what the items point into
  const std::vector<std::string_view> parts = Split(query, '&');
  // The reserve is needed for correctness: if values grew and moved its strings, views into short
  // ones would dangle. A part adds at most one value and the loop has the same cap, so the
  // capacity suffices.
  values.reserve(std::min(parts.size(), kMaxQueryParts));
  for (std::size_t i = 0; i < parts.size() && i < kMaxQueryParts; ++i) {
    const std::vector<std::string_view> pieces = Split(parts[i], '=');
    // A part without "=" has no key: it is skipped.
    if (pieces.size() < 2) continue;
    // Decoding comes after the splitting, so an escaped separator stays part of the value:
    // "id=a%3Db" gives "a=b".
    std::optional<std::string> key = Unescape(pieces[0]);
    std::optional<std::string> value = Unescape(pieces[1]);
    if (!key || !value) continue;
    // The caller passes the query with its leading "?", which ends up in the first key.
    if (i == 0) std::erase(*key, '?');
    if (key->empty()) continue;
    values.push_back(std::move(*value));
    // Items of a repeated key gather in link order: "id=1,2&id=3" collects 1, 2 and 3, joined
    // below to "1,2,3".
    for (std::string_view item : Split(values.back(), ',')) items[*key].push_back(item);
  }
  std::map<std::string, std::string> result;
  for (const auto& [key, list] : items) {
    std::string& joined = result[key];
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) joined += ',';
      joined += list[i];
    }
  }
  return result;
}

// Expects decoded text and counts bytes. The explicit ranges do not depend on the locale and
// refuse every byte outside ASCII.
bool SchemeManager::IsAcceptableValue(std::string_view value) {
  if (value.empty() || value.size() > kMaxValueLength) return false;
  return std::all_of(value.begin(), value.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_' || c == '.' || c == '~' || c == ',' || c == ' ';
  });
}

}  // namespace dobon::home

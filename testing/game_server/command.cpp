/*
 * Gives the command handlers their shared checks on request data. Each reader finds its key
 * through one lookup, tests the JSON type and either returns the value or leaves by throwing
 * CommandError, so handlers need no error paths of their own. Wrong structure is reported as
 * kBadRequest, while text that has the right type but breaks a content rule is reported as
 * kBadValue. The readers keep no state; they work on the request held by the context.
 */
#include "testing/game_server/command.h"

#include <algorithm>
#include <limits>

namespace dobon::game_server {
namespace {

const json::value& Required(const json::object& request, std::string_view key) {
  const json::value* value = request.if_contains(key);
  if (value == nullptr) Fail(kBadRequest);
  return *value;
}

}  // namespace

void Fail(std::int32_t code, std::string dialogMsg, std::int32_t nextScene) {
  // The extra answer keys stay empty here; a command that needs them has to throw a CommandError
  // itself.
  throw CommandError{code, std::move(dialogMsg), nextScene, {}};
}

std::string_view ErrorMessage(std::int32_t code) {
  switch (code) {
    case kBadRequest:
      return "リクエストが正しくありません";
    case kUnknownCommand:
      return "この機能は現在ご利用いただけません";
    case kBadSession:
      return "ログイン情報が無効です。タイトルに戻ります";
    case kStaleTransaction:
      return "このゲームはすでに終了しています";
    case kNotEnough:
      return "数が足りません";
    case kNotFound:
      return "見つかりませんでした";
    case kBadValue:
      return "入力内容が正しくありません";
    default:
      return "サーバーでエラーが発生しました";
  }
}

std::int64_t CommandContext::Long(std::string_view key) const {
  return LongOf(request, key);
}

std::int32_t CommandContext::Int(std::string_view key) const {
  return IntOf(request, key);
}

std::int64_t LongOf(const json::object& object, std::string_view key) {
  const json::value& value = Required(object, key);
  if (value.is_int64()) return value.as_int64();
  // An unsigned value is accepted only if it fits the signed type. Floating-point numbers are
  // refused, even whole ones such as 1.0.
  if (value.is_uint64() && value.as_uint64() <= std::numeric_limits<std::int64_t>::max()) {
    return static_cast<std::int64_t>(value.as_uint64());
  }
  Fail(kBadRequest);
}

std::int32_t IntOf(const json::object& object, std::string_view key) {
  const std::int64_t value = LongOf(object, key);
  // Checked before the cast, which would otherwise change the value silently: 2147483648 raises
  // kBadRequest.
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    Fail(kBadRequest);
  }
  return static_cast<std::int32_t>(value);
}

bool CommandContext::Bool(std::string_view key) const {
  const json::value& value = Required(request, key);
  if (!value.is_bool()) Fail(kBadRequest);
  return value.as_bool();
}

std::string CommandContext::Text(std::string_view key) const {
  const json::value& value = Required(request, key);
  if (!value.is_string()) Fail(kBadRequest);
  return std::string(value.as_string());
}

// Returns a reference into the request, so it is valid only as long as the request is.
const json::array& CommandContext::Array(std::string_view key) const {
  const json::value& value = Required(request, key);
  if (!value.is_array()) Fail(kBadRequest);
  return value.as_array();
}

}  // namespace dobon::game_server

namespace dobon::game_server {
namespace {

constexpr std::size_t kMinNameLength = 2;
constexpr std::size_t kMaxNameLength = 10;

// Characters (code points) of UTF-8 text.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) {
    // Continuation bytes have the form 10xxxxxx and are skipped. "テスト" is 9 bytes but counts as 3.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

std::int64_t CardMaxExp(const CommandContext& c, std::int64_t levelUpType, std::int64_t level) {
  const json::object* curve =
      c.catalogue.FindRecord("mstIdolCardLevelUpList", "levelUpType", levelUpType);
  if (curve == nullptr) return 0;
  for (const json::value& entry : ArrayOr(*curve, "levelList")) {
    if (entry.is_object() && NumberOr(entry.as_object(), "level", 0) == level) {
      return NumberOr(entry.as_object(), "maxExp", 0);
    }
  }
  return 0;
}

std::string PlayerName(const CommandContext& c) {
  std::string name = c.Text("playerName");
  const std::size_t length = CodePoints(name);
  if (length < kMinNameLength || length > kMaxNameLength) Fail(kBadValue);
  // Read as unsigned, since bytes of multibyte characters could be negative as plain char and fail
  // the control character test.
  for (unsigned char ch : name) {
    if (ch < 0x20 || ch == 0x7F) Fail(kBadValue);
  }
  return name;
}

std::vector<std::int64_t> SplitIds(const std::string& text) {
  std::vector<std::int64_t> ids;
  std::size_t start = 0;
  // The <= gives a trailing bar one more round: "1|" leaves an empty part at position 2, which
  // fails.
  while (start <= text.size() && !text.empty()) {
    const std::size_t bar = std::min(text.find('|', start), text.size());
    const std::string part = text.substr(start, bar - start);
    // At most 18 digits always fit in 64 bits, so stoll below cannot overflow.
    if (part.empty() || part.size() > 18 ||
        !std::all_of(part.begin(), part.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
      Fail(kBadValue);
    }
    ids.push_back(std::stoll(part));
    start = bar + 1;
  }
  return ids;
}

}  // namespace dobon::game_server

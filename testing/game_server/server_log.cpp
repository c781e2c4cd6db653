/*
 * Passes lines to a sink, at most a burst per time window, and counts the rest until a later line
 * can report them. Quote turns text into printable ASCII, so control bytes can't split a line.
 */
#include "testing/game_server/server_log.h"

namespace dobon::game_server {

ServerLog::ServerLog(Sink sink, std::size_t burst, std::chrono::seconds window, Clock now)
    : sink_(std::move(sink)),
      burst_(burst),
      window_(window),
      now_(now ? std::move(now) : Clock([] { return std::chrono::steady_clock::now(); })) {}

void ServerLog::Write(std::string_view line) {
  if (!sink_) return;
  std::lock_guard lock(mutex_);
  const auto now = now_();
  if (written_ == 0 || now - windowStart_ >= window_) {
    windowStart_ = now;
    written_ = 0;
  }
  if (written_ >= burst_) {
    // With a burst of 2, lines three and four are counted here, and the next window's first line
    // begins "(2 lines left out)".
    ++leftOut_;
    return;
  }
  ++written_;
  if (leftOut_ == 0) return sink_(line);
  const std::string counted =
      "(" + std::to_string(leftOut_) + " lines left out) " + std::string(line);
  leftOut_ = 0;
  sink_(counted);
}

std::string ServerLog::Quote(std::string_view text, std::size_t max) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // The limit counts input bytes; an escaped one takes four characters.
  for (std::size_t i = 0; i < text.size() && i < max; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  if (text.size() > max) out += "...";
  return out;
}

}  // namespace dobon::game_server

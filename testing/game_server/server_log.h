#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace dobon::game_server {

// The log of a reference server, bounded: at most `burst` lines reach the sink in each
// `window`; the lines left out are counted in the first line that gets through after them.
// Safe from any thread.
class ServerLog {
 public:
  using Sink = std::function<void(std::string_view)>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit ServerLog(Sink sink, std::size_t burst = 100,
                     std::chrono::seconds window = std::chrono::seconds(10), Clock now = {});

  // Tells the sink the line, unless this window's lines are spent.
  void Write(std::string_view line);

  // Text a client sent, fit for a log line: printable ASCII as it is, a backslash and every
  // other byte (control characters, line breaks, escapes, bytes of other scripts) as \xNN,
  // and no more than `max` bytes of the text, "..." marking the cut.
  static std::string Quote(std::string_view text, std::size_t max = 64);

 private:
  Sink sink_;
  std::size_t burst_;
  std::chrono::seconds window_;
  Clock now_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point windowStart_{};
  std::size_t written_ = 0;
  std::size_t leftOut_ = 0;
};

}  // namespace dobon::game_server

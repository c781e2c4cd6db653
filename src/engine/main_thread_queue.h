#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

namespace dobon::engine {

// Work for the main thread, posted from any thread and run at the start of each frame.
// Shared: workers keep a std::weak_ptr taken on the main thread, so posting after the engine
// is gone is safe (the lock fails, or the closed queue drops the work).
class MainThreadQueue {
 public:
  // Any thread. After Close() the work is dropped.
  void Post(std::function<void()> fn);
  // Main thread. Runs everything posted before the call, in order; work posted while it runs
  // waits for the next Drain. Returns how many ran. An exception ends only its own item.
  std::size_t Drain();

  // Main thread; the engine sets these.
  void SetErrorHandler(std::function<void(std::string_view)> handler);
  // Drops what is pending and makes every later Post a no-op.
  void Close();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  bool closed_ = false;
  std::function<void(std::string_view)> on_error_;
};

}  // namespace dobon::engine

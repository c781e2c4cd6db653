/*
 * Collects closures under a mutex and runs them in batches outside it.
 */
#include "engine/main_thread_queue.h"

#include <exception>
#include <string>
#include <utility>

namespace dobon::engine {

void MainThreadQueue::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(mutex_);
  if (closed_) return;
  pending_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping the list out lets a closure call Post without deadlocking on the mutex; what it
    // posts lands in the emptied pending_ and is not part of this batch.
    batch.swap(pending_);
  }
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      if (on_error_) on_error_(std::string("Main-thread work failed: ") + e.what());
    } catch (...) {
      if (on_error_) on_error_("Main-thread work failed");
    }
  }
  return batch.size();
}

void MainThreadQueue::SetErrorHandler(std::function<void(std::string_view)> handler) {
  on_error_ = std::move(handler);
}

void MainThreadQueue::Close() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    // Set under the same lock as the swap, so no Post can slip work in between the two.
    closed_ = true;
    dropped.swap(pending_);
  }
  on_error_ = nullptr;
  // `dropped` is destroyed here, outside the lock, in case a closure's captures post.
}

}  // namespace dobon::engine

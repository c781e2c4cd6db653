#pragma once

#include <cstdint>
#include <deque>
#include <iterator>
#include <mutex>
#include <vector>

#include "match/match_transport.h"

namespace dobon::match {

// The one locked hand-over between a transport's io thread and the main thread. Events carry
// the generation of their connection; only the current generation's events are kept, so a
// completion of a replaced connection that runs before its close is dropped.
class TransportEventQueue {
 public:
  void Push(std::uint64_t generation, TransportEvent event) {
    std::lock_guard lock(mutex_);
    if (generation == current_) events_.push_back(std::move(event));
  }

  // A new connection (or none): what the old one left is dropped, now and later.
  void StartGeneration(std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    current_ = generation;
    events_.clear();
  }

  std::vector<TransportEvent> Drain() {
    std::deque<TransportEvent> taken;
    {
      std::lock_guard lock(mutex_);
      taken.swap(events_);
    }
    return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
  }

 private:
  std::mutex mutex_;
  std::uint64_t current_ = 0;
  std::deque<TransportEvent> events_;
};

}  // namespace dobon::match

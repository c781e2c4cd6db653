#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace dobon::platform {

// How a service hands its answers to the app: through the engine's main-thread queue, so that
// an answer never runs inside the call that asked for it. Without a running engine they wait
// here until Poll(). Main thread only.
class AnswerQueue {
 public:
  void Post(std::function<void()> answer);
  // Answers posted until now never run (a stopped player, a replaced event handler). Those
  // already handed to the engine are dropped when their turn comes.
  void CancelPending();
  // Runs the answers that wait for want of an engine; returns how many ran.
  std::size_t Poll();

 private:
  struct State {
    std::uint64_t generation = 0;
    std::vector<std::function<void()>> waiting;
  };
  // Shared with the posted answers, so that a cancel reaches them even after this queue is
  // gone; an answer itself outlives the service that gave it, as a request's answer should.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The one handler of a service's events (ads, a link opened while running). Events are posted
// to the handler set when they happened; setting another handler, or none, drops those not yet
// delivered, so an event never reaches a receiver that has left.
template <class... Args>
class EventOutlet {
 public:
  using Handler = std::function<void(Args...)>;

  EventOutlet() = default;
  // The service is gone, and with it the events it still owed.
  ~EventOutlet() { queue_.CancelPending(); }
  EventOutlet(const EventOutlet&) = delete;
  EventOutlet& operator=(const EventOutlet&) = delete;

  void SetHandler(Handler handler) {
    queue_.CancelPending();
    *handler_ = std::move(handler);
  }
  bool HasHandler() const { return static_cast<bool>(*handler_); }
  // Events without a handler are dropped.
  void Post(Args... args) {
    if (!*handler_) return;
    queue_.Post([handler = handler_, ... args = std::move(args)] {
      // A copy: the handler may replace itself while it runs.
      Handler call = *handler;
      if (call) call(args...);
    });
  }
  std::size_t Poll() { return queue_.Poll(); }

 private:
  std::shared_ptr<Handler> handler_ = std::make_shared<Handler>();
  AnswerQueue queue_;
};

}  // namespace dobon::platform

#include "content/worker_thread_queue.h"

#include <utility>

#include "engine/engine.h"

namespace dobon::content {

// Rides along with a posted wake-up. When the main thread drops the wake-up unrun (its engine
// closed), the event goes back to unsignalled so that the next Enqueue posts a fresh one
// instead of waiting for a wake-up that will never come.
class WorkerThreadQueue::WakeTicket {
 public:
  explicit WakeTicket(std::weak_ptr<State> state) : state_(std::move(state)) {}
  ~WakeTicket() {
    if (ran_) return;
    if (auto state = state_.lock()) state->queueEvent = false;
  }
  WakeTicket(const WakeTicket&) = delete;
  WakeTicket& operator=(const WakeTicket&) = delete;

  void Run() {
    ran_ = true;
    if (auto state = state_.lock()) Wake(state);
  }

 private:
  std::weak_ptr<State> state_;
  bool ran_ = false;
};

WorkerThreadQueue& WorkerThreadQueue::Instance() {
  static WorkerThreadQueue instance;
  return instance;
}

WorkerThreadQueue::WorkerThreadQueue() : WorkerThreadQueue(engine::PostToMainThread) {}

WorkerThreadQueue::WorkerThreadQueue(MainThreadPoster poster) : state_(std::make_shared<State>()) {
  state_->poster = std::move(poster);
}

WorkerThreadQueue::~WorkerThreadQueue() {
  // A wake-up still posted finds the state gone and does nothing.
  state_->running = false;
}

bool WorkerThreadQueue::Enqueue(Task task) {
  if (!state_->running || !task) return false;
  state_->taskQueue.push_back(std::move(task));
  state_->isExistQueueEvent = true;
  Signal(state_);
  return true;
}

bool WorkerThreadQueue::ExistQueueEvent() const {
  return state_->isExistQueueEvent;
}

void WorkerThreadQueue::Dispose() {
  state_->running = false;
  state_->isExistQueueEvent = false;
  // Nothing will run them; let go of what they hold now.
  state_->taskQueue.clear();
}

bool WorkerThreadQueue::running() const {
  return state_->running;
}

void WorkerThreadQueue::Signal(const std::shared_ptr<State>& state) {
  if (state->queueEvent || !state->poster) return;
  state->queueEvent = true;
  auto ticket = std::make_shared<WakeTicket>(state);
  if (!state->poster([ticket] { ticket->Run(); })) state->queueEvent = false;
}

void WorkerThreadQueue::Wake(const std::shared_ptr<State>& state) {
  // This wake-up has arrived; another one is posted below while the event stays signalled.
  state->queueEvent = false;
  if (!state->running) return;
  if (state->taskQueue.empty()) {
    state->isExistQueueEvent = false;
    return;
  }
  Task task = std::move(state->taskQueue.front());
  state->taskQueue.pop_front();
  try {
    task();
  } catch (...) {
    state->running = false;
    state->taskQueue.clear();
    // Stopped for good: nothing is queued any more, so no one may wait for it.
    state->isExistQueueEvent = false;
    throw;
  }
  Signal(state);
}

}  // namespace dobon::content

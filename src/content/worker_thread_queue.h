#pragma once

#include <deque>
#include <functional>
#include <memory>

namespace dobon::content {

// The background work queue: tasks run first in first out, one per frame, at the start of the
// frame (through the engine's main-thread queue), so a task may touch anything the game holds
// without a lock. Nothing in the app queues work yet; the asset update only asks whether work
// is queued before it fetches the version list, and that question must never hold it up.
//
// The queue works like a worker waiting on a manually reset event: a task signals the event,
// each wake-up runs one task and, while the event stays signalled, the next wake-up follows in
// the next frame; a wake-up that finds the queue empty resets the event and clears the
// "work queued" flag. A task that throws stops the queue for good (its remaining tasks are
// dropped); the exception goes on to the engine's error report.
//
// Main thread only.
class WorkerThreadQueue {
 public:
  using Task = std::function<void()>;
  // Hands a wake-up to the main thread; false when it cannot.
  using MainThreadPoster = std::function<bool(std::function<void()>)>;

  // The process's queue, made on first use.
  static WorkerThreadQueue& Instance();

  // Wakes through the engine's main-thread queue unless given another poster.
  WorkerThreadQueue();
  explicit WorkerThreadQueue(MainThreadPoster poster);
  ~WorkerThreadQueue();
  WorkerThreadQueue(const WorkerThreadQueue&) = delete;
  WorkerThreadQueue& operator=(const WorkerThreadQueue&) = delete;

  // Appends the task and signals the worker. False (the task is dropped) once the queue has
  // stopped, after Dispose or a task that threw.
  bool Enqueue(Task task);
  // True from the first Enqueue until a wake-up finds the queue empty (or the queue stops).
  bool ExistQueueEvent() const;
  // Stops the queue: queued tasks never run and ExistQueueEvent answers false from now on.
  void Dispose();

  bool running() const;

 private:
  struct State {
    MainThreadPoster poster;
    std::deque<Task> taskQueue;
    bool isExistQueueEvent = false;
    bool running = true;
    // Signalled: a wake-up is on its way to the main thread.
    bool queueEvent = false;
  };
  class WakeTicket;

  static void Signal(const std::shared_ptr<State>& state);
  static void Wake(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

}  // namespace dobon::content

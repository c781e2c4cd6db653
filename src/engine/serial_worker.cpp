/*
 * Runs posted jobs one at a time on a thread that the first Post starts. The mutex guards the
 * queue, the flags and the error handler, and is released while a job runs so that others can post
 * meanwhile.
 */
#include "engine/serial_worker.h"

#include <exception>
#include <string>
#include <utility>

namespace dobon::engine {

SerialWorker::~SerialWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SerialWorker::SetErrorHandler(ErrorHandler handler) {
  // The handler is called with this mutex held, so it must not call back into the worker.
  std::lock_guard lock(mutex_);
  on_error_ = std::move(handler);
}

void SerialWorker::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void SerialWorker::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void SerialWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    // Stopping still runs what was queued: a save asked for must not be lost at exit.
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set under the same lock as the pop, or Flush could see an empty queue while the job still
    // runs.
    busy_ = true;
    lock.unlock();
    std::string error;
    try {
      job();
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "unknown exception";
    }
    job = nullptr;
    lock.lock();
    busy_ = false;
    if (!error.empty() && on_error_) on_error_("Background job failed: " + error);
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace dobon::engine

#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

namespace dobon::engine {

// One owned background thread that runs jobs first in, first out. Its owner's destruction
// runs what is still queued and joins the thread, so no job outlives the owner or races
// another job of the same worker. The thread starts with the first job.
class SerialWorker {
 public:
  // Where a job's exception goes (on the worker's thread); by default it is dropped.
  using ErrorHandler = std::function<void(std::string_view)>;

  SerialWorker() = default;
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  void SetErrorHandler(ErrorHandler handler);
  // Queues a job behind every job posted before it. Any thread but the worker's own.
  void Post(std::function<void()> job);
  // Returns once every job posted before this call has run.
  void Flush();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  ErrorHandler on_error_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace dobon::engine

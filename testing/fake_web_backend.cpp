/*
 * Plays scripted answers to web requests, with Poll as the clock. Start picks the answer and its
 * due frame, Poll delivers to the sinks, and Cancel ends a transfer without calling its sink.
 * Pending work sits in live_ and leaves it when finished or cancelled, while sent_ keeps a record
 * of each request for assertions.
 */
#include "testing/fake_web_backend.h"

#include <algorithm>
#include <utility>

namespace dobon::testing {

using engine::WebCompletion;
using engine::WebError;

FakeWebBackend::Answer FakeWebBackend::Ok(std::string body, int afterFrames) {
  return Status(200, std::move(body), afterFrames);
}

FakeWebBackend::Answer FakeWebBackend::Status(long status, std::string body, int afterFrames) {
  Answer answer;
  answer.status = status;
  answer.body = std::move(body);
  answer.afterFrames = afterFrames;
  return answer;
}

FakeWebBackend::Answer FakeWebBackend::Fail(WebError failure, int afterFrames) {
  Answer answer;
  answer.failure = failure;
  answer.afterFrames = afterFrames;
  return answer;
}

FakeWebBackend::Answer FakeWebBackend::Never() {
  Answer answer;
  answer.never = true;
  return answer;
}

engine::WebBackend::TransferId FakeWebBackend::Start(engine::WebTransferSpec spec,
                                                     std::weak_ptr<engine::WebTransferSink> sink) {
  const TransferId id = nextId_++;
  auto scripted = script_.find(spec.url);
  // An exact match, query included, wins over the address cut at the question mark.
  if (scripted == script_.end()) scripted = script_.find(spec.url.substr(0, spec.url.find('?')));
  // The answer is copied, so scripting the URL again does not alter a transfer under way.
  Answer answer = scripted != script_.end() ? scripted->second : Fail(WebError::kNetwork);
  // Sent at frame 5 with afterFrames 3, it is due in the Poll that makes the frame 8. Zero or less
  // counts as 1.
  const int due = frame_ + std::max(1, answer.afterFrames);
  sent_.push_back(Sent{id, std::move(spec), frame_, false, false});
  live_.push_back(Live{id, std::move(sink), std::move(answer), due, 0});
  return id;
}

void FakeWebBackend::Cancel(TransferId id) {
  const auto it =
      std::find_if(live_.begin(), live_.end(), [id](const Live& l) { return l.id == id; });
  // An id that is unknown, finished or already cancelled is ignored.
  if (it == live_.end()) return;
  live_.erase(it);
  if (Sent* sent = Find(id)) sent->cancelled = true;
}

void FakeWebBackend::Poll() {
  ++frame_;
  // Work on the transfers due now; sinks may start or cancel others while they are called.
  std::vector<TransferId> due;
  // Collects ids, not iterators, because a callback that starts or cancels a transfer changes
  // live_. Transfers started during this Poll wait for a later one.
  for (const Live& l : live_) {
    if (!l.answer.never && l.dueFrame <= frame_) due.push_back(l.id);
  }
  for (const TransferId id : due) {
    auto it = std::find_if(live_.begin(), live_.end(), [id](const Live& l) { return l.id == id; });
    if (it == live_.end()) continue;  // cancelled meanwhile
    // A copy, since the entry may be erased before the sink is called.
    Live l = *it;
    const Answer& answer = l.answer;
    std::string piece;
    bool last = true;
    if (answer.failure == WebError::kNone) {
      // A body of 5 bytes in chunks of 2 arrives as 2, 2 and 1 over three Polls, the due frame
      // staying in the past. An empty body is last at once and brings only the completion.
      const std::size_t size = answer.chunkSize == 0 ? answer.body.size() : answer.chunkSize;
      piece = answer.body.substr(l.offset, size);
      last = l.offset + piece.size() >= answer.body.size();
      it->offset += piece.size();
    }
    if (last) {
      // Removed before the sink is called, so the transfer already counts as finished inside the
      // callback.
      live_.erase(it);
      if (Sent* sent = Find(id)) sent->finished = true;
    }
    auto sink = l.sink.lock();
    // With its sink gone, a transfer still advances and finishes, but nothing is delivered.
    if (!sink) continue;
    if (!piece.empty()) sink->OnWebData(piece);
    if (!last) continue;
    WebCompletion completion;
    if (answer.failure != WebError::kNone) {
      completion.error = answer.failure;
      completion.errorText =
          answer.failure == WebError::kTimeout ? "scripted time-out" : "scripted network error";
    } else {
      completion.status = answer.status;
      completion.headers = answer.headers;
    }
    sink->OnWebComplete(completion);
  }
}

std::size_t FakeWebBackend::running() const {
  return static_cast<std::size_t>(std::count_if(
      sent_.begin(), sent_.end(), [](const Sent& s) { return !s.cancelled && !s.finished; }));
}

// The pointer goes into sent_, so a later Start may invalidate it; use it at once.
FakeWebBackend::Sent* FakeWebBackend::Find(TransferId id) {
  for (Sent& s : sent_) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

}  // namespace dobon::testing

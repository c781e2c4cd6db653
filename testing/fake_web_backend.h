#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/web_backend.h"

namespace dobon::testing {

// A web backend that answers from a script on a chosen frame. Each Poll is one frame. An answer
// scripted for a URL serves every request to it, and one scripted for a URL without a query
// also serves that URL with any query (time-stamped addresses); a URL without one fails with a
// network error on the next frame, so a forgotten script shows up as a failure, not a hang.
class FakeWebBackend final : public engine::WebBackend {
 public:
  struct Answer {
    long status = 200;
    std::string body;
    engine::WebHeaders headers;
    // The answer is delivered during the Nth Poll after the request was sent (at least 1).
    int afterFrames = 1;
    // kNetwork or kTimeout: fail that way instead of answering (status and body unused).
    engine::WebError failure = engine::WebError::kNone;
    // Never answer at all.
    bool never = false;
    // When not 0, the body arrives in pieces of this size, one per frame from the answer's
    // frame on; the completion comes with the last piece.
    std::size_t chunkSize = 0;
  };

  // What was sent, for assertions.
  struct Sent {
    TransferId id = 0;
    engine::WebTransferSpec spec;
    int frame = 0;  // the frame count when it was sent
    bool cancelled = false;
    bool finished = false;
  };

  static Answer Ok(std::string body, int afterFrames = 1);
  static Answer Status(long status, std::string body = {}, int afterFrames = 1);
  static Answer Fail(engine::WebError failure, int afterFrames = 1);
  static Answer Never();

  void Script(const std::string& url, Answer answer) { script_[url] = std::move(answer); }

  TransferId Start(engine::WebTransferSpec spec,
                   std::weak_ptr<engine::WebTransferSink> sink) override;
  void Cancel(TransferId id) override;
  void Poll() override;

  int frame() const { return frame_; }
  const std::vector<Sent>& sent() const { return sent_; }
  const Sent& last() const { return sent_.back(); }
  // Transfers neither finished nor cancelled.
  std::size_t running() const;

 private:
  struct Live {
    TransferId id = 0;
    std::weak_ptr<engine::WebTransferSink> sink;
    Answer answer;
    int dueFrame = 0;
    std::size_t offset = 0;  // of the body delivered so far
  };

  Sent* Find(TransferId id);

  std::map<std::string, Answer> script_;
  std::vector<Sent> sent_;
  std::vector<Live> live_;
  TransferId nextId_ = 1;
  int frame_ = 0;
};

}  // namespace dobon::testing

#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/answer_queue.h"

namespace dobon::platform {

// Plays a movie full screen over the app, with its sound.
class VideoPlayer {
 public:
  struct Events {
    std::function<void()> onStarted;  // the picture shows
    std::function<void()> onEnded;    // the movie has played to its end
    // The movie could not be played (a failed download, say); nothing more comes.
    std::function<void(const std::string& message)> onError;
  };

  virtual ~VideoPlayer() = default;
  // Plays the movie at `url` (an address, or the name of a movie the app carries) from its
  // start; a movie that plays already is stopped first. Its events arrive later, on the main
  // thread: onStarted then onEnded, or onError. An empty address is an error.
  virtual void Play(const std::string& url, Events events) = 0;
  // Ends the movie at once; its events not yet delivered never come.
  virtual void Stop() = 0;
};

// The headless desktop shows no pictures: a movie starts and ends at once.
class DesktopVideoPlayer : public VideoPlayer {
 public:
  void Play(const std::string& url, Events events) override;
  void Stop() override { answers_.CancelPending(); }

  // Without a running engine the events wait until Poll().
  std::size_t Poll() { return answers_.Poll(); }

 private:
  AnswerQueue answers_;
};

}  // namespace dobon::platform

/*
 * Plays no picture: a request drops the earlier movie's pending events, then queues its own start
 * and end, or an error.
 */
#include "platform/video_player.h"

namespace dobon::platform {

void DesktopVideoPlayer::Play(const std::string& url, Events events) {
  Stop();
  if (url.empty()) {
    if (events.onError) answers_.Post([onError = events.onError] { onError("no movie address"); });
    return;
  }
  if (events.onStarted) answers_.Post(events.onStarted);
  if (events.onEnded) answers_.Post(events.onEnded);
}

}  // namespace dobon::platform

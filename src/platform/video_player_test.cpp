/*
 * Checks the order and the cancelling of the desktop movie player's events. Each movie writes its
 * name and event to a log, so the log shows which movie's events arrived and which were dropped.
 */
#include "platform/video_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/engine_fixture.h"

namespace dobon::platform {
namespace {

class DesktopVideoPlayerTest : public testing::EngineFixture {
 protected:
  // The name is captured by copy because the events run after this function has returned.
  VideoPlayer::Events Record(const std::string& name) {
    return {[this, name] { log_.push_back(name + " started"); },
            [this, name] { log_.push_back(name + " ended"); },
            [this, name](const std::string&) { log_.push_back(name + " failed"); }};
  }
  DesktopVideoPlayer player_;
  std::vector<std::string> log_;
};

TEST_F(DesktopVideoPlayerTest, AMovieStartsAndEndsOnTheNextFrame) {
  player_.Play("https://cdn.example/movie.mp4", Record("a"));
  EXPECT_TRUE(log_.empty());
  StepFrames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"a started", "a ended"}));
  player_.Play("", Record("empty"));
  StepFrames(1);
  EXPECT_EQ(log_.back(), "empty failed");
}

TEST_F(DesktopVideoPlayerTest, AStoppedOrReplacedMovieSendsNothingMore) {
  player_.Play("a.mp4", Record("a"));
  // Both events of the first movie are pending at this point, and neither may reach the log.
  player_.Stop();
  player_.Play("b.mp4", Record("b"));
  StepFrames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"b started", "b ended"}));

  // Stopped by its own start: the end never comes.
  log_.clear();
  VideoPlayer::Events events = Record("c");
  // Stop is called while the start event is being delivered and the end event is still queued
  // behind it, so cancelling must also work from inside a callback.
  events.onStarted = [this] {
    log_.push_back("c started");
    player_.Stop();
  };
  player_.Play("c.mp4", events);
  // The second frame would show an end event that was merely delayed.
  StepFrames(2);
  EXPECT_EQ(log_, std::vector<std::string>{"c started"});
}

}  // namespace
}  // namespace dobon::platform

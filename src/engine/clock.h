#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace dobon::engine {

// The engine's virtual time. Game code reads time only from here, so tests control it all.
//  - Scaled time (DeltaTime, Time) follows TimeScale and is clamped per frame to
//    MaximumDeltaTime so that a long stall does not leap the game forward.
//  - Unscaled time, the audio clock and a set "now" follow the whole step, unclamped.
class Clock {
 public:
  using WallClock = std::chrono::system_clock;

  // Frames begun so far; 1 during the first frame.
  std::uint64_t FrameCount() const { return frame_count_; }
  double DeltaTime() const { return delta_time_; }
  double UnscaledDeltaTime() const { return unscaled_delta_time_; }
  // Seconds since start, scaled and unscaled.
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaled_time_; }

  double TimeScale() const { return time_scale_; }
  void SetTimeScale(double scale);  // negative or not finite counts as 0
  double MaximumDeltaTime() const { return maximum_delta_time_; }
  void SetMaximumDeltaTime(double seconds);

  // The audio clock (seconds); advances with unscaled time.
  double DspTime() const { return dsp_time_; }

  // The local wall clock. By default the system clock; once set, a virtual "now" that then
  // advances with unscaled time.
  WallClock::time_point Now() const;
  void SetNow(WallClock::time_point now) { virtual_now_ = now; }
  void UseSystemNow() { virtual_now_.reset(); }

  // Starts a frame of dt seconds; called by the engine only.
  void BeginFrame(double dt);

 private:
  std::uint64_t frame_count_ = 0;
  double delta_time_ = 0.0;
  double unscaled_delta_time_ = 0.0;
  double time_ = 0.0;
  double unscaled_time_ = 0.0;
  double time_scale_ = 1.0;
  double maximum_delta_time_ = 1.0 / 3.0;
  double dsp_time_ = 0.0;
  std::optional<WallClock::time_point> virtual_now_;
};

}  // namespace dobon::engine

/*
 * Moves the engine's clocks forward by one step per frame, clamping and scaling only the scaled
 * time.
 */
#include "engine/clock.h"

#include <algorithm>
#include <cmath>

namespace dobon::engine {
namespace {

double NonNegative(double v) {
  return std::isfinite(v) && v > 0.0 ? v : 0.0;
}

}  // namespace

void Clock::SetTimeScale(double scale) {
  time_scale_ = NonNegative(scale);
}

void Clock::SetMaximumDeltaTime(double seconds) {
  maximum_delta_time_ = NonNegative(seconds);
}

Clock::WallClock::time_point Clock::Now() const {
  return virtual_now_ ? *virtual_now_ : WallClock::now();
}

void Clock::BeginFrame(double dt) {
  dt = NonNegative(dt);
  ++frame_count_;
  unscaled_delta_time_ = dt;
  // Clamps before scaling, so the limit applies to the real step: with a maximum of 1/3 and a time
  // scale of 2, a one-second step advances scaled time by 2/3.
  delta_time_ = std::min(dt, maximum_delta_time_) * time_scale_;
  time_ += delta_time_;
  unscaled_time_ += dt;
  dsp_time_ += dt;
  if (virtual_now_) {
    *virtual_now_ +=
        std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(dt));
  }
}

}  // namespace dobon::engine

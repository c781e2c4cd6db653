#pragma once

#include <vector>

#include "engine/component.h"

namespace dobon::engine {

// A particle effect without the drawing: it keeps the particles' remaining lifetimes, emits
// at a rate while it plays (for its duration, or on and on when it loops), and lets each
// particle die at the end of its lifetime. Stepped by the clock in Update (scaled, unless
// set to unscaled). It plays when its object becomes active if it plays on awake, and stops
// and clears when the object is deactivated. Play, Stop and Clear reach the particle
// systems below by default, as effect trees expect.
class ParticleSystem : public Component {
 public:
  double Duration() const { return duration_; }
  void SetDuration(double seconds) { duration_ = seconds > 0.0 ? seconds : 0.0; }
  bool Loop() const { return loop_; }
  void SetLoop(bool value) { loop_ = value; }
  double StartLifetime() const { return start_lifetime_; }
  void SetStartLifetime(double seconds) { start_lifetime_ = seconds > 0.0 ? seconds : 0.0; }
  // Particles per second while emitting.
  double EmissionRate() const { return emission_rate_; }
  void SetEmissionRate(double rate) { emission_rate_ = rate > 0.0 ? rate : 0.0; }
  int MaxParticles() const { return max_particles_; }
  void SetMaxParticles(int count) { max_particles_ = count > 0 ? count : 0; }
  bool PlayOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool value) { play_on_awake_ = value; }
  bool UseUnscaledTime() const { return unscaled_; }
  void SetUseUnscaledTime(bool value) { unscaled_ = value; }

  // Starts over from time 0 (particles alive stay).
  void Play(bool with_children = true);
  // Stops emitting; the particles alive live on unless cleared.
  void Stop(bool with_children = true, bool clear = false);
  void Clear(bool with_children = true);
  // Adds particles at once, up to the maximum, playing or not.
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && (loop_ || time_ < duration_); }
  // Playing, or particles still alive (here or below, with children).
  bool IsAlive(bool with_children = true) const;
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds since Play.
  double Time() const { return time_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class Fn>
  void ForTree(bool with_children, Fn&& fn);

  double duration_ = 5.0;
  bool loop_ = true;
  double start_lifetime_ = 5.0;
  double emission_rate_ = 10.0;
  int max_particles_ = 1000;
  bool play_on_awake_ = true;
  bool unscaled_ = false;

  bool playing_ = false;
  double time_ = 0.0;
  double pending_ = 0.0;           // fraction of a particle owed by the emission rate
  std::vector<double> particles_;  // seconds left of each
};

}  // namespace dobon::engine

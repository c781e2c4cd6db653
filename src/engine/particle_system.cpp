/*
 * Simulates particles as a plain list of seconds left. Each Update ages the list, drops the
 * expired and, while playing, emits what the rate owes; Play resets the clock and the owed
 * fraction that this depends on. Calls that may reach the systems below go through ForTree.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace dobon::engine {

template <class Fn>
void ParticleSystem::ForTree(bool with_children, Fn&& fn) {
  if (!with_children) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : Owner().GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool with_children) {
  ForTree(with_children, [](ParticleSystem& p) {
    p.playing_ = true;
    p.time_ = 0.0;
    p.pending_ = 0.0;
  });
}

void ParticleSystem::Stop(bool with_children, bool clear) {
  ForTree(with_children, [clear](ParticleSystem& p) {
    p.playing_ = false;
    if (clear) p.particles_.clear();
  });
}

void ParticleSystem::Clear(bool with_children) {
  ForTree(with_children, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  // Room is negative if the maximum was lowered below the current count; the loop then adds
  // nothing, as with a negative count.
  const int room = max_particles_ - ParticleCount();
  for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(start_lifetime_);
}

bool ParticleSystem::IsAlive(bool with_children) const {
  if (!with_children) return playing_ || !particles_.empty();
  for (const ParticleSystem* p : Owner().GetComponentsInChildren<ParticleSystem>(true)) {
    if (p->playing_ || !p->particles_.empty()) return true;
  }
  return false;
}

void ParticleSystem::OnEnable() {
  if (play_on_awake_) Play(false);
}

void ParticleSystem::OnDisable() {
  Stop(false, true);
}

void ParticleSystem::Update() {
  const Clock& clock = GetEngine().GetClock();
  const double dt = unscaled_ ? clock.UnscaledDeltaTime() : clock.DeltaTime();
  // Ageing comes before emission, so a new particle keeps its full lifetime until the next Update.
  for (double& left : particles_) left -= dt;
  std::erase_if(particles_, [](double left) { return left <= 0.0; });
  if (!playing_) return;
  // Emission covers the part of this step inside the duration (all of it when looping).
  const double emitting = loop_ ? dt : std::clamp(duration_ - time_, 0.0, dt);
  time_ += dt;
  pending_ += emission_rate_ * emitting;
  // A rate of 25 over a step of 0.1 owes 2.5 particles: two are emitted now and 0.5 is carried
  // over.
  const double whole = std::floor(pending_);
  pending_ -= whole;
  // The cap is applied while the value is still a double, since converting one too large for an
  // int is undefined.
  Emit(static_cast<int>(std::min(whole, static_cast<double>(max_particles_))));
  // A system that does not loop has played once its time is up and its particles are gone.
  if (!loop_ && time_ >= duration_ && particles_.empty()) playing_ = false;
}

}  // namespace dobon::engine

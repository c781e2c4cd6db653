/*
 * Passes play, stop and the playing query on to a weakly held particle system, and does nothing
 * without one.
 */
#include "ui/drag_effect.h"

#include "engine/particle_system.h"

namespace dobon::ui {

void DragEffect::PlayParticle() {
  if (auto* p = particle.Get()) p->Play();
}

void DragEffect::StopParticle() {
  if (auto* p = particle.Get()) p->Stop();
}

bool DragEffect::IsPlaying() const {
  const auto* p = particle.Get();
  return p && p->IsPlaying();
}

}  // namespace dobon::ui

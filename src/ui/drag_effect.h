#pragma once

#include "engine/component.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class ParticleSystem;
}  // namespace dobon::engine

namespace dobon::ui {

// The trail that follows the finger: a particle system started and stopped by TapEffect.
class DragEffect : public engine::Component {
 public:
  // Scene data.
  engine::WeakRef<engine::ParticleSystem> particle;

  void PlayParticle();
  void StopParticle();
  // False without a particle system.
  bool IsPlaying() const;
};

}  // namespace dobon::ui

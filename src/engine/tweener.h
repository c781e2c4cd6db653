#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

class GameObject;

enum class Ease { kLinear, kInQuad, kOutQuad, kInOutQuad };

struct TweenOptions {
  double delay = 0.0;            // seconds before it starts
  Ease ease = Ease::kLinear;     // scale-from, move and fade
  bool ignoreTimeScale = false;  // steps by unscaled time
  int vibrato = 10;              // half-swings of a punch
  // Runs once the tween has played to its end. Never for a tween stopped early, replaced,
  // or gone with its object; never once `owner` (when given) is destroyed.
  std::function<void()> onComplete{};
  const Object* owner = nullptr;
};

// Names a tween started on a Tweener; empty when none started.
struct TweenId {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(TweenId, TweenId) = default;
};

// Short animations of one object's transform or opacity, stepped by the clock in Update:
//   Tweener::Of(card)->PunchScale({0.2f, 0.2f, 0.0f}, 0.5, {.delay = 0.1, .onComplete = ...,
//                                                       .owner = this});
// Punch and shake swing around the value they start from and end exactly on it; scale-from
// jumps to the given scale at once and grows back to the current one; move and fade go from
// wherever they are when they start (after the delay) to the target. Positions are local.
// A new tween of the same property (scale, position, opacity) replaces the running one,
// which first puts back the value a punch or shake swings around. Tweens pause while the
// object is inactive and die with it. The shake's randomness is seeded, so runs repeat.
class Tweener : public Component {
 public:
  // The object's Tweener, added when it has none; null for a dead object.
  static Tweener* Of(GameObject& object);

  TweenId PunchScale(Vec3 amount, double duration, TweenOptions options = {});
  TweenId ShakePosition(Vec3 amount, double duration, TweenOptions options = {});
  TweenId ScaleFrom(Vec3 scale, double duration, TweenOptions options = {});
  TweenId MoveTo(Vec3 local_position, double duration, TweenOptions options = {});
  // The opacity of the object's CanvasGroup, else of its first Graphic.
  TweenId FadeTo(float alpha, double duration, TweenOptions options = {});

  bool IsPlaying() const { return !tweens_.empty(); }
  bool IsPlaying(TweenId id) const;
  // Stops at once where it is (a punch or shake puts its base back); with `complete`, jumps
  // to the end and runs its completion.
  void Stop(TweenId id, bool complete = false);
  void StopAll(bool complete = false);

 protected:
  void Update() override;

 private:
  enum class Kind { kPunchScale, kShakePosition, kScaleFrom, kMoveTo, kFadeTo };
  enum class Property { kScale, kPosition, kAlpha };
  struct Tween {
    std::uint64_t id = 0;
    Kind kind = Kind::kMoveTo;
    double delay = 0.0;
    double duration = 0.0;
    double elapsed = 0.0;
    bool started = false;
    TweenOptions options;
    bool has_owner = false;
    WeakRef<const Object> owner;
    Vec3 from;  // start value (or the base a punch or shake swings around)
    Vec3 to;    // end value (or the punch or shake amount)
  };

  static Property PropertyOf(Kind kind);
  TweenId Start(Kind kind, Vec3 value, double duration, TweenOptions options);
  void Begin(Tween& t);
  // Sets the property for progress p in [0, 1].
  void Apply(const Tween& t, double p);
  // Puts back the base a punch or shake swings around.
  void Settle(const Tween& t);
  void Complete(std::vector<Tween> done);
  float ReadAlpha() const;
  void WriteAlpha(float alpha);

  std::vector<Tween> tweens_;
  std::uint64_t next_id_ = 1;
  std::minstd_rand random_{12345};
};

}  // namespace dobon::engine

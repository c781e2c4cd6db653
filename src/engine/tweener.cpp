/*
 * Steps a list of running tweens once per Update and writes their values straight into the
 * object's transform or opacity. Start files a tween after clearing others of the same property,
 * Begin records the starting value once the delay is over, and Apply computes the value for a
 * progress p. Finished tweens leave the list before Complete runs their callbacks, so a callback
 * may start or stop tweens on this same object.
 */
#include "engine/tweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/graphic.h"

namespace dobon::engine {
namespace {

// The in-out curve is two parabolas that meet at 0.5: p = 0.25 gives 2 * 0.0625 = 0.125, and p =
// 0.75 gives 1 - 2 * 0.0625 = 0.875.
double Eased(Ease ease, double p) {
  switch (ease) {
    case Ease::kLinear:
      return p;
    case Ease::kInQuad:
      return p * p;
    case Ease::kOutQuad:
      return p * (2.0 - p);
    case Ease::kInOutQuad:
      return p < 0.5 ? 2.0 * p * p : 1.0 - 2.0 * (1.0 - p) * (1.0 - p);
  }
  return p;
}

Vec3 Lerp(Vec3 a, Vec3 b, double t) {
  return a + (b - a) * static_cast<float>(t);
}

}  // namespace

Tweener* Tweener::Of(GameObject& object) {
  if (auto* t = object.GetComponent<Tweener>()) return t;
  return object.AddComponent<Tweener>();
}

Tweener::Property Tweener::PropertyOf(Kind kind) {
  switch (kind) {
    case Kind::kPunchScale:
    case Kind::kScaleFrom:
      return Property::kScale;
    case Kind::kShakePosition:
    case Kind::kMoveTo:
      return Property::kPosition;
    case Kind::kFadeTo:
      return Property::kAlpha;
  }
  return Property::kPosition;
}

TweenId Tweener::PunchScale(Vec3 amount, double duration, TweenOptions options) {
  return Start(Kind::kPunchScale, amount, duration, std::move(options));
}

TweenId Tweener::ShakePosition(Vec3 amount, double duration, TweenOptions options) {
  return Start(Kind::kShakePosition, amount, duration, std::move(options));
}

TweenId Tweener::ScaleFrom(Vec3 scale, double duration, TweenOptions options) {
  return Start(Kind::kScaleFrom, scale, duration, std::move(options));
}

TweenId Tweener::MoveTo(Vec3 local_position, double duration, TweenOptions options) {
  return Start(Kind::kMoveTo, local_position, duration, std::move(options));
}

TweenId Tweener::FadeTo(float alpha, double duration, TweenOptions options) {
  return Start(Kind::kFadeTo, {alpha, 0.0f, 0.0f}, duration, std::move(options));
}

TweenId Tweener::Start(Kind kind, Vec3 value, double duration, TweenOptions options) {
  if (!IsAlive()) return {};
  const Property property = PropertyOf(kind);
  // Settling has to come before the erase and before the new tween reads the transform. Otherwise
  // a punch started during another punch would take a mid-swing scale as its base and end there.
  for (const Tween& t : tweens_) {
    if (PropertyOf(t.kind) == property) Settle(t);
  }
  std::erase_if(tweens_, [&](const Tween& t) { return PropertyOf(t.kind) == property; });

  Tween t;
  // Ids count up from 1, so the empty TweenId with id 0 matches no tween in Stop or IsPlaying.
  t.id = next_id_++;
  t.kind = kind;
  t.delay = std::isfinite(options.delay) ? std::max(0.0, options.delay) : 0.0;
  t.duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
  // Remembered apart from the reference, because a null reference alone could mean either no owner
  // given or an owner since destroyed. Complete drops the callback just in the second case.
  t.has_owner = options.owner != nullptr;
  t.owner = options.owner;
  options.owner = nullptr;
  t.options = std::move(options);
  t.to = value;
  if (kind == Kind::kScaleFrom) {
    // Shows the start size at once, even while the delay runs.
    t.to = GetTransform().LocalScale();
    t.from = value;
    t.started = true;
    GetTransform().SetLocalScale(value);
  }
  tweens_.push_back(std::move(t));
  return {tweens_.back().id};
}

void Tweener::Begin(Tween& t) {
  t.started = true;
  switch (t.kind) {
    case Kind::kPunchScale:
      t.from = GetTransform().LocalScale();
      break;
    case Kind::kShakePosition:
      t.from = GetTransform().LocalPosition();
      break;
    case Kind::kMoveTo:
      t.from = GetTransform().LocalPosition();
      break;
    case Kind::kFadeTo:
      t.from = {ReadAlpha(), 0.0f, 0.0f};
      break;
    case Kind::kScaleFrom:
      break;
  }
}

void Tweener::Apply(const Tween& t, double p) {
  Transform& transform = GetTransform();
  switch (t.kind) {
    case Kind::kPunchScale: {
      // With a vibrato of 10, p = 0.05 gives 0.95 * sin(pi / 2) = 0.95, close to the top of the
      // first half-swing. Later swings shrink with 1 - p.
      const double swing =
          p >= 1.0 ? 0.0
                   : (1.0 - p) * std::sin(std::numbers::pi * std::max(1, t.options.vibrato) * p);
      transform.SetLocalScale(t.from + t.to * static_cast<float>(swing));
      break;
    }
    case Kind::kShakePosition: {
      if (p >= 1.0) {
        transform.SetLocalPosition(t.from);
        break;
      }
      std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
      // Scales the random offset down over time: at p = 0.75 the shake reaches at most a quarter
      // of the amount on each axis.
      const float left = static_cast<float>(1.0 - p);
      const Vec3 r{unit(random_), unit(random_), unit(random_)};
      transform.SetLocalPosition(t.from + Vec3::Scale(t.to, r) * left);
      break;
    }
    case Kind::kScaleFrom:
      transform.SetLocalScale(Lerp(t.from, t.to, Eased(t.options.ease, p)));
      break;
    case Kind::kMoveTo:
      transform.SetLocalPosition(Lerp(t.from, t.to, Eased(t.options.ease, p)));
      break;
    case Kind::kFadeTo:
      WriteAlpha(static_cast<float>(t.from.x + (t.to.x - t.from.x) * Eased(t.options.ease, p)));
      break;
  }
}

void Tweener::Settle(const Tween& t) {
  // Before Begin a punch or shake has recorded no base, so there is nothing valid to put back.
  if (!t.started) return;
  if (t.kind == Kind::kPunchScale) GetTransform().SetLocalScale(t.from);
  if (t.kind == Kind::kShakePosition) GetTransform().SetLocalPosition(t.from);
}

float Tweener::ReadAlpha() const {
  if (const auto* group = GetComponent<CanvasGroup>()) return group->Alpha();
  if (const auto* graphic = GetComponent<Graphic>()) return graphic->Alpha();
  return 1.0f;
}

void Tweener::WriteAlpha(float alpha) {
  if (auto* group = GetComponent<CanvasGroup>()) {
    group->SetAlpha(alpha);
  } else if (auto* graphic = GetComponent<Graphic>()) {
    graphic->SetAlpha(alpha);
  }
}

void Tweener::Update() {
  const Clock& clock = GetEngine().GetClock();
  // Collected here and completed after the loop, since a callback that starts a tween changes
  // tweens_ and would invalidate the iteration.
  std::vector<Tween> done;
  for (Tween& t : tweens_) {
    double dt = t.options.ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    if (t.delay > 0.0) {
      // A delay of 0.03 in a frame of 0.05 goes to -0.02, so the tween itself advances by 0.02 in
      // that same frame.
      t.delay -= dt;
      if (t.delay > 0.0) continue;
      dt = -t.delay;  // what is left of this frame after the delay
      t.delay = 0.0;
    }
    if (!t.started) Begin(t);
    t.elapsed += dt;
    // A zero duration counts as finished at its first step, which also avoids dividing by zero.
    const double p = t.duration > 0.0 ? std::min(1.0, t.elapsed / t.duration) : 1.0;
    Apply(t, p);
    if (p >= 1.0) done.push_back(t);
  }
  std::erase_if(tweens_, [&](const Tween& t) {
    return std::any_of(done.begin(), done.end(), [&](const Tween& d) { return d.id == t.id; });
  });
  Complete(std::move(done));
}

void Tweener::Complete(std::vector<Tween> done) {
  for (Tween& t : done) {
    if (!IsAlive()) return;  // gone with its object: the rest die too
    if (!t.options.onComplete) continue;
    // Looked up right before the call, because an earlier callback in this list may have destroyed
    // the owner.
    if (t.has_owner && !t.owner.Get()) continue;
    t.options.onComplete();
  }
}

bool Tweener::IsPlaying(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id.id; });
}

void Tweener::Stop(TweenId id, bool complete) {
  auto it =
      std::find_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id.id; });
  if (it == tweens_.end()) return;
  // Taken out of the list first, so the completion callback already sees this tween as not
  // playing.
  Tween t = std::move(*it);
  tweens_.erase(it);
  if (!complete) {
    Settle(t);
    return;
  }
  // A tween still waiting out its delay has no starting value yet, and a punch or shake jumps to
  // exactly that value at p = 1.
  if (!t.started) Begin(t);
  Apply(t, 1.0);
  std::vector<Tween> done;
  done.push_back(std::move(t));
  Complete(std::move(done));
}

void Tweener::StopAll(bool complete) {
  // Emptied up front, so tweens that callbacks start below go into a fresh list and keep running.
  std::vector<Tween> all = std::move(tweens_);
  tweens_.clear();
  if (!complete) {
    for (const Tween& t : all) Settle(t);
    return;
  }
  for (Tween& t : all) {
    if (!t.started) Begin(t);
    Apply(t, 1.0);
  }
  Complete(std::move(all));
}

}  // namespace dobon::engine

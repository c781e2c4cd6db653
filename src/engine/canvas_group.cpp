/*
 * Works out what the canvas groups on an object and above it add up to. The three queries share
 * one walk up the parents and differ in the function they pass, whose result says whether to go
 * on. With no enabled group on the way, input is allowed and alpha is 1.
 */
#include "engine/canvas_group.h"

#include <algorithm>

#include "engine/game_object.h"

namespace dobon::engine {
namespace {

// Calls fn for each enabled group from `object` upwards, until fn returns false or a
// group ignores its parents.
template <class Fn>
void ForEachGroupUp(const GameObject& object, Fn&& fn) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      // The group is asked before its ignore flag is read, so one that ignores its parents still
      // counts itself.
      if (!fn(*g) || g->IgnoreParentGroups()) return;
    }
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  // The assignment is also the returned value, so the first group that forbids input ends the
  // walk.
  ForEachGroupUp(object, [&](const CanvasGroup& g) { return allowed = g.interactable_; });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { return allowed = g.blocks_raycasts_; });
  return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroupUp(object, [&](const CanvasGroup& g) {
    // A group at 0.5 under another at 0.5 gives 0.25.
    alpha *= g.alpha_;
    return true;
  });
  return alpha;
}

}  // namespace dobon::engine

/*
 * Counts down a turn or a dobon decision and draws the time left. Update steps the timer chosen by
 * mode while active is set, then redraws every frame, running or not. The turn timer spends the
 * time held in match::Game and writes it back, whereas the dobon timer works only from its own
 * elapsedTime. Both end in FireTimeUp, which hands control to the callback given at the start.
 */
#include "match_scene/timer_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "match/game.h"
#include "match_scene/navigation_view.h"

namespace dobon::match_scene {
namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShown(engine::Component* component, bool shown) {
  if (component) component->Owner().SetActive(shown);
}

}  // namespace

void TimerView::Init(DobonScene* /*scene*/, NavigationView* /*navigationView*/) {
  active = false;
  mode = 0;
  time_cur = time_max = kTurnMax;
  Owner().SetActive(true);
}

// Does not set the time itself: timeBase and timeLong must already hold the turn's allowance in
// match::Game.
void TimerView::StartTimer(OnTimeUp onTimeUp) {
  onTimeUp_ = std::move(onTimeUp);
  mode = 0;
  elapsedTime = 0.0f;
  naviTimeIndex = 0;
  firstFrame_ = true;
  active = match::Game::Instance().enableTimer;
}

void TimerView::StartDobonTimer(OnTimeUp onTimeUp) {
  onTimeUp_ = std::move(onTimeUp);
  mode = 1;
  elapsedTime = 0.0f;
  active = match::Game::Instance().enableTimer;
}

// Cuts off rather than rounds, so 9.97 reads 9.9 and not 10.0. Negative input reads 0.0.
std::string TimerView::FormatTime(float seconds) {
  const float t = std::max(0.0f, seconds);
  const int whole = static_cast<int>(t);
  const int tenths = static_cast<int>(t * 10.0f) % 10;
  return "<size=21>" + std::to_string(whole) + ".</size><size=15>" + std::to_string(tenths) +
         "</size>";
}

void TimerView::Update() {
  const float dt = static_cast<float>(GetEngine().GetClock().DeltaTime());
  if (active && mode == 0)
    StepTurn(dt);
  else if (active && mode == 1)
    StepDobon(dt);
  Display();
}

void TimerView::StepTurn(float dt) {
  match::Game& game = match::Game::Instance();
  elapsedTime += dt;
  // The total before this frame's time is taken off; the warnings below are judged by it.
  const float a = game.timeBase + game.timeLong;
  float base = game.timeBase;
  float reserve = game.timeLong;
  bool counted = false;
  // A frame draws on base time or the reserve, never both, so the reserve is first touched on the
  // frame after base reaches 0.
  if (base > 0.0f) {
    base = std::max(0.0f, base - dt);
    counted = true;
  } else if (reserve > 0.0f) {
    reserve = std::max(0.0f, reserve - dt);
    counted = true;
  }
  // naviTimeIndex only climbs, so each warning is spoken at most once per turn. A turn starting
  // with a total of 9 skips the first, speaks the second after 3 seconds and the last at 5.
  if (elapsedTime >= kWarningAfterSec) {
    if (naviTimeIndex <= 0 && a >= 23.0f && a <= 25.0f) {
      naviTimeIndex = 1;
      Say(72);
    }
    if (naviTimeIndex <= 2 && a >= 8.0f && a <= 10.0f) {
      naviTimeIndex = 3;
      Say(74);
    }
    if (a <= 5.0f && naviTimeIndex <= 3) {
      naviTimeIndex = 4;
      Say(75);
    }
  }
  game.timeBase = base;
  game.timeLong = reserve;
  time_cur = base + reserve;
  time_max = kTurnMax;
  // A timer started with nothing left fires at once instead of waiting for ever.
  const bool emptyAtStart = firstFrame_ && !counted;
  firstFrame_ = false;
  if ((counted || emptyAtStart) && base <= 0.0f && reserve <= 0.0f) FireTimeUp();
}

void TimerView::StepDobon(float dt) {
  elapsedTime += dt;
  time_max = kDobonSec;
  time_cur = kDobonSec - elapsedTime;
  if (time_cur < 0.0f) {
    time_cur = 0.0f;
    FireTimeUp();
  }
}

// Stops the timer and empties the stored callback before calling it, so a callback that starts a
// new timer does not have its settings overwritten on return.
void TimerView::FireTimeUp() {
  active = false;
  OnTimeUp callback = std::move(onTimeUp_);
  onTimeUp_ = nullptr;
  if (callback) callback();
}

void TimerView::Say(int guideId) {
  if (NavigationView* navi = NavigationView::Instance()) navi->SetGuide(guideId, 0, false);
}

void TimerView::Display() {
  const match::Game& game = match::Game::Instance();
  const bool detail = game.detailProfile;
  SetShown(obj_normal, detail);
  SetShown(obj_simple, !detail);
  if (game.enableTimer && time_max > 0.0f) {
    engine::Text* text = detail ? text_normal : text_simple;
    engine::Image* bar = detail ? bar_normal : bar_simple;
    SetShown(detail ? free_normal : free_simple, false);
    SetShown(text, true);
    if (text) text->SetText(FormatTime(time_cur));
    if (bar) bar->SetFillAmount(time_cur / time_max);
  } else {
    SetShown(free_normal, true);
    SetShown(free_simple, true);
    SetShown(text_normal, false);
    SetShown(text_simple, false);
  }
}

}  // namespace dobon::match_scene

#pragma once

#include <functional>

#include "engine/singleton.h"

namespace dobon::engine {
class GameObject;
class Image;
class Text;
}  // namespace dobon::engine

namespace dobon::match_scene {

class DobonScene;
class NavigationView;

// The turn timer (base time, then the long-think reserve, with spoken warnings) and the
// dobon decision timer. Timers run only when the match enables them (online); otherwise the
// view shows its no-timer marks.
class TimerView : public engine::Singleton<TimerView> {
 public:
  using OnTimeUp = std::function<void()>;
  static constexpr float kTurnMax = 30.0f;
  static constexpr float kDobonSec = 5.0f;
  static constexpr float kWarningAfterSec = 3.0f;

  // Scene data: the detailed and the simple layout.
  engine::GameObject* obj_normal = nullptr;
  engine::GameObject* obj_simple = nullptr;
  engine::Image* bar_normal = nullptr;
  engine::Image* bar_simple = nullptr;
  engine::Text* text_normal = nullptr;
  engine::Text* text_simple = nullptr;
  engine::GameObject* free_normal = nullptr;
  engine::GameObject* free_simple = nullptr;

  void Init(DobonScene* scene, NavigationView* navigationView);
  void StartTimer(OnTimeUp onTimeUp);
  void StartDobonTimer(OnTimeUp onTimeUp);
  void StopTimer() { active = false; }

  bool active = false;
  int mode = 0;  // 0 turn timer, 1 dobon decision timer
  float time_cur = kTurnMax;
  float time_max = kTurnMax;
  float elapsedTime = 0.0f;
  int naviTimeIndex = 0;

  // The countdown text of a remaining time: whole seconds and tenths.
  static std::string FormatTime(float seconds);

 protected:
  void Update() override;

 private:
  void StepTurn(float dt);
  void StepDobon(float dt);
  void Display();
  void Say(int guideId);
  void FireTimeUp();

  OnTimeUp onTimeUp_;
  bool firstFrame_ = false;
};

}  // namespace dobon::match_scene

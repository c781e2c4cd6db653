/*
 * Declares the palette component and the two kinds of slot it drives. ShutampSelect reaches its
 * slots through plain pointers, while the slots know the palette only through the callbacks given
 * to their Init, so that must run before a tap can have any effect. Each slot keeps its own id and
 * display state; the palette keeps what concerns them all, namely the current face, the flip in
 * progress and the stamp lock.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "match/game.h"

namespace dobon::engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace dobon::engine

namespace dobon::ui {
class TouchInput;
}

namespace dobon::match_scene {

class DobonScene;

// One stamp button of the palette.
class ShutampSelectItem : public engine::Component {
 public:
  static constexpr engine::Color color_disable{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};

  engine::Button* button = nullptr;
  engine::Image* shutamp = nullptr;
  engine::Image* bg = nullptr;
  engine::Animator* rootAnimator = nullptr;
  // 0 means an empty slot, which SetActive never shows.
  int32_t shutampId = 0;

  void Init(int32_t id, std::function<void(int32_t)> onClick);
  void SetActive(bool on);
  void SetEnable(bool on);
  void In();
  void Out();
  void OnTap();

 private:
  std::function<void(int32_t)> onClick_;
};

// One glow stick of the palette: a long press switches it, a tap while on shakes.
class CyalumeSelectItem : public engine::Component {
 public:
  // Seconds of holding needed to switch a stick. Update divides by it, so it must stay above 0.
  static constexpr float longTapTime = 0.3f;
  static constexpr engine::Vec3 kNormalScale{1, 1, 1};
  static constexpr engine::Vec3 kPressedScale{1.2f, 1.2f, 1.2f};

  engine::Animator* mainAnimator = nullptr;
  engine::Image* cyalume_bg = nullptr;
  engine::Image* cyalume = nullptr;
  engine::Image* cyalume_ef = nullptr;
  engine::Image* dark = nullptr;
  engine::Text* text_count = nullptr;
  ui::TouchInput* touchInput = nullptr;
  engine::Animator* rootAnimator = nullptr;

  int index = 0;
  int32_t cyalumeId = 0;
  int32_t cyalumeCnt = 0;
  // True while a press is being timed; cleared by a tap, a finished long press, In() or Out().
  bool tap = false;
  // Progress of the long press, where 1 is the full longTapTime.
  float tapTime = 0.0f;
  bool free = false;
  // Stays set once the stick has been lit, until the next Init. active never holds without it.
  bool used = false;
  bool active = false;
  // Set by Update when lerp changes, so LateUpdate touches the scale and overlay only on those
  // frames.
  bool forceUpdateObject = false;
  float lerp = 0.0f;

  using OnSwitch = std::function<void(int index, int32_t id, bool on)>;
  using OnShake = std::function<void(int index, int32_t id)>;
  void Init(int idx, const match::Game::CyalumeInfo* entry, OnSwitch onSwitch, OnShake onShake);
  void UpdateCount(int32_t count);
  void SetActive(bool on);
  void In();
  void Out();
  void OnPressStart();
  void OnTap();

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  void SetSwitches();
  OnSwitch onSwitch_;
  OnShake onShake_;
};

// The palette of the local player's cheering: the stamps of the stamp deck on one face, the
// glow sticks of the match on the other, and two hints toward the glow sticks.
class ShutampSelect : public engine::Component {
 public:
  enum class Mode { SHUTAMP = 0, CYALUME = 1 };
  static constexpr float kStampLockSec = 0.3f;

  // Entries may be null, and the loops skip them. In the glow-stick list the position also serves
  // as the deck index passed to the scene.
  std::vector<ShutampSelectItem*> ShutampSelectItems;
  std::vector<CyalumeSelectItem*> CyalumeSelectItems;
  engine::GameObject* helpSyalume1 = nullptr;
  engine::GameObject* helpSyalume2 = nullptr;
  engine::Button* buttonMode = nullptr;

  // Seconds left of the stamp lock; 0 when stamps can be tapped.
  float disableTimer = 0.0f;
  DobonScene* scene = nullptr;
  Mode mode = Mode::SHUTAMP;
  bool isBusy = false;

  void Init(DobonScene* matchScene, const std::optional<std::array<int32_t, 5>>& stamps,
            const std::vector<match::Game::CyalumeInfo>* cyalumes);
  void OnUpdateInfo();
  void OnButtonMode();
  void OnTapShutamp(int32_t id);
  void OnSwitchCyalume(int index, int32_t id, bool on);
  void OnShakeCyalume(int index, int32_t id);

 protected:
  void Update() override;

 private:
  engine::Routine ToCyalume();
  engine::Routine ToShutamp();
};

}  // namespace dobon::match_scene

#pragma once

#include <functional>

#include "engine/singleton.h"

namespace dobon::engine {
class Animator;
class Button;
class GameObject;
class Toggle;
}  // namespace dobon::engine

namespace dobon::match_scene {

// The match screen's action bar: the draw, play, pass, cancel, dobon and dobon-return buttons
// and the five switches (guide, stamps, auto-play, auto-draw, detailed panels). A passive
// view: the scene arms each button with a callback and receives the switches' new values.
class UIGroup : public engine::Singleton<UIGroup> {
 public:
  using OnToggle = std::function<void(bool)>;
  using OnButton = std::function<void()>;

  // Scene data.
  engine::Toggle* toggleNavi = nullptr;
  engine::Toggle* toggleShutamp = nullptr;
  engine::Toggle* toggleAutoPlay = nullptr;
  engine::Toggle* toggleAutoDraw = nullptr;
  engine::Toggle* toggleProfile = nullptr;
  engine::Button* buttonTakeCard = nullptr;
  engine::Button* buttonDropCard = nullptr;
  engine::Button* buttonDobon = nullptr;
  engine::Button* buttonDobonReturn = nullptr;
  engine::Button* buttonCancel = nullptr;
  engine::Button* buttonPassNormal = nullptr;
  engine::Button* buttonPassSimple = nullptr;
  // The parents of the detailed and of the simple layout's pass button: only the layout the
  // detailed-panels switch selects is shown.
  engine::GameObject* layoutNormal = nullptr;
  engine::GameObject* layoutSimple = nullptr;
  engine::Animator* animatorDobon = nullptr;
  engine::Animator* animatorDobonReturn = nullptr;

  void Init(OnToggle onToggleNavi, OnToggle onToggleShutamp, OnToggle onToggleAutoPlay,
            OnToggle onToggleAutoDraw, OnToggle onToggleProfile);
  void HideAll();
  // The guide switch always shows; the other four only while the guide is off. The layout
  // of the pass button follows the detailed-panels setting.
  void UpdateUI();

  void ShowButtonDropCard(bool show, OnButton callback);
  void ShowButtonTakeCard(bool show, OnButton callback);
  void ShowButtonCancel(bool show, OnButton callback);
  void ShowButtonPass(bool show, OnButton callback);
  void EnableButtonDropCard(bool enabled);
  void EnableButtonTakeCard(bool enabled);
  void EnableButtonCancel(bool enabled);
  // Showing restarts the button's appearing animation; hiding plays its press animation,
  // which takes the button away.
  void ShowButtonDobon(bool show, OnButton callback);
  void ShowButtonDobonReturn(bool show, OnButton callback);

  // The handlers the buttons are bound to.
  void OnButtonDropCard();
  void OnButtonTakeCard();
  void OnButtonCancel();
  void OnButtonPass();
  void OnButtonDobon();
  void OnButtonDobonReturn();

 protected:
  void Update() override { UpdateUI(); }

 private:
  OnToggle onToggleNavi_, onToggleShutamp_, onToggleAutoPlay_, onToggleAutoDraw_, onToggleProfile_;
  OnButton onButtonDropCard_, onButtonTakeCard_, onButtonCancel_, onButtonPass_, onButtonDobon_,
      onButtonDobonReturn_;
  bool bound_ = false;
};

}  // namespace dobon::match_scene

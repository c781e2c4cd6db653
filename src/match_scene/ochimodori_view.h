#pragma once

#include <functional>

#include "ui/abstract_popup.h"

namespace dobon::engine {
class Button;
class Text;
}  // namespace dobon::engine

namespace dobon::match_scene {

// The popup shown while an interrupted online match is being rejoined. After its time runs
// out without the rejoin it says so and offers OK, which gives the rejoin up.
class OchimodoriView : public ui::AbstractPopup {
 public:
  // Scene data.
  engine::Text* text_desc = nullptr;
  engine::Button* btn_ok = nullptr;

  void Show(float timeout, std::function<void()> onFinish);
  void OnOK();

  float timeOutTimer = 0.0f;

 protected:
  void Update() override;

 private:
  std::function<void()> onFinish_;
};

// The rejoin popup's template and its opener in the popup host.
void RegisterOchimodoriView();
// Opens the rejoin popup on the current scene's popup host; false without one.
bool ShowOchimodori(float timeout, std::function<void()> onGiveUp);
// Closes the rejoin popup opened last, when it is still shown.
void CloseOchimodori();

}  // namespace dobon::match_scene

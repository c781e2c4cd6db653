#pragma once

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"
#include "ui/introduction_item_base.h"

namespace dobon::ui {

// The base of the popups that present a fixed series of full-width pictures one page at a
// time (the prologue, the first-match tutorial). It slides between pages with a smooth snap,
// advances by itself every 5 s until the player taps an arrow, shows a row of page dots, and
// lets the player start (close) only once the last page has been reached.
class IntroductionBase : public AbstractPopup {
 public:
  enum class MOVE { AUTO = 0, DRAGING = 1, SNAPPING = 2 };

  static constexpr float kAutoWait = 5.0f;  // seconds on a page before the next one
  static constexpr float kSnapSpeed = 10.0f;

  // Layout (template data).
  float AD_WIDTH = 640.0f;  // width of one page
  int page_max = 2;         // pages; page i (from 1) shows `fileName` followed by i
  std::string folderPath;
  std::string fileName;
  engine::WeakRef<engine::GameObject> goParent;  // parent of the pages
  std::string itemTemplate;                      // template of a page (an IntroductionItemBase)
  engine::WeakRef<engine::Button> btn_left;
  engine::WeakRef<engine::Button> btn_right;
  engine::WeakRef<engine::Button> btn_start;
  engine::WeakRef<engine::GameObject> grid_dot;  // its first child is the dot of page 0
  std::vector<engine::WeakRef<engine::Image>> dots;
  engine::Color color_dot_on = engine::Color::White();
  engine::Color color_dot_off{1.0f, 1.0f, 1.0f, 0.4f};

  // Run-time state.
  std::vector<engine::WeakRef<IntroductionItemBase>> introductionItems;
  std::vector<engine::WeakRef<IntroductionItemBase>> introductionDispItems;
  float offset = 0.0f;      // scroll position
  float offsetSnap = 0.0f;  // where the slide goes
  float waitAuto = 0.0f;    // seconds before the next automatic advance
  int page = 0;
  bool isAuto = true;
  MOVE move = MOVE::AUTO;
  OnOkDelegate onClick;  // called after the popup closed

  // Builds the pages and dots and starts the automatic advance; then shows or hides itself.
  virtual void Show(bool active, OnOkDelegate click);
  // Restarts the automatic advance.
  void SetAuto();

  // Button handlers. The arrows end the automatic advance for good.
  void OnLeft();
  void OnRight();
  void OnClose();

 protected:
  // The per-frame step: the slide, the automatic advance, the pages' places and the dots.
  // Subclasses extending it call this one.
  void Update() override;

 private:
  float Wrap(float position) const;
  void GoTo(int target);
  void UpdateArrows();
  void Layout();
};

}  // namespace dobon::ui

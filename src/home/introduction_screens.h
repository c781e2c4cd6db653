#pragma once

#include "ui/introduction_base.h"
#include "ui/introduction_item_base.h"

namespace dobon::home {

// The picture carousels of the home hub: the tutorial, shown the first time the player starts
// a match, and the prologue, shown once after the favourite member was chosen at the first
// start. Both are the carousel of the popup layer with pages of built-in pictures.
class TutrialItem : public ui::IntroductionItemBase {};
class PrologueItem : public ui::IntroductionItemBase {};

class Tutrial : public ui::IntroductionBase {
 public:
  static constexpr const char* kTemplate = "Tutrial";

  // The button on the tutorial pages: the rules page in the browser, when there is one.
  void OnWeb();
};

class Prologue : public ui::IntroductionBase {
 public:
  static constexpr const char* kTemplate = "Prologue";
};

// Registers the templates "Tutrial" and "Prologue" with their pages ("Pages"), page dots
// ("Dots"), the arrows "Left" and "Right" and the close button "Start"; the tutorial also has
// "Web". Called once at start-up.
void RegisterIntroductionScreens();

}  // namespace dobon::home

#pragma once

namespace dobon::items {

// Registers the intimacy rewards' template ("IntimacyIncentive": the levels as "Level<n>"
// under "Levels", each tappable, the texts "Level" and "Exp", "btnClose") and its row, and
// fills the popup's opener. The app calls it once at start-up.
void RegisterIntimacyScreens();

}  // namespace dobon::items

#pragma once

namespace dobon::home {

// Registers the templates of the main menu, the settings, the login-bonus sheets, the
// missions, the weekly mission dialog and the review prompt, and installs their openers (and the
// store page of a review) in the popup host's PopupOpeners. Called once at start-up.
void RegisterHomeMenuScreens();

}  // namespace dobon::home

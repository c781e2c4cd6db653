#pragma once

namespace dobon::home {

// Registers the templates of the player name screens ("PlayerNameInput" with its member
// panel, "AccountChangeName") and fills the name change's opener in the popup host's table.
// The app calls it once at start-up, before the title page or the profile opens either.
void RegisterAccountNameScreens();

}  // namespace dobon::home

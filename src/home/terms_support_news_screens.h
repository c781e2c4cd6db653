#pragma once

namespace dobon::home {

// Registers the templates of the terms of use, the support mail and the two news lists with
// their rows and details, and installs their openers in the popup host's PopupOpeners.
// Called once at start-up.
void RegisterHomeServiceScreens();

}  // namespace dobon::home

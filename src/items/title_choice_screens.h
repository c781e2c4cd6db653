#pragma once

namespace dobon::items {

// Registers the templates of the title badge ("SyougouUI"), the title picker
// ("SyougouSelect", "SyougouSelectItem") and the earned-title popup ("GetSyougou"), and fills
// the two popups' openers in the popup host's table. The app calls it once at start-up.
void RegisterTitleScreens();

}  // namespace dobon::items

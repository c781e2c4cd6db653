#pragma once

namespace dobon::social {

// Registers the templates of the play records ("Record", "RecordItem") and of the play
// history ("RecordHistory", "RecordHistoryItem"), and fills their openers in the popup host's
// table. The app calls it once at start-up, before the menu scene opens either screen.
void RegisterSocialScreens();

}  // namespace dobon::social

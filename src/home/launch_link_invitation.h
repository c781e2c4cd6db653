#pragma once

namespace dobon::home {

// Called each time the home page is shown: takes the invitation a launch link left with the
// reader (which forgets it) and, when it holds both ids, asks the game server for the inviter
// behind the busy indicator. The answer's invitation, or its message for the player, is left
// in the player record for the home page's entry dialogs; a failure shows the error dialog
// and the invitation is lost.
void UpdateInviteFriend();

}  // namespace dobon::home

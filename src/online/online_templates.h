#pragma once

namespace dobon::online {

// Registers the matching view's template "MatchingView" (a spinner "indicator", the count
// "text_entry_num" and the cancel button "btn_cancel") and installs its opener in the popup
// host's openers.
void RegisterOnlineTemplates();

}  // namespace dobon::online

#pragma once

namespace dobon::items {

// Registers the templates of the favourite-member picker: "OshimenSelect" (the team groups
// under "Groups", the member panel under "MemberInfo", the hint "SelectMsg" and the confirm
// button "OK"), its team group "OshimenItemGroup" (emblem "Team", cells under "Items"), its
// member cell "OshimenItem" ("Portrait", "Name", "Nickname", frame "Select") and its member
// panel "OshimenMemberInfo" (with the voice button "Voice"). Called once at start-up.
void RegisterOshimenSelectScreens();

}  // namespace dobon::items

#pragma once

namespace dobon::items {

// Registers the templates of the profile ("Profile", with its member panel
// "ProfileMemberInfo" and card "ProfileCard") and of the player icon choice ("IconSelect",
// "IconSelectItem"), and fills their openers in the popup host's table. The profile's buttons
// are "btnName", "btnGoods", "btnItem", "btnIcon", "btnSyogo", "btnStamp", "btnCyalume",
// "btnRecord", "btnRecordHistory" and "btnClose"; the icon choice has the tiles under
// "Icons" (one "Icon<id>" each) and "btnOK". The app calls it once at start-up.
void RegisterProfileScreens();

}  // namespace dobon::items

#pragma once

namespace dobon::items {

// Registers the templates of the item-deck popup ("ChangeItemSelect", with the pages
// "ShutampPage" and "CyalumePage" and the tabs "btnShutamp", "btnCyalume"), the stamp and
// glow-stick deck editors ("SyutampSelect", "CyalumeSelect") and their tile ("ChangeItem",
// one "Item<id>" each under "Items"); every page has the slots "Slot0" to "Slot4", the arrows
// "btnLeft", "btnRight", and the popups "btnClose". Fills the three openers. The app calls it
// once at start-up.
void RegisterItemDeckScreens();

}  // namespace dobon::items

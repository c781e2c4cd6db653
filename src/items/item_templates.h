#pragma once

namespace dobon::items {

// Registers the templates of the item popups: "UseHeartItemConfirm" (pages "HeartFull",
// "HeartConfirm" with the texts "Before" and "After", and "NoHeart", each with "OK" and
// "Cancel"; "Close" on the root) and "DialogHeartNothing" ("Message", "Close"). Each fills the
// screen and catches the touches meant for what lies beneath.
void RegisterItemTemplates();

}  // namespace dobon::items

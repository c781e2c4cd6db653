#pragma once

namespace dobon::ui {

// Registers the templates of the UI foundation: the popup host ("MenuPopup", with its
// backdrop "dark"), the busy indicator ("Indicator": "mask", "indicator", "btnCancel") and
// the standard dialogs under the host's default template names ("DialogOK" with "Body" and
// "OK"; "DialogOKCancel" and "DialogDownLoadComf" with "OK" and "Cancel"; "DialogMaintenance"
// with "Close" and "Twitter"; "DialogBan" with "Message", "OK" and "Support";
// "DialogNetError" with "Message", "OK", "Cancel" and "Retry"), and the development
// selector "DebugSelectorPopup", which nothing opens.
// Each dialog fills the screen and catches the touches meant for what lies beneath.
// The touch effects of a scene ("TapEffect", a scene root with its own camera) are registered
// too.
void RegisterUiTemplates();
inline constexpr const char* kTapEffectTemplate = "TapEffect";

}  // namespace dobon::ui

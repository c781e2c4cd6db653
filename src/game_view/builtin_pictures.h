#pragma once

namespace dobon::game_view {

// Registers the app's own pictures among the built-in sprites: footer tabs (the chosen page's
// lit), header title bands, item and currency icons, the stand-in member face and stamp, the
// default card picture (a card back) and the glow sticks. Each is drawn by code here; a
// picture of the same name from a bundle or the server takes its place while it is loaded.
void RegisterBuiltinPictures();

}  // namespace dobon::game_view

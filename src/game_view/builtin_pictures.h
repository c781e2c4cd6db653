#pragma once

namespace dobon::game_view {

// Registers the app's own pictures among the built-in sprites: footer tabs (the chosen page's
// lit), header title bands, reward, currency and ticket icons in every amount and kind the
// screens name, intimacy rewards, ranking medals, finish badges of the results, the button on
// to the grand prix, the grand-prix class badges with their shines and letter plates, the
// suits an eight names, the team plates and emblems, the play buttons, the game's logo, the
// stand-in member face and stamp, the default card picture (a card back) and the glow sticks. Each
// is drawn by code here; a picture of the same name from a bundle or the server takes its place
// while it is loaded.
void RegisterBuiltinPictures();

}  // namespace dobon::game_view

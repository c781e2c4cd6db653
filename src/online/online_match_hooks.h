#pragma once

#include <functional>

namespace dobon::online {

// What the match connection's listener asks of the parts above it: the run controller's scene
// flow and the match scene with its rejoin popup. Those parts fill the entries in at start-up,
// so the listener never includes them. An entry left empty is reported to the engine when the
// listener needs it and does nothing.
struct OnlineMatchHooks {
  // The title accepts a tap only while this is true.
  std::function<void(bool)> setCanLogin;
  // Loads the match scene "game".
  std::function<void()> loadGame;
  // Opens the scene curtain at once, without its animation.
  std::function<void()> openCurtainNow;
  // Shows the rejoin popup; after `timeout` seconds without a rejoin it offers its OK, which
  // runs `onGiveUp` once.
  std::function<void(float timeout, std::function<void()> onGiveUp)> showOchimodori;
  // Forgets (closes) the rejoin popup when one is shown.
  std::function<void()> closeOchimodori;
  // Stops the match scene's presentation when a match scene exists.
  std::function<void()> matchSceneOnError;
  // Plays a line of the current member's voice set.
  std::function<void(int voiceId)> playMemberVoice;

  static OnlineMatchHooks& Get();
};

}  // namespace dobon::online

#pragma once

#include <functional>

#include "engine/connection.h"

namespace dobon::online {

// What the match connection's listener asks of the parts above it: the run controller's scene
// flow and the match scene with its rejoin popup. The app's start-up installs the
// implementation, so the listener never includes those parts.
class OnlineMatchHooks : public engine::Connection<OnlineMatchHooks> {
 public:
  // The title accepts a tap only while this is true.
  virtual void setCanLogin(bool can) = 0;
  // Loads the match scene "game".
  virtual void loadGame() = 0;
  // Opens the scene curtain at once, without its animation.
  virtual void openCurtainNow() = 0;
  // Shows the rejoin popup; after `timeout` seconds without a rejoin it offers its OK, which
  // runs `onGiveUp` once.
  virtual void showOchimodori(float timeout, std::function<void()> onGiveUp) = 0;
  // Forgets (closes) the rejoin popup when one is shown.
  virtual void closeOchimodori() = 0;
  // Stops the match scene's presentation when a match scene exists.
  virtual void matchSceneOnError() = 0;
  // Plays a line of the current member's voice set.
  virtual void playMemberVoice(int voiceId) = 0;
};

}  // namespace dobon::online

#pragma once

#include <cstdint>
#include <functional>

#include "engine/connection.h"

namespace dobon::shell {

// What the run controller and the menu scene need of the parts that sit above them (the match
// connection, the member voices, the local notifications). The app's start-up installs the
// implementation. Main thread only.
class ShellHooks : public engine::Connection<ShellHooks> {
 public:
  // Called when the player gives up waiting for an online match.
  using OnCancelStart = std::function<void()>;

  // The match connection.
  virtual void StartMatching(OnCancelStart onCancel) = 0;
  virtual void StartOchimodori() = 0;  // rejoins the running online match
  virtual void DisconnectMatch() = 0;

  // Loads the out-game voices of one member (the home page's voices).
  virtual void LoadMemberVoice(std::int32_t memberId) = 0;
  // Prepares the local notifications; the splash asks once.
  virtual void InitializeNotifications() = 0;
};

}  // namespace dobon::shell

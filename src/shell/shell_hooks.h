#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace dobon::shell {

// What the run controller and the menu scene need of the parts that sit above them (the match
// connection, the member voices, the local notifications). Those parts fill their entries in
// at start-up; an entry left empty is reported to the engine when it is needed and does
// nothing. Main thread only.
struct ShellHooks {
  // Called when the player gives up waiting for an online match.
  using OnCancelStart = std::function<void()>;

  // The match connection.
  std::function<void(OnCancelStart)> StartMatching;
  std::function<void()> StartOchimodori;  // rejoins the running online match
  std::function<void()> DisconnectMatch;

  // Loads the out-game voices of one member (the home page's voices).
  std::function<void(std::int32_t memberId)> LoadMemberVoice;
  // Prepares the local notifications; the splash asks once.
  std::function<void()> InitializeNotifications;

  static ShellHooks& Get();

  // Calls the hook when it is set; otherwise reports the gap. True when it was called.
  template <class F, class... Args>
  static bool Call(const F& hook, std::string_view name, Args&&... args) {
    if (!hook) {
      ReportMissing(name);
      return false;
    }
    hook(std::forward<Args>(args)...);
    return true;
  }
  static void ReportMissing(std::string_view name);
};

}  // namespace dobon::shell

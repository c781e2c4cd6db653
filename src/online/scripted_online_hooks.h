/*
 * Lets a test take the place of the parts above the match listener. Each override hands its
 * arguments through Run to the std::function field for that call, so a test sets just the fields
 * it wants to observe. Tests hold it through ScopedOnlineHooks.
 */
#pragma once

// Test support: online match hooks that run what the test sets (nothing for an entry left
// empty), installed while the object lives.

#include <functional>
#include <memory>
#include <utility>

#include "online/online_match_hooks.h"
#include "testing/scoped_connection.h"

namespace dobon::online {

class ScriptedOnlineHooks : public OnlineMatchHooks {
 public:
  std::function<void(bool)> onSetCanLogin;
  std::function<void()> onLoadGame;
  std::function<void()> onOpenCurtainNow;
  std::function<void(float, std::function<void()>)> onShowOchimodori;
  std::function<void()> onCloseOchimodori;
  std::function<void()> onMatchSceneOnError;
  std::function<void(int)> onPlayMemberVoice;

  void setCanLogin(bool can) override { Run(onSetCanLogin, can); }
  void loadGame() override { Run(onLoadGame); }
  void openCurtainNow() override { Run(onOpenCurtainNow); }
  void showOchimodori(float timeout, std::function<void()> onGiveUp) override {
    // Moved on, so the test's function receives the give-up action and may keep it or run it; with
    // no function set it is dropped without running.
    Run(onShowOchimodori, timeout, std::move(onGiveUp));
  }
  void closeOchimodori() override { Run(onCloseOchimodori); }
  void matchSceneOnError() override { Run(onMatchSceneOnError); }
  void playMemberVoice(int voiceId) override { Run(onPlayMemberVoice, voiceId); }

 private:
  template <class F, class... Args>
  static void Run(const F& f, Args&&... args) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (f) f(std::forward<Args>(args)...);
  }
};

using ScopedOnlineHooks = testing::ScopedConnection<OnlineMatchHooks, ScriptedOnlineHooks>;

}  // namespace dobon::online

#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/singleton.h"
#include "net/api/commands/match_protocols.h"
#include "net/api/result_type.h"
#include "shell/shell_hooks.h"

namespace dobon::shell {

// The run controller: one object kept across scene loads. It moves the app between the
// scenes "menu", "gacha" and "game" behind the current scene's curtain, starts single play
// (the start record from the game server, sent again on time-outs) and multi play (the match
// server's address, then matching), ends an online match, and holds the flag that lets the
// title page start the login on a tap.
//
// Every result callback holds this object weakly: an answer that comes after it is gone does
// nothing.
class Main : public engine::Singleton<Main> {
 public:
  using OnGetMultiSeverInfo =
      std::function<void(bool isSucceeded, std::shared_ptr<api::getMultiServerInfo> api)>;
  using OnCancelStart = ShellHooks::OnCancelStart;

  // A single-play start is sent at most this many times again after time-outs.
  static constexpr int kMaxSingleStartRetries = 5;
  static constexpr float kIndicatorDelaySec = 1.0f;

  // Whether the title page may start the login on a tap; set by the match connection once its
  // start-up check has settled, and when a connection ends.
  bool canLogin = false;

  void LoadMenu();
  void LoadGacha();
  void LoadGame();

  void StartSingleGame() { SendBeginSingleGame(0); }
  // One attempt of the single-play start; `retryCount` above 0 marks a resend.
  void SendBeginSingleGame(int retryCount);

  // Fetches the match server's address for the matching type and stores it in the user state.
  // A failure reports (false, none) before the error dialog opens; a running match of this
  // player starts the rejoin instead of calling back.
  void GetMultiSeverInfo(int multiMatchingType, OnGetMultiSeverInfo callback);
  // Starts matching, fetching the address first when none is stored.
  void StartMultiGame(OnCancelStart onCancel);
  // The online match is over: the title accepts taps again, the match state and the
  // connection are closed and the saved match is forgotten.
  void EndMultiGame();

 protected:
  void Awake() override;

 private:
  void OnBeginSingleGame(int retryCount, api::RESULTTYPE result,
                         const std::shared_ptr<api::Protocol>& protocol);
  void OnGetMultiServerInfo(const OnGetMultiSeverInfo& callback, api::RESULTTYPE result,
                            const std::shared_ptr<api::Protocol>& protocol);
  void StartMultiGame(OnCancelStart onCancel, bool mayFetch);
  void LoadScene(std::string_view name);
  // The error dialog for a failed call; its end shows the title page.
  static void ShowErrorThenTitle(api::RESULTTYPE result, std::shared_ptr<api::Protocol> protocol);
  static void HideIndicator();
};

}  // namespace dobon::shell

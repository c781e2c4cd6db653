#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/answer_queue.h"

namespace dobon::platform {

// Logging in to LINE, whose access token the game server takes to link or move an account.
class LineLogin {
 public:
  struct LoginAnswer {
    bool succeeded = false;
    // The session's access token: a secret that goes to the game server and nowhere else;
    // never log or store it. Empty unless succeeded.
    std::string accessToken;
    // Why the login failed (the player's cancelling included); empty on success.
    std::string errorMessage;
  };
  struct LogoutAnswer {
    bool succeeded = false;
    std::string errorMessage;
  };
  using LoginCallback = std::function<void(const LoginAnswer& answer)>;
  using LogoutCallback = std::function<void(const LogoutAnswer& answer)>;

  // The scopes the app asks for.
  static const std::vector<std::string>& DefaultScopes();

  virtual ~LineLogin() = default;
  // Each call answers once, later, on the main thread; a call without a callback does nothing.
  virtual void Login(const std::vector<std::string>& scopes, LoginCallback onAnswer) = 0;
  virtual void Logout(LogoutCallback onAnswer) = 0;
};

// The desktop has no LINE app to log in with: a login fails, and a log-out succeeds, since no
// LINE session is kept on this computer (so an account linked on a phone can still be
// unlinked here).
class DesktopLineLogin : public LineLogin {
 public:
  static constexpr const char* kNotAvailable = "LINE login is not available on this computer";

  void Login(const std::vector<std::string>& scopes, LoginCallback onAnswer) override;
  void Logout(LogoutCallback onAnswer) override;

  // Without a running engine the answers wait until Poll().
  std::size_t Poll() { return answers_.Poll(); }

 private:
  AnswerQueue answers_;
};

}  // namespace dobon::platform

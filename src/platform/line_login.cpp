/*
 * Answers LINE login and logout requests on a computer by posting a fixed result to the answer
 * queue, so the callback runs when the queue is polled and not inside the call.
 */
#include "platform/line_login.h"

namespace dobon::platform {

const std::vector<std::string>& LineLogin::DefaultScopes() {
  static const std::vector<std::string> scopes = {"profile", "openid"};
  return scopes;
}

void DesktopLineLogin::Login(const std::vector<std::string>&, LoginCallback onAnswer) {
  // An empty callback must stop here: calling an empty std::function from the queue would throw.
  if (!onAnswer) return;
  answers_.Post([onAnswer = std::move(onAnswer)] {
    LoginAnswer answer;
    answer.errorMessage = kNotAvailable;
    onAnswer(answer);
  });
}

void DesktopLineLogin::Logout(LogoutCallback onAnswer) {
  if (!onAnswer) return;
  answers_.Post([onAnswer = std::move(onAnswer)] {
    LogoutAnswer answer;
    answer.succeeded = true;
    onAnswer(answer);
  });
}

}  // namespace dobon::platform

#include "platform/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

extern char** environ;

namespace dobon::platform {
namespace {

std::string LowerScheme(const std::string& url) {
  std::string scheme = url.substr(0, url.find(':'));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

// Control characters have no place in an address and could confuse the opener.
bool HasControlCharacter(const std::string& url) {
  return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace

bool DesktopBrowser::IsAllowedUrl(const std::string& url) {
  if (HasControlCharacter(url)) return false;
  if (LowerScheme(url) == "mailto") return url.size() > 7;
  return IsWebUrl(url);
}

bool DesktopBrowser::IsWebUrl(const std::string& url) {
  if (url.find(':') == std::string::npos || HasControlCharacter(url)) return false;
  const std::string scheme = LowerScheme(url);
  if (scheme != "http" && scheme != "https") return false;
  return url.compare(scheme.size(), 3, "://") == 0 && url.size() > scheme.size() + 3;
}

bool DesktopBrowser::OpenURL(const std::string& url) {
  if (!IsAllowedUrl(url)) return false;
  // The address is one argument of the opener; no shell ever reads it.
  std::string program = opener_;
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // Reap the opener off the main thread so no zombie is left and the frame never waits.
  reaper_.Post([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  });
  return true;
}

}  // namespace dobon::platform

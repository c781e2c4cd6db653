/*
 * Launches Xvfb as a child process, reads the display number it reports through a pipe and
 * publishes it in DISPLAY for windows opened afterwards. The child's pid lives in one
 * function-local static, so later calls return at once and its destructor ends the server. A
 * failed start leaves that static untouched, so another call tries again.
 */
#include "testing/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace dobon::testing {
namespace {

struct Server {
  pid_t pid = -1;
  std::string display;
  ~Server() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
};

Server& Running() {
  static Server server;
  return server;
}

}  // namespace

bool StartVirtualDisplay(std::string* error) {
  Server& server = Running();
  if (server.pid > 0) return true;
  int fds[2];
  if (pipe(fds) != 0) {
    if (error) *error = "pipe failed";
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    if (error) *error = "fork failed";
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    // The pipe's write end stays open across exec, so its number is still valid in Xvfb.
    const std::string fd = std::to_string(fds[1]);
    // -displayfd picks a free display and writes its number to the pipe once it listens.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    // Reached only if exec fails; _exit skips the exit handlers and static destructors copied from
    // the parent.
    _exit(127);
  }
  // With the parent's copy closed, a dead child gives end of file instead of a full timeout.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Xvfb is up within a second on an idle machine; a loaded one gets much longer.
  while (poll(&p, 1, 30000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (error) *error = "Xvfb did not start (is the xvfb package installed?)";
    return false;
  }
  server.pid = pid;
  // Reading "99\n" gives ":99".
  server.display = ":" + number;
  setenv("DISPLAY", server.display.c_str(), 1);
  return true;
}

std::string ScreenshotPath(const std::string& name) {
  const char* dir = std::getenv("DOBON_SCREENSHOT_DIR");
  return std::string(dir && *dir ? dir : DOBON_BINARY_DIR "/screenshots") + "/" + name + ".png";
}

}  // namespace dobon::testing

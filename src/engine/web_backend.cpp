#include "engine/web_backend.h"

#include <algorithm>
#include <cctype>

namespace dobon::engine {
namespace {

// Main thread only, like every other use of a backend.
std::shared_ptr<WebBackend>& Installed() {
  static std::shared_ptr<WebBackend> backend;
  return backend;
}

}  // namespace

bool SameHeaderName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

void WebBackend::Install(std::shared_ptr<WebBackend> backend) {
  Installed() = std::move(backend);
}

std::shared_ptr<WebBackend> WebBackend::Current() {
  return Installed();
}

void WebBackend::PollCurrent() {
  // A copy keeps the backend alive should a sink install another one while it is polled.
  if (auto backend = Installed()) backend->Poll();
}

}  // namespace dobon::engine

#include "app/debug.h"

namespace dobon::app {
namespace {

Debug::Sink& TestSink() {
  static Debug::Sink sink;
  return sink;
}

}  // namespace

void Debug::Emit(Level level, std::string_view message) noexcept {
  // Logging is off (IsEnable() answers false): only a test sink ever sees a call.
  Sink& sink = TestSink();
  if (!sink) return;
  try {
    sink(level, message);
  } catch (...) {
    // A log call never fails its caller.
  }
}

void Debug::Log(std::string_view message) {
  Emit(Level::kLog, message);
}
void Debug::Log(std::string_view message, const void*) {
  Emit(Level::kLog, message);
}
void Debug::LogWarning(std::string_view message) {
  Emit(Level::kWarning, message);
}
void Debug::LogWarning(std::string_view message, const void*) {
  Emit(Level::kWarning, message);
}
void Debug::LogError(std::string_view message) {
  Emit(Level::kError, message);
}
void Debug::LogError(std::string_view message, const void*) {
  Emit(Level::kError, message);
}
void Debug::LogException(const std::exception& e) {
  Emit(Level::kException, e.what());
}
void Debug::Break() {}

void Debug::SetSinkForTesting(Sink sink) {
  TestSink() = std::move(sink);
}

}  // namespace dobon::app

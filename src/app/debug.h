#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace dobon::app {

// The app's log facade. Logging is switched off in this app: the facade reports itself
// disabled and every call does nothing, so no message (and no secret inside one) is ever
// written. Tests may install a sink to see what would have been logged.
class Debug {
 public:
  enum class Level { kLog, kWarning, kError, kException };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Log(std::string_view message);
  static void Log(std::string_view message, const void* context);
  static void LogWarning(std::string_view message);
  static void LogWarning(std::string_view message, const void* context);
  static void LogError(std::string_view message);
  static void LogError(std::string_view message, const void* context);
  static void LogException(const std::exception& e);
  static void Break();

  // Test support: receives every call while installed; pass an empty sink to remove it.
  static void SetSinkForTesting(Sink sink);

 private:
  static bool IsEnable() { return false; }
  static void Emit(Level level, std::string_view message) noexcept;
};

}  // namespace dobon::app

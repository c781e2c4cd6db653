#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/engine.h"

namespace dobon::engine {

// How a lower part reaches a part above it without including it: the lower part owns an
// interface deriving from Connection<Interface>, and the app's start-up installs the one
// implementation, which the start-up checks for before the first scene loads:
//   class ShellHooks : public engine::Connection<ShellHooks> { virtual void X() = 0; ... };
//   ShellHooks::Install(std::make_shared<AppShellHooks>());          // start-up
//   ShellHooks::With("the match connection", [](ShellHooks& h) { h.X(); });  // caller
// Main thread only.
template <class Interface>
class Connection {
 public:
  virtual ~Connection() = default;

  static void Install(std::shared_ptr<Interface> implementation) {
    Slot() = std::move(implementation);
  }
  static Interface* Get() { return Slot().get(); }
  static bool Connected() { return Slot() != nullptr; }

  // Runs `call` on the installed implementation. Without one (a suite that builds a part
  // alone) the gap is reported to the engine and false returned.
  template <class Call>
  static bool With(std::string_view what, Call&& call) {
    Interface* implementation = Get();
    if (!implementation) {
      if (Engine* engine = Engine::Current())
        engine->ReportError("Not connected: " + std::string(what));
      return false;
    }
    std::forward<Call>(call)(*implementation);
    return true;
  }

 private:
  static std::shared_ptr<Interface>& Slot() {
    static std::shared_ptr<Interface> slot;
    return slot;
  }
};

}  // namespace dobon::engine

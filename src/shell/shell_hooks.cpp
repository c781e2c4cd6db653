/*
 * Reports a part that is absent, by name, to the current engine, and does nothing when there is no
 * engine.
 */
#include "shell/shell_hooks.h"

#include <string>

#include "engine/engine.h"

namespace dobon::shell {

ShellHooks& ShellHooks::Get() {
  static ShellHooks hooks;
  return hooks;
}

void ShellHooks::ReportMissing(std::string_view name) {
  if (engine::Engine* engine = engine::Engine::Current())
    engine->ReportError("Not available yet: " + std::string(name));
}

}  // namespace dobon::shell

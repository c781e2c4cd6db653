#pragma once

#include <string>

namespace dobon::engine {
class Engine;
}

namespace dobon::app_main {

// Registers the templates and every scene of the app with the engine, by name, and installs
// the scene flow and the error-dialog presenter. The splash moves on to `sceneAfterSplash`
// (the menu when empty).
void RegisterScenes(engine::Engine& engine, std::string sceneAfterSplash = {});

}  // namespace dobon::app_main

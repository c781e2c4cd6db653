#pragma once

namespace dobon::engine {
class Engine;
}

namespace dobon::app_main {

// Registers the templates and every scene of the app with the engine, by name, and installs
// the scene flow and the error-dialog presenter.
void RegisterScenes(engine::Engine& engine);

}  // namespace dobon::app_main

#pragma once

namespace dobon::engine {
class Engine;
}

namespace dobon::app_main {

// Registers every scene of the app with the engine, by name.
void RegisterScenes(engine::Engine& engine);

}  // namespace dobon::app_main

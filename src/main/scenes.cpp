#include "scenes.h"

#include "engine/engine.h"

namespace dobon::app_main {

void RegisterScenes(engine::Engine& engine) {
  // The first scene; it shows the logos and moves on to the menu once that scene exists.
  engine.Scenes().Register("splash", [](engine::Engine&) {});
}

}  // namespace dobon::app_main

/*
 * Ties a window and a sound output to one engine for the lifetime of a single object. Open
 * installs the hooks once the window exists, and from then on the engine's present hook drives
 * both outputs. The destructor clears the hooks before the members go.
 */
#include "presentation.h"

#include <cstdlib>
#include <utility>

#include "engine/engine.h"
#include "game_view/game_drawing.h"

namespace dobon::app_main {

bool Presentation::DisplayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

std::unique_ptr<Presentation> Presentation::Open(engine::Engine& engine,
                                                 const render::WindowOptions& options,
                                                 std::function<void()> onInput,
                                                 std::string* error) {
  std::unique_ptr<Presentation> p(new Presentation(engine));
  p->window_ = render::Window::Open(options, error);
  if (!p->window_) return nullptr;
  p->window_->Hooks() = game_view::GameDrawHooks();
  p->sound_ = render::SoundOutput::Open();
  p->window_->Attach(engine, std::move(onInput));
  p->attached_ = true;
  engine.SetPresentHook([w = p->window_.get(), s = p->sound_.get(), &engine] {
    w->Present(engine);
    s->Follow(engine);
  });
  return p;
}

Presentation::~Presentation() {
  if (!attached_) return;
  // The present hook holds raw pointers to the window and the sound, so it is cleared before those
  // members are destroyed.
  engine_.SetPresentHook({});
  engine_.SetInputHook({});
}

}  // namespace dobon::app_main

#pragma once

// What a person sees and hears of a run with a display: the window with the game's drawings
// and the sound output, attached to the app's engine. Headless runs (`--headless`, the tests)
// have none and run exactly as before.

#include <functional>
#include <memory>
#include <string>

#include "render/sound_output.h"
#include "render/window.h"

namespace dobon::engine {
class Engine;
}

namespace dobon::app_main {

class Presentation {
 public:
  // Opens the window and the sound and attaches both to the engine: its input phase reads the
  // window (then runs `onInput`), and each frame is drawn and heard after its phases. Null,
  // with the reason in `error`, when no window opens; the sound stays silent without a device.
  static std::unique_ptr<Presentation> Open(engine::Engine& engine,
                                            const render::WindowOptions& options,
                                            std::function<void()> onInput = {},
                                            std::string* error = nullptr);
  // Detaches from the engine.
  ~Presentation();

  render::Window& GetWindow() { return *window_; }
  render::SoundOutput& GetSound() { return *sound_; }

  // A display to open a window on: an X or Wayland desktop.
  static bool DisplayPresent();

 private:
  explicit Presentation(engine::Engine& engine) : engine_(engine) {}

  engine::Engine& engine_;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::SoundOutput> sound_;
  bool attached_ = false;
};

}  // namespace dobon::app_main

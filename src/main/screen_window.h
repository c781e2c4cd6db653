#pragma once

// For the window tests: the app's whole screen in a window drawn by the software renderer.

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/screen.h"
#include "presentation.h"

namespace dobon::app_main {

inline std::unique_ptr<Presentation> OpenScreenWindow(engine::Engine& engine, std::string* error) {
  render::WindowOptions options;
  options.width = engine::Screen::Width();
  options.height = engine::Screen::Height();
  options.software = true;
  return Presentation::Open(engine, options, {}, error);
}

}  // namespace dobon::app_main

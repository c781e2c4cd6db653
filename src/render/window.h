#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/web_image.h"
#include "render/fonts.h"
#include "render/frame_drawer.h"
#include "render/sdl_painter.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace dobon::engine {
class Engine;
}

namespace dobon::render {

struct WindowOptions {
  std::string title = "Dobon";
  // The window's size on the desktop; 0: the app's screen (engine::Screen), made smaller to
  // fit the desktop. The screen is always drawn whole into the window, scaled.
  int width = 0;
  int height = 0;
  // Draws in software, so that a test reads back exactly what was drawn.
  bool software = false;
};

// The app's window: draws the engine's frame (see DrawFrame) scaled into the window, and turns
// what the player does into the engine's input: mouse and fingers into pointer events
// (the mouse and the first finger are pointer 0), typed and composed text, backspace and
// return into text input while an input field is selected, the window's close into
// Engine::Quit, and focus into the focus handler. Main thread only; one at a time.
class Window {
 public:
  // Null, with the reason in `error`, when there is no display or no font.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  DrawHooks& Hooks() { return hooks_; }
  // Told false when the window loses the keyboard focus and true when it has it again.
  void SetFocusHandler(std::function<void(bool)> handler) { on_focus_ = std::move(handler); }

  // Makes the engine read this window's events in its input phase (then runs `also`) and
  // present each frame here.
  void Attach(engine::Engine& engine, std::function<void()> also = {});

  // Hands the window's pending events to the engine (see above).
  void PumpEvents(engine::Engine& engine);
  // Draws the frame without showing it yet; Show() shows what was drawn.
  void Draw(engine::Engine& engine);
  void Show();
  // Draws and shows the frame, unless it would paint exactly what the window shows already
  // (an idle screen): then the window is left as it is. A change of the window's size or an
  // uncovered window is drawn again in any case.
  void Present(engine::Engine& engine);
  // Frames drawn and frames left as they were, since the window opened.
  std::uint64_t FramesDrawn() const { return frames_drawn_; }
  std::uint64_t FramesKept() const { return frames_kept_; }
  // What Draw drew, at the window's size in pixels (before Show).
  engine::WebImage ReadPixels() const;

  SDL_Window* Handle() const { return window_; }
  SdlPainter& GetPainter() { return *painter_; }

 private:
  Window() = default;
  void Dispatch(engine::Engine& engine, const SDL_Event& event);
  void UpdateTextInput(engine::Engine& engine);
  int PointerFor(long long finger);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<SdlPainter> painter_;
  DrawHooks hooks_;
  std::function<void(bool)> on_focus_;
  bool mouse_held_ = false;
  std::map<long long, int> fingers_;
  bool text_input_ = false;
  // What the last drawn frame painted, as a digest of every painter call; none before the
  // first and after anything that needs the whole window drawn again.
  std::optional<std::uint64_t> shown_digest_;
  std::uint64_t frames_drawn_ = 0;
  std::uint64_t frames_kept_ = 0;
};

// Writes an RGBA picture as a PNG file; false when it cannot.
bool SavePng(const engine::WebImage& image, const std::filesystem::path& path);

}  // namespace dobon::render

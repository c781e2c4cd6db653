/*
 * Opens an SDL window with a renderer, feeds its input to the engine and paints the engine's
 * frames into it. Attach ties it to the engine: the input hook runs PumpEvents, which queues SDL
 * events as pointer, scroll and text events, and the present hook runs Present. Present first
 * sends the frame through a DigestPainter and goes on to Draw and Show only if the digest differs
 * from the one on show. Mouse and fingers share one set of pointer ids, and text_input_ records
 * whether SDL's text input is on.
 */
#include "render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/pointer_handlers.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "render/sdl_system_calls.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb_image_write.h>

namespace dobon::render {
namespace {

// The engine's screen has its origin at the lower-left corner; SDL's at the upper-left.
engine::Vec2 ToScreen(float x, float y) {
  // Mouse callers add half a pixel, so a position is the middle of its pixel: on a screen 720
  // high, row 0 becomes 719.5 and row 719 becomes 0.5, both within the screen.
  return {x, static_cast<float>(engine::Screen::Height()) - y};
}

// True only for a live, active object with an enabled component that handles text; null, as when
// nothing is selected, gives false.
bool TakesText(engine::GameObject* object) {
  if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) return false;
  for (engine::Component* c : object->GetComponents<engine::Component>()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<engine::TextInputHandler*>(c)) return true;
  }
  return false;
}

// Paints nothing: folds every call and its arguments into a digest, so that two frames that
// would paint the same are told apart from two that would not without drawing either.
class DigestPainter final : public Painter {
 public:
  // The size goes in first, so equal calls on a screen of another size give another digest.
  explicit DigestPainter(engine::Vec2 size) : size_(size) { Add(size.x), Add(size.y); }
  std::uint64_t Digest() const { return hash_; }

  engine::Vec2 Size() const override { return size_; }
  void SetClip(const std::optional<engine::Rect>& clip) override {
    // Each kind of call starts with a number of its own, which keeps calls with like arguments
    // apart. Taking the clip away adds the number alone.
    Word(1);
    if (clip) Add(*clip);
  }
  void FillQuad(const Quad& quad, engine::Color color) override {
    Word(2);
    Add(quad);
    Add(color);
  }
  void OutlineRect(engine::Rect rect, engine::Color color, float thickness) override {
    Word(3);
    Add(rect);
    Add(color);
    Add(thickness);
  }
  void DrawPicture(const engine::AssetPtr& sprite, const Quad& quad, engine::Rect uv,
                   engine::Color tint) override {
    Word(4);
    // An asset never changes once made; its name and picture tell it from a later one that
    // took the same memory.
    Word(reinterpret_cast<std::uintptr_t>(sprite.get()));
    if (sprite) {
      Add(sprite->Name());
      if (const engine::WebImage* picture = sprite->Picture()) {
        Word(reinterpret_cast<std::uintptr_t>(picture->rgba.data()));
        // Width in the upper half, height in the lower: 64 by 32 gives 0x4000000020. The unsigned
        // cast keeps a height from spilling its sign into the width.
        Word(static_cast<std::uint64_t>(picture->width) << 32 |
             static_cast<std::uint32_t>(picture->height));
      }
    }
    Add(quad);
    Add(uv);
    Add(tint);
  }
  void DrawText(std::string_view text, engine::Rect box, const TextStyle& style) override {
    Word(5);
    Add(text);
    Add(box);
    // Whatever in the style changes the look of a text has to be added here, or a change of it
    // alone would leave the old picture on the window.
    Add(style.pixelSize);
    Add(style.unitScale);
    Add(style.color);
    Word(static_cast<std::uint64_t>(style.alignment));
    Word(static_cast<std::uint64_t>(style.richText) << 1 | static_cast<std::uint64_t>(style.wrap));
  }

 private:
  void Word(std::uint64_t value) {
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; ++i) hash_ = (hash_ ^ ((value >> (8 * i)) & 0xff)) * 0x100000001b3ULL;
  }
  void Add(float value) {
    std::uint32_t bits = 0;
    // Takes the bit pattern, not the value: 0.0 and -0.0 differ here, which costs at most one
    // needless redraw.
    std::memcpy(&bits, &value, sizeof bits);
    Word(static_cast<std::uint64_t>(bits));
  }
  void Add(std::string_view text) {
    // The length goes first, so the end of a text cannot be mistaken for the start of what follows
    // it.
    Word(static_cast<std::uint64_t>(text.size()));
    for (char c : text) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  }
  void Add(engine::Rect r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
  void Add(engine::Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(const Quad& quad) {
    for (const engine::Vec2& corner : quad) Add(corner.x), Add(corner.y);
  }

  engine::Vec2 size_;
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

// Returns null on failure. The steps build on each other: video, fonts, window, renderer, painter.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<Window> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // Fingers come as touch events of their own; no mouse events are made up from them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  {
    SdlSystemCalls system;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL: ") + SDL_GetError());
  }
  // Made only once video has started, because its destructor quits that subsystem. From here on an
  // early return cleans up through it.
  std::unique_ptr<Window> w(new Window());
  w->fonts_ = Fonts::Open(error);
  if (!w->fonts_) return nullptr;

  int width = options.width, height = options.height;
  // Without a given size the window takes the screen's, shrunk to fit nine tenths of the usable
  // display and never enlarged. A screen of 1000 by 2000 on a usable area of 2000 by 1000 gives
  // fit = min(1, 1.8, 0.45), so a window of 450 by 900.
  if (width <= 0 || height <= 0) {
    width = engine::Screen::Width();
    height = engine::Screen::Height();
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      const double fit = std::min({1.0, 0.9 * usable.w / width, 0.9 * usable.h / height});
      width = std::max(1, static_cast<int>(width * fit));
      height = std::max(1, static_cast<int>(height * fit));
    }
  }
  SdlSystemCalls system;
  w->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return fail(std::string("SDL window: ") + SDL_GetError());
  if (!options.software) {
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  }
  // Reached when software was asked for and also when no accelerated renderer could be made; only
  // a failure here is reported.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) return fail(std::string("SDL renderer: ") + SDL_GetError());
  w->painter_ = std::make_unique<SdlPainter>(w->renderer_, *w->fonts_);
  // Text input is on by default in SDL; it follows the selected input field instead.
  SDL_StopTextInput();
  return w;
}

// Also runs for a window that Open gave up half-way, hence the null checks.
Window::~Window() {
  if (text_input_) SDL_StopTextInput();
  // The painter goes first: its textures belong to the renderer and it refers to the fonts.
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  fonts_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last user of SDL lets go of what it holds for the whole process (its D-Bus link).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// The hooks keep the addresses of this window and of the engine, so both must still exist whenever
// a hook runs. The extra function runs after the events are queued and can count on them.
void Window::Attach(engine::Engine& engine, std::function<void()> also) {
  engine.SetInputHook([this, &engine, also = std::move(also)] {
    PumpEvents(engine);
    if (also) also();
  });
  engine.SetPresentHook([this, &engine] { Present(engine); });
}

// Gives a finger the lowest free pointer id and keeps it until the finger lifts. With fingers on 0
// and 1, lifting the first frees 0 for the next one; while the mouse button is held, 0 is the
// mouse's and a first finger gets 1.
int Window::PointerFor(long long finger) {
  if (auto found = fingers_.find(finger); found != fingers_.end()) return found->second;
  int id = 0;
  auto taken = [&](int candidate) {
    if (candidate == 0 && mouse_held_) return true;
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == candidate; });
  };
  while (taken(id)) ++id;
  fingers_[finger] = id;
  return id;
}

// Turns one SDL event into engine calls. Mouse positions come in pixels from the top, finger
// positions as fractions of 0 to 1; both leave here as screen pixels from the lower-left corner.
void Window::Dispatch(engine::Engine& engine, const SDL_Event& e) {
  engine::EventSystem& events = engine.Events();
  const float sw = static_cast<float>(engine::Screen::Width());
  const float sh = static_cast<float>(engine::Screen::Height());
  switch (e.type) {
    case SDL_QUIT:
      engine.Quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine.Quit();
      // What the window showed may be gone or scaled: the next frame is drawn whole.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) {
        shown_digest_.reset();
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && on_focus_) on_focus_(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && on_focus_) on_focus_(true);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // mouse_held_ pairs each queued press with one release: a second press, or a release without
      // a press, is dropped.
      if (mouse_held_) break;
      mouse_held_ = true;
      events.QueuePointerDown(0, ToScreen(e.button.x + 0.5f, e.button.y + 0.5f));
      break;
    case SDL_MOUSEMOTION:
      // The engine hears of mouse moves only during a press; there is no hovering.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_held_) break;
      events.QueuePointerMove(0, ToScreen(e.motion.x + 0.5f, e.motion.y + 0.5f));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (!mouse_held_) break;
      mouse_held_ = false;
      events.QueuePointerUp(0, ToScreen(e.button.x + 0.5f, e.button.y + 0.5f));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // SDL reports opposite values when the system's scrolling is flipped; the sign turns them
      // back.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      events.QueueScroll(ToScreen(static_cast<float>(e.wheel.mouseX) + 0.5f,
                                  static_cast<float>(e.wheel.mouseY) + 0.5f),
                         {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      break;
    }
    case SDL_FINGERDOWN:
      // On a screen 720 high, a finger at y 0.25 lands at (1 - 0.25) * 720 = 540.
      events.QueuePointerDown(PointerFor(e.tfinger.fingerId),
                              {e.tfinger.x * sw, (1.0f - e.tfinger.y) * sh});
      break;
    case SDL_FINGERMOTION:
      // Checked first, because fingers_[...] would enter an unknown finger with pointer 0.
      if (fingers_.contains(e.tfinger.fingerId)) {
        events.QueuePointerMove(fingers_[e.tfinger.fingerId],
                                {e.tfinger.x * sw, (1.0f - e.tfinger.y) * sh});
      }
      break;
    case SDL_FINGERUP:
      if (auto found = fingers_.find(e.tfinger.fingerId); found != fingers_.end()) {
        // The release is queued before the entry goes, since the entry holds the id.
        events.QueuePointerUp(found->second, {e.tfinger.x * sw, (1.0f - e.tfinger.y) * sh});
        fingers_.erase(found);
      }
      break;
    case SDL_TEXTINPUT:
      // Text still in SDL's queue after the field was left is dropped.
      if (text_input_) events.QueueText(e.text.text);
      break;
    case SDL_KEYDOWN:
      if (!text_input_) break;
      // Typed characters come as text events; only these editing keys are taken from key presses.
      // Repeats of a held key count too, so holding Backspace goes on deleting.
      if (e.key.keysym.sym == SDLK_BACKSPACE) events.QueueBackspace();
      if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
        events.QueueSubmit();
      }
      break;
    default:
      break;
  }
}

// Compares the selection with text_input_ and calls SDL only when text input has to go on or off,
// so it is cheap to call several times a frame.
void Window::UpdateTextInput(engine::Engine& engine) {
  engine::GameObject* selected = engine.Events().Selected();
  const bool wanted = TakesText(selected);
  if (wanted && !text_input_) {
    // The input method's window opens next to the field.
    if (const auto* rect = selected->GetComponent<engine::RectTransform>()) {
      const engine::Rect r = rect->ScreenRect();
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      const float sx = static_cast<float>(ww) / static_cast<float>(engine::Screen::Width());
      const float sy = static_cast<float>(wh) / static_cast<float>(engine::Screen::Height());
      // From screen pixels counted upwards to window units counted downwards. With a screen 720
      // high in a window 360 high, a field at y 100 of height 40 has its top at (720 - 100 - 40) *
      // 0.5 = 290.
      SDL_Rect area{static_cast<int>(r.x * sx),
                    static_cast<int>((engine::Screen::Height() - r.y - r.height) * sy),
                    static_cast<int>(r.width * sx), static_cast<int>(r.height * sy)};
      SDL_SetTextInputRect(&area);
    }
    SDL_StartTextInput();
  } else if (!wanted && text_input_) {
    SDL_StopTextInput();
  }
  text_input_ = wanted;
}

void Window::PumpEvents(engine::Engine& engine) {
  // Comes before the events, so that Dispatch judges text and keys by the current selection.
  UpdateTextInput(engine);
  SDL_Event event;
  while (SDL_PollEvent(&event)) Dispatch(engine, event);
}

void Window::Draw(engine::Engine& engine) {
  // The frame may have selected an input field or left one.
  UpdateTextInput(engine);
  const int sw = engine::Screen::Width(), sh = engine::Screen::Height();
  int lw = 0, lh = 0;
  // SDL scales drawing to the logical size and maps mouse positions to it as well, which is why
  // Dispatch can take them as screen pixels.
  SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
  if (lw != sw || lh != sh) SDL_RenderSetLogicalSize(renderer_, sw, sh);
  painter_->BeginFrame({static_cast<float>(sw), static_cast<float>(sh)}, engine::Color::Black());
  DrawFrame(engine, *painter_, hooks_);
  painter_->EndFrame();
}

void Window::Show() {
  SdlSystemCalls system;
  SDL_RenderPresent(renderer_);
}

void Window::Present(engine::Engine& engine) {
  // An idle screen would be painted again sixty times a second, all in software under a
  // display without a graphics card: a frame that paints what is shown already is skipped.
  UpdateTextInput(engine);
  int ww = 0, wh = 0;
  // In pixels, not window units: on a high-density display the two differ, and the picture depends
  // on the pixels.
  SDL_GetWindowSizeInPixels(window_, &ww, &wh);
  DigestPainter digest(
      {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
  // A frame that changed goes through DrawFrame twice, here and in Draw. Both passes have to paint
  // the same, or the digest would not stand for what is shown.
  DrawFrame(engine, digest, hooks_);
  const std::uint64_t frame =
      digest.Digest() ^ (static_cast<std::uint64_t>(ww) << 32 | static_cast<std::uint32_t>(wh));
  // An empty shown_digest_ equals no digest, so the first frame and the one after a reset are
  // drawn.
  if (shown_digest_ == frame) {
    ++frames_kept_;
    return;
  }
  Draw(engine);
  Show();
  // Noted only after Show, when the frame really is on the window.
  shown_digest_ = frame;
  ++frames_drawn_;
}

// Reads what was drawn last and returns an empty image on failure. SDL does not keep the drawn
// picture once it is presented, so read between Draw and Show.
engine::WebImage Window::ReadPixels() const {
  // The screen's part of the window (its viewport, in the window's pixels).
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  engine::WebImage image;
  // The viewport is in logical units: 1280 by 720 at scale 1.5 is 1920 by 1080 pixels. Rounding,
  // not cutting off, absorbs the error of a float scale.
  image.width = static_cast<int>(std::lround(viewport.w * sx));
  image.height = static_cast<int>(std::lround(viewport.h * sy));
  if (image.width <= 0 || image.height <= 0) return {};
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  // RGBA32 names the order of the bytes, red first on every machine, which is the order SavePng
  // hands to the PNG writer.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                           image.width * 4) != 0) {
    return {};
  }
  return image;
}

// Expects rows without gaps, four bytes a pixel. An empty image, such as a failed ReadPixels
// gives, is refused.
bool SavePng(const engine::WebImage& image, const std::filesystem::path& path) {
  if (image.width <= 0 || image.height <= 0) return false;
  std::error_code ec;
  // An error here is not reported by itself; without the directory the write below fails and
  // returns false.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4) != 0;
}

}  // namespace dobon::render

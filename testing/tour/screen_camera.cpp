/*
 * Renders the engine's objects into a surface in memory and reports what a player could not read,
 * see or touch. Check runs Draw first, which refills the records of texts, missing sprites and
 * hook-drawn sprites; the checks after it compare those records with the live object tree, so the
 * tree must not change in between. CheckingPainter sits between the frame drawer and the SDL
 * painter and measures each text as it is drawn, while Draw looks at the same pixels again once
 * the frame is finished. Engine rectangles count y from the bottom and surface rows from the top,
 * so pixel reads flip y.
 */
#include "testing/tour/screen_camera.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/graphic.h"
#include "engine/image.h"
#include "engine/loaded_sprites.h"
#include "engine/pointer_handlers.h"
#include "engine/raw_image.h"
#include "engine/rect_mask_2d.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/selectable.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "game_view/game_drawing.h"
#include "ui/image_number.h"
#include "ui/sprite_number.h"

namespace dobon::testing {
namespace {

using engine::GameObject;
using engine::Rect;

// The limit is the same for large and small writing: 4.49 is reported, 4.5 passes.
constexpr double kLeastContrast = 4.5;

std::string PathOf(const GameObject& object) {
  // Names run from the root down, as in Canvas/Page/Button. Siblings may share a name and then
  // share a path, which also makes their findings share a key.
  std::string path = object.Name();
  for (const GameObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

double Linear(int c) {
  // Undoes the sRGB curve, because luminance must be summed over linear light. 0 gives 0, 255
  // gives 1, and the middle value 128 gives only about 0.216.
  const double s = c / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Luminance(const int c[3]) {
  // The weights add up to 1, so black gives 0 and white gives 1.
  return 0.2126 * Linear(c[0]) + 0.7152 * Linear(c[1]) + 0.0722 * Linear(c[2]);
}

// Rectangles that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to
// 30 give x 20 and width 0. Callers must test the size, as the position then means nothing.
Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Area(Rect r) {
  return r.width * r.height;
}

// The slack applies at each edge, so two equal rectangles contain each other even after rounding.
bool Contains(Rect outer, Rect inner, float slack = 1.0f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// Pairs a layout rectangle with the box that was handed to the painter, which may differ by
// rounding.
bool Near(Rect a, Rect b) {
  return std::fabs(a.x - b.x) < 1.0f && std::fabs(a.y - b.y) < 1.0f &&
         std::fabs(a.width - b.width) < 1.0f && std::fabs(a.height - b.height) < 1.0f;
}

// The start of a text for a report, cut between characters.
std::string Excerpt(const std::string& text) {
  // text[end] is the first byte left out. While it is a UTF-8 continuation byte the cut lies
  // inside a character and moves back: for three-byte characters, 40 becomes 39, which is 13 whole
  // characters.
  std::size_t end = std::min<std::size_t>(text.size(), 40);
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string Describe(Rect r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
  return text;
}

// A rectangle's bounds as the frame drawer sees it: its world corners.
Rect Bounds(const engine::RectTransform& rect) {
  const auto c = rect.GetWorldCorners();
  // A rotated or mirrored rectangle has its corners in another order, so the extremes are taken
  // over all of them. For a rotated one the result is the upright box around it, larger than the
  // shape itself.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Does not filter by state, which is why the callers test IsActiveAndEnabled themselves.
template <class T>
std::vector<T*> Everything(engine::Engine& engine) {
  std::vector<T*> all;
  for (GameObject* root : engine.RootObjects())
    for (T* c : root->GetComponentsInChildren<T>()) all.push_back(c);
  return all;
}

bool HasDigit(std::string_view text) {
  // The unsigned parameter matters: std::isdigit is undefined for negative values, which the bytes
  // of Japanese text can be where char is signed. Full-width digits are several bytes long and do
  // not count.
  return std::any_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Whether the object, or one of its ancestors up to three levels, is called `text`: a label
// that shows where it sits instead of what it says. A name written in capitals ("OK") is a
// word a player reads.
bool IsOwnName(const GameObject& object, std::string_view text) {
  if (std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::islower(c); }))
    return false;
  const GameObject* o = &object;
  // The count includes the object itself, so its parent and grandparent are the furthest names
  // compared.
  for (int i = 0; o && i < 3; ++i, o = o->Parent())
    if (o->Name() == text) return true;
  return false;
}

}  // namespace

std::string Finding::Key() const {
  // The detail is left out, so the same problem on the same object stays one finding even when its
  // measured numbers change.
  return screen + "\t" + object + "\t" + check;
}

double ContrastRatio(const int a[3], const int b[3]) {
  // The order of the colours does not matter. The result runs from 1 for equal luminance to 21 for
  // black on white, which is 1.05 / 0.05.
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Draws through the window's painter and measures each text against what lies under it: the
// pixels a text changes, read before and after it is drawn.
class ScreenCamera::CheckingPainter : public render::Painter {
 public:
  CheckingPainter(ScreenCamera& camera) : camera_(camera) {}

  engine::Vec2 Size() const override { return inner().Size(); }
  void SetClip(const std::optional<Rect>& clip) override {
    // Kept as well as passed on, because DrawText needs the clip to know which pixels can be seen.
    clip_ = clip;
    inner().SetClip(clip);
  }
  void FillQuad(const render::Quad& quad, engine::Color color) override {
    inner().FillQuad(quad, color);
  }
  void OutlineRect(Rect rect, engine::Color color, float thickness) override {
    inner().OutlineRect(rect, color, thickness);
  }
  void DrawPicture(const engine::AssetPtr& sprite, const render::Quad& quad, Rect uv,
                   engine::Color tint) override {
    inner().DrawPicture(sprite, quad, uv, tint);
  }
  void DrawText(std::string_view text, Rect box, const render::TextStyle& style) override {
    Rect area = Intersect(
        box, {0, 0, static_cast<float>(camera_.width_), static_cast<float>(camera_.height_)});
    if (clip_) area = Intersect(area, *clip_);
    // A line may run on past its box when it does not wrap.
    if (!style.wrap) area = box;
    // Starts at the highest possible ratio with no pixels, so a text that is never measured cannot
    // be reported for contrast.
    DrawnText drawn{std::string(text), box, 21.0, 0};
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int x1 = std::min(camera_.width_, static_cast<int>(std::ceil(area.x + area.width)));
    const int y1 = std::min(camera_.height_, static_cast<int>(std::ceil(area.y + area.height)));
    // Nothing of the text can be measured here. It is still drawn and recorded, so that CheckTexts
    // can pair it with its object and pass over it.
    if (x1 <= x0 || y1 <= y0 || style.color.a <= 0.0f) {
      inner().DrawText(text, box, style);
      camera_.texts_.push_back(std::move(drawn));
      return;
    }
    // Thin bands just outside the box: writing that reaches them runs out of its box (over
    // what lies beside it, or off the screen).
    Rect visible{0, 0, static_cast<float>(camera_.width_), static_cast<float>(camera_.height_)};
    if (clip_) visible = Intersect(visible, *clip_);
    // As deep as a line, so that the gap between two lines cannot hide the writing.
    const float deep = std::max(12.0f, style.pixelSize * 1.6f);
    // The bands start two pixels away from the box, which lets the soft edge of a glyph spill a
    // little. For a box from y 100 to 120 and a depth of 32, they cover 66 to 98 and 122 to 154.
    const Rect bands[] = {{box.x, box.y - 2.0f - deep, box.width, deep},
                          {box.x, box.y + box.height + 2.0f, box.width, deep},
                          {box.x - 2.0f - deep, box.y, deep, box.height},
                          {box.x + box.width + 2.0f, box.y, deep, box.height}};
    auto readBands = [&] {
      std::vector<std::uint8_t> out;
      for (const Rect& band : bands) {
        // The choice of bands depends only on the box and the clip, so the readings before and
        // after have the same length and can be compared as a whole.
        const Rect r = Intersect(band, visible);
        if (r.width < 1.0f || r.height < 1.0f) continue;
        const std::vector<std::uint8_t> part =
            Read(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                 static_cast<int>(r.y + r.height));
        out.insert(out.end(), part.begin(), part.end());
      }
      return out;
    };
    // SDL queues drawing commands. Without a flush before each reading, the surface would lack
    // what was drawn under the text or the text itself.
    SDL_RenderFlush(camera_.renderer_);
    const std::vector<std::uint8_t> before = Read(x0, y0, x1, y1);
    const std::vector<std::uint8_t> outsideBefore = readBands();
    inner().DrawText(text, box, style);
    SDL_RenderFlush(camera_.renderer_);
    const std::vector<std::uint8_t> after = Read(x0, y0, x1, y1);
    drawn.overflows = readBands() != outsideBefore;
    const float a = std::clamp(style.color.a, 0.0f, 1.0f);
    const float rgb[3] = {style.color.r, style.color.g, style.color.b};
    // The text's colour over the pixel at i, against that pixel.
    auto ratioAt = [&](std::size_t i) {
      int under[3], ink[3];
      for (int k = 0; k < 3; ++k) {
        under[k] = before[i + k];
        ink[k] = static_cast<int>(
            std::lround(a * std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f + (1.0f - a) * under[k]));
      }
      return ContrastRatio(ink, under);
    };
    std::vector<double> ratios;
    const int columns = x1 - x0;
    // Four bytes make a pixel, and alpha is not compared. With 10 columns, i = 92 is pixel 23,
    // which lies at x0 + 3, y0 + 2.
    for (std::size_t i = 0; i + 3 < before.size(); i += 4) {
      if (before[i] == after[i] && before[i + 1] == after[i + 1] && before[i + 2] == after[i + 2])
        continue;
      const int n = static_cast<int>(i / 4);
      drawn.spots.emplace_back(x0 + n % columns, y0 + n / columns);
      // The colour right after drawing is what Draw later compares with the finished frame to see
      // whether something covered this spot.
      drawn.ink.push_back(Pack(&after[i]));
      ratios.push_back(ratioAt(i));
    }
    // Writing in the colour of what lies under it changes nothing: measure it on the box.
    if (ratios.empty() &&
        std::any_of(text.begin(), text.end(), [](unsigned char c) { return !std::isspace(c); })) {
      // This gives the text a contrast but no spots, so Draw passes over it when it looks for
      // covered writing. A text of spaces alone is left out, as it has nothing to read.
      for (std::size_t i = 0; i + 3 < before.size(); i += 4) ratios.push_back(ratioAt(i));
    }
    drawn.pixels = static_cast<int>(ratios.size());
    drawn.x0 = x0, drawn.y0 = y0, drawn.x1 = x1, drawn.y1 = y1;
    if (!ratios.empty()) {
      // Three quarters of the writing must stand out; the rest may cross an edge under it.
      auto quarter = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 4);
      // Puts at `quarter` the ratio that a quarter of the pixels lie at or below. Of 400 ratios it
      // is the one at index 100, so up to 100 poor pixels do not pull the result down.
      std::nth_element(ratios.begin(), quarter, ratios.end());
      drawn.contrast = *quarter;
    }
    camera_.texts_.push_back(std::move(drawn));
  }

 private:
  render::SdlPainter& inner() const { return *camera_.painter_; }
  // The same red, green, blue layout as PixelAt, without alpha; the two must stay alike because
  // their values are compared.
  static std::uint32_t Pack(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
  // RGBA rows of the engine's rectangle [x0,x1) x [y0,y1), y from the bottom.
  std::vector<std::uint8_t> Read(int x0, int y0, int x1, int y1) const {
    std::vector<std::uint8_t> out;
    // The bounds are not checked here, so callers clip to the screen first. In a surface 100 high,
    // y 0 is row 99. Rows are found by the pitch, which may be larger than the width times four.
    out.reserve(static_cast<std::size_t>(x1 - x0) * (y1 - y0) * 4);
    const SDL_Surface* s = camera_.surface_;
    for (int y = y0; y < y1; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(s->pixels) +
                        static_cast<std::ptrdiff_t>(camera_.height_ - 1 - y) * s->pitch;
      out.insert(out.end(), row + x0 * 4, row + x1 * 4);
    }
    return out;
  }

  ScreenCamera& camera_;
  std::optional<Rect> clip_;
};

ScreenCamera::ScreenCamera(int width, int height) : width_(width), height_(height) {
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on every platform; the pixel
  // readers depend on that order.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    error_ = SDL_GetError();
    return;
  }
  // Each step needs the ones before it: the renderer draws into the surface, and the painter needs
  // the renderer and the fonts. The first failure leaves its reason in error_ and the rest unset.
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  fonts_ = render::Fonts::Open(&error_);
  if (!fonts_) return;
  painter_ = std::make_unique<render::SdlPainter>(renderer_, *fonts_);
  checking_ = std::make_unique<CheckingPainter>(*this);
  // The game's hooks are kept apart from the copy in use, because the replacement below calls the
  // game's own missingSprite; through hooks_ it would call itself. It also captures `this`, so the
  // camera must stay at one address.
  gameHooks_ = game_view::GameDrawHooks();
  hooks_ = gameHooks_;
  // What the game draws itself stands; what falls to the named box is missing.
  hooks_.missingSprite = [this](render::Painter& painter, std::string_view sprite,
                                const render::Quad& quad, engine::Color tint) {
    if (gameHooks_.missingSprite && gameHooks_.missingSprite(painter, sprite, quad, tint)) {
      // CheckNumbers counts these names as shown, although no loaded sprite has them.
      drawnByHook_.emplace(sprite);
      return true;
    }
    // The box is stored with the name so that CheckMissing can find the graphic that asked for the
    // sprite.
    missing_.push_back({std::string(sprite), render::BoundsOf(quad)});
    return false;
  };
}

ScreenCamera::~ScreenCamera() {
  // The order is the reverse of construction. Left to the member destructors, the painter and
  // fonts would go only after the renderer and surface they work with.
  checking_.reset();
  painter_.reset();
  fonts_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::uint32_t ScreenCamera::PixelAt(int x, int y) const {
  // Takes engine coordinates that must lie on the surface; the spots of a text do, since they come
  // from an area clipped to it.
  const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) +
                  static_cast<std::ptrdiff_t>(height_ - 1 - y) * surface_->pitch + x * 4;
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

void ScreenCamera::Draw(engine::Engine& engine) {
  // The records describe one frame only, and anything left from the last one would be matched
  // against objects that may be gone.
  texts_.clear();
  missing_.clear();
  drawnByHook_.clear();
  painter_->BeginFrame({static_cast<float>(width_), static_cast<float>(height_)},
                       engine::Color::Black());
  render::DrawFrame(engine, *checking_, hooks_);
  painter_->EndFrame();
  SDL_RenderFlush(renderer_);
  for (DrawnText& text : texts_) {
    // Without spots there is nothing to compare, and the division below would be by zero.
    if (text.spots.empty()) continue;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < text.spots.size(); ++i)
      changed += PixelAt(text.spots[i].first, text.spots[i].second) != text.ink[i];
    // Any change of colour counts, so a translucent veil covers a text as much as a solid panel.
    // If 120 of 200 spots changed, covered is 0.6 and the contrast is measured again on the
    // finished frame.
    text.covered = static_cast<double>(changed) / static_cast<double>(text.spots.size());
    if (text.covered > 0.5) text.finalContrast = FinalContrast(text);
  }
}

// The writing's middle colour against the middle colour of the rest of its area, as finished.
double ScreenCamera::FinalContrast(const DrawnText& text) const {
  auto luminance = [](std::uint32_t c) {
    const int rgb[3] = {static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF),
                        static_cast<int>(c & 0xFF)};
    return Luminance(rgb);
  };
  // A set, because the loop below asks for every pixel of the area whether it was written on.
  std::set<std::pair<int, int>> ink(text.spots.begin(), text.spots.end());
  std::vector<double> writing, rest;
  for (int y = text.y0; y < text.y1; ++y)
    for (int x = text.x0; x < text.x1; ++x)
      (ink.contains({x, y}) ? writing : rest).push_back(luminance(PixelAt(x, y)));
  // With nothing to compare, the lowest ratio is returned, which lies below the limit.
  if (writing.empty() || rest.empty()) return 1.0;
  // Reorders the vector it is given and takes the upper of the two middle values when the count is
  // even. A median keeps a few odd pixels, such as an icon's edge, from deciding the result.
  auto middle = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double a = middle(writing), b = middle(rest);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

engine::WebImage ScreenCamera::Pixels() const {
  engine::WebImage image{width_, height_, {}};
  // The image has its top row first, as the surface does, so y is not flipped here. Rows are
  // copied one by one to drop any padding at their ends.
  image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    std::copy(row, row + width_ * 4,
              image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * width_ * 4);
  }
  return image;
}

// An empty list also comes from a camera that is not ready, so it means a clean screen only after
// Ready() holds. An empty scope stands for the whole screen. The scope's pointers are kept until
// the next call but used only while checking.
std::vector<Finding> ScreenCamera::Check(engine::Engine& engine, const std::string& screen,
                                         const std::vector<std::string>& errors,
                                         std::vector<const GameObject*> scope) {
  std::vector<Finding> out;
  if (!Ready()) return out;
  scope_ = std::move(scope);
  Draw(engine);
  CheckTexts(engine, screen, out);
  CheckNumbers(engine, screen, out);
  CheckTouchTargets(engine, screen, out);
  CheckMissing(engine, screen, errors, out);
  // One finding per object and check.
  std::sort(out.begin(), out.end(),
            [](const Finding& a, const Finding& b) { return a.Key() < b.Key(); });
  // std::unique drops only neighbours, so the sort by the same key has to come first. Which detail
  // survives among equal keys is not fixed.
  out.erase(std::unique(out.begin(), out.end(),
                        [](const Finding& a, const Finding& b) { return a.Key() == b.Key(); }),
            out.end());
  return out;
}

bool ScreenCamera::InScope(const GameObject& object) const {
  if (scope_.empty()) return true;
  for (const GameObject* root : scope_)
    if (&object == root || object.IsChildOf(root)) return true;
  return false;
}

void ScreenCamera::CheckTexts(engine::Engine& engine, const std::string& screen,
                              std::vector<Finding>& out) {
  // Each drawn record goes to one object at most, so two equal texts in the same place each get
  // their own. What stays unmatched is left for the loop over controls below.
  std::vector<bool> matched(texts_.size(), false);
  for (engine::Text* text : Everything<engine::Text>(engine)) {
    if (!text->IsActiveAndEnabled() || text->GetText().empty() || !InScope(text->Owner())) continue;
    const engine::RectTransform* rect = text->GetRectTransform();
    if (!rect) continue;
    const Rect box = Bounds(*rect);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      const DrawnText& drawn = texts_[i];
      if (matched[i] || drawn.text != text->GetText() || !Near(drawn.box, box)) continue;
      matched[i] = true;
      if (drawn.pixels == 0) break;
      // Exactly one of the two measurements applies: the finished frame when more than half of the
      // writing was drawn over, otherwise the reading taken while drawing. A text under a panel is
      // thus judged by what remains of it.
      if (drawn.covered > 0.5 && drawn.finalContrast < kLeastContrast) {
        char detail[80];
        std::snprintf(detail, sizeof detail, "%.0f%% drawn over, then %.2f:1 for \"",
                      drawn.covered * 100.0, drawn.finalContrast);
        out.push_back(
            {screen, PathOf(text->Owner()), "contrast", detail + Excerpt(drawn.text) + "\""});
      } else if (drawn.covered <= 0.5 && drawn.contrast < kLeastContrast) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "%.2f:1 for \"", drawn.contrast);
        out.push_back(
            {screen, PathOf(text->Owner()), "contrast", detail + Excerpt(drawn.text) + "\""});
      }
      if (drawn.overflows)
        out.push_back(
            {screen, PathOf(text->Owner()), "overflow",
             "runs out of its box " + Describe(drawn.box) + ": \"" + Excerpt(drawn.text) + "\""});
      if (IsOwnName(text->Owner(), drawn.text))
        out.push_back({screen, PathOf(text->Owner()), "name", "shows \"" + drawn.text + "\""});
      break;
    }
  }
  // What the drawer wrote on a bare control is its object's name.
  for (engine::Selectable* control : Everything<engine::Selectable>(engine)) {
    if (!control->IsActiveAndEnabled() || !InScope(control->Owner())) continue;
    const engine::RectTransform* rect = control->Owner().GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const Rect box = Bounds(*rect);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      const DrawnText& drawn = texts_[i];
      // IsOwnName is asked in addition to the equality because it lets names without small letters
      // through: a control called OK that shows OK is not reported.
      if (matched[i] || drawn.pixels == 0 || !IsOwnName(control->Owner(), drawn.text) ||
          drawn.text != control->Owner().Name() || !Contains(box, drawn.box))
        continue;
      matched[i] = true;
      out.push_back({screen, PathOf(control->Owner()), "name", "shows \"" + drawn.text + "\""});
    }
  }
}

void ScreenCamera::CheckNumbers(engine::Engine& engine, const std::string& screen,
                                std::vector<Finding>& out) {
  // An empty name counts as shown because there is no picture that could be missing.
  auto shown = [this](std::string_view sprite) {
    return sprite.empty() || engine::LoadedSprites::Find(sprite) != nullptr ||
           drawnByHook_.contains(sprite);
  };
  // A number may instead write its digits as a text of its own.
  auto writesDigits = [](const GameObject& object) {
    for (const engine::Text* t : object.GetComponentsInChildren<engine::Text>())
      if (t->IsActiveAndEnabled() && HasDigit(t->GetText())) return true;
    return false;
  };
  // Generic over the glyph list, so both kinds of number share it. A number passes when at least
  // one glyph is drawn and no visible glyph lacks its sprite.
  auto check = [&](const engine::Component& number, bool visible, const auto& glyphs) {
    if (!visible || !number.IsActiveAndEnabled() || !InScope(number.Owner()) ||
        writesDigits(number.Owner()))
      return;
    int drawn = 0;
    std::string missing;
    for (const auto& weak : glyphs) {
      const auto* glyph = weak.Get();
      // Glyphs that are gone, switched off or transparent are neither drawn nor missing. If that
      // is true of all of them, the number is reported as having no glyph drawn.
      if (!glyph || !glyph->IsActiveAndEnabled() || glyph->GetColor().a <= 0.0f) continue;
      if (shown(glyph->Sprite()))
        ++drawn;
      else if (missing.empty())
        missing = glyph->Sprite();
    }
    if (!missing.empty() || drawn == 0)
      out.push_back({screen, PathOf(number.Owner()), "number",
                     missing.empty() ? "no glyph drawn" : "digit sprite \"" + missing + "\""});
  };
  for (ui::ImageNumber* number : Everything<ui::ImageNumber>(engine))
    check(*number, number->_visible && number->anime_alpha > 0.0f, number->objects);
  // No visibility flag is consulted for this kind, so only the component's own state decides.
  for (ui::SpriteNumber* number : Everything<ui::SpriteNumber>(engine))
    check(*number, true, number->objects);
}

namespace {

struct Target {
  GameObject* object;
  // The whole rectangle, unclipped; the offscreen check uses it, since scrolling can bring a
  // clipped part into view.
  Rect rect;
  // The part a touch can reach: the rectangle inside the masks that clip it.
  Rect touchable;
  // Set when a sample touch lands on the target. One that is covered at every sample point takes
  // no part in the overlap check.
  bool reached = false;
};

bool TakesTouches(const GameObject& object) {
  if (!object.ActiveInHierarchy() || !engine::CanvasGroup::AllowsRaycasts(object)) return false;
  bool handles = false;
  for (engine::Component* c : object.GetComponents<engine::Component>()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* s = dynamic_cast<engine::Selectable*>(c)) {
      // A disabled control rules out the whole object, even if another component on it handles
      // clicks.
      if (!s->IsInteractable()) return false;
      handles = true;
    } else if (dynamic_cast<engine::PointerClickHandler*>(c) ||
               dynamic_cast<engine::PointerDownHandler*>(c)) {
      handles = true;
    }
  }
  if (!handles) return false;
  // Only what a raycast can find takes a touch.
  for (const engine::Graphic* g : object.GetComponentsInChildren<engine::Graphic>())
    if (g->IsActiveAndEnabled() && g->RaycastTarget()) return true;
  return false;
}

// The clip is passed by value, so a mask narrows it for its own children and not for its siblings.
// The object itself is added before its mask applies. Nested masks intersect.
void Collect(GameObject& object, std::optional<Rect> clip, std::vector<Target>& out) {
  if (!object.ActiveInHierarchy()) return;
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (rect && TakesTouches(object)) {
    const Rect bounds = Bounds(*rect);
    out.push_back({&object, bounds, clip ? Intersect(bounds, *clip) : bounds});
  }
  // A mask clips raycasts below it as it clips drawing.
  if (const auto* mask = object.GetComponent<engine::RectMask2D>();
      rect && mask && mask->IsActiveAndEnabled())
    clip = clip ? Intersect(*clip, Bounds(*rect)) : Bounds(*rect);
  for (GameObject* child : object.Children()) Collect(*child, clip, out);
}

// The scroll view whose content holds the object, if any.
const engine::ScrollRect* ScrollingParent(const GameObject& object) {
  for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
    const auto* scroll = o->GetComponent<engine::ScrollRect>();
    // Being below a scroll view is not enough: a part beside its content, such as a scroll bar,
    // does not move with it, and the search goes on to an outer view.
    if (scroll && scroll->IsActiveAndEnabled() && scroll->Content() &&
        (&scroll->Content()->Owner() == &object || object.IsChildOf(&scroll->Content()->Owner())))
      return scroll;
  }
  return nullptr;
}

}  // namespace

void ScreenCamera::CheckTouchTargets(engine::Engine& engine, const std::string& screen,
                                     std::vector<Finding>& out) {
  std::vector<Target> targets;
  // Targets outside the scope are collected too, because they can lie over those inside it and
  // take their touches.
  for (GameObject* root : engine.RootObjects()) Collect(*root, std::nullopt, targets);
  const Rect screenRect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  const engine::EventSystem& events = engine.Events();
  // The target a touch at the point goes to: the nearest target above the topmost hit.
  auto receiver = [&](engine::Vec2 p) -> int {
    GameObject* hit = events.Raycast(p);
    // Climbs from the hit graphic, so a label on a button counts as the button. The result is an
    // index into targets, or -1 when nothing there takes the touch.
    for (GameObject* o = hit; o; o = o->Parent())
      for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].object == o) return static_cast<int>(i);
    return -1;
  };
  // Visits the centres of an n by n grid, which keeps the points off the edges: for n = 5 and a
  // width of 100 they lie at 10, 30, 50, 70 and 90.
  auto samples = [](Rect r, int n, const auto& visit) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        visit(engine::Vec2{r.x + r.width * (i + 0.5f) / n, r.y + r.height * (j + 0.5f) / n});
  };
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Rect on = Intersect(targets[i].touchable, screenRect);
    if (Area(on) <= 0.0f) continue;
    samples(on, 5, [&](engine::Vec2 p) {
      if (receiver(p) == static_cast<int>(i)) targets[i].reached = true;
    });
  }

  // Two targets that both show and overlap in part: a touch there may reach the wrong one.
  for (std::size_t a = 0; a < targets.size(); ++a) {
    for (std::size_t b = a + 1; b < targets.size(); ++b) {
      const Target &ta = targets[a], &tb = targets[b];
      // One of the pair in scope is enough. A target inside another's hierarchy is left out, as
      // the nearer one simply takes the touch.
      if (!ta.reached || !tb.reached || (!InScope(*ta.object) && !InScope(*tb.object)) ||
          ta.object->IsChildOf(tb.object) || tb.object->IsChildOf(ta.object))
        continue;
      const Rect both = Intersect(Intersect(ta.touchable, tb.touchable), screenRect);
      // Less than three pixels of overlap is treated as touching edges, and a target lying wholly
      // on another, such as a small button on a card, as placed there on purpose.
      if (both.width < 3.0f || both.height < 3.0f || Contains(ta.rect, tb.rect) ||
          Contains(tb.rect, ta.rect))
        continue;
      // Stays false when something else takes the touch at all 16 points, since then neither
      // target can be hit by mistake there.
      bool contested = false;
      samples(both, 4, [&](engine::Vec2 p) {
        const int r = receiver(p);
        contested = contested || r == static_cast<int>(a) || r == static_cast<int>(b);
      });
      if (contested)
        out.push_back({screen, PathOf(*ta.object), "overlap",
                       "with " + PathOf(*tb.object) + " over " + Describe(both)});
    }
  }

  // A target off the screen, unless a scroll view can bring it there.
  for (const Target& t : targets) {
    const float area = Area(t.rect);
    if (area <= 0.0f || !InScope(*t.object)) continue;
    const Rect on = Intersect(t.rect, screenRect);
    // A tenth may hang over the edge: a target of 100 by 50 needs 4500 of its 5000 square pixels
    // on the screen. The smaller of the two areas is used so that a backdrop larger than the
    // screen passes once it fills it.
    if (Area(on) >= 0.9f * std::min(area, Area(screenRect))) continue;
    if (const engine::ScrollRect* scroll = ScrollingParent(*t.object)) {
      const engine::RectTransform* view = scroll->Viewport();
      // A scroll view without a viewport clips to its own rectangle for this check.
      if (!view) view = scroll->Owner().GetComponent<engine::RectTransform>();
      const Rect viewRect = view ? Bounds(*view) : Rect{};
      const Rect content = Bounds(*scroll->Content());
      // Along a scrolling axis the content's extent counts, across it the view's.
      Rect reach = viewRect;
      if (scroll->Horizontal()) {
        // x must be set before the width, which is measured from it. With the view at 0 to 600 and
        // the content at -200 to 1000, the reach starts at -200 and is 1200 wide.
        reach.x = std::min(content.x, viewRect.x);
        reach.width = std::max(content.x + content.width, viewRect.x + viewRect.width) - reach.x;
      }
      if (scroll->Vertical()) {
        reach.y = std::min(content.y, viewRect.y);
        reach.height = std::max(content.y + content.height, viewRect.y + viewRect.height) - reach.y;
      }
      const Rect viewOn = Intersect(viewRect, screenRect);
      // Scrolling helps only if the view itself is on the screen, so it has to pass the same nine
      // tenths.
      if (Area(viewRect) > 0.0f && Area(viewOn) >= 0.9f * Area(viewRect) &&
          Contains(reach, t.rect, 2.0f))
        continue;
    }
    out.push_back({screen, PathOf(*t.object), "offscreen", "at " + Describe(t.rect)});
  }
}

void ScreenCamera::CheckMissing(engine::Engine& engine, const std::string& screen,
                                const std::vector<std::string>& errors, std::vector<Finding>& out) {
  for (const std::string& error : errors) {
    constexpr std::string_view kTemplate = "Unknown template: ";
    // A prefix test, as rfind may match only at position 0. Other errors are ignored here, and the
    // scope does not matter for these.
    if (error.rfind(kTemplate, 0) == 0)
      out.push_back({screen, "template " + error.substr(kTemplate.size()), "missing", error});
  }
  if (missing_.empty()) return;
  // Named by the first graphic that asked for the sprite there.
  std::map<std::string, std::string> where;
  auto note = [&](const engine::Component& c, const std::string& sprite, Rect box) {
    for (const MissingSprite& m : missing_)
      if (m.name == sprite && Near(m.box, box) && !where.contains(m.name))
        where[m.name] = PathOf(c.Owner());
  };
  // Images are searched before raw images and therefore win when both match. The box must agree as
  // well as the name, since a graphic with that sprite may not be the one that was drawn.
  for (engine::Image* image : Everything<engine::Image>(engine))
    if (image->IsActiveAndEnabled() && image->GetRectTransform() && InScope(image->Owner()))
      note(*image, image->Sprite(), Bounds(*image->GetRectTransform()));
  for (engine::RawImage* raw : Everything<engine::RawImage>(engine))
    if (raw->IsActiveAndEnabled() && raw->GetRectTransform() && InScope(raw->Owner()))
      note(*raw, raw->Texture(), Bounds(*raw->GetRectTransform()));
  for (const MissingSprite& m : missing_) {
    auto it = where.find(m.name);
    // Outside the scope (the page under a popup) the sprite is the page's.
    if (it == where.end() && !scope_.empty()) continue;
    // When the whole screen is checked and no graphic matches, the sprite's own name stands in for
    // the object's path.
    out.push_back({screen, it != where.end() ? it->second : "sprite " + m.name, "missing",
                   "sprite \"" + m.name + "\""});
  }
}

}  // namespace dobon::testing

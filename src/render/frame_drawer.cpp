#include "render/frame_drawer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/builtin_resources.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/loaded_sprites.h"
#include "engine/raw_image.h"
#include "engine/rect_mask_2d.h"
#include "engine/rect_transform.h"
#include "engine/selectable.h"
#include "engine/slider.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/toggle_group.h"

namespace dobon::render {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// Our sprites are drawn at 100 picture pixels to one world unit.
constexpr float kPixelsPerUnit = 100.0f;

// What an object hands down to its children. Collect takes it by value, so a canvas, group or mask
// changes it for its own subtree and not for its siblings.
struct Context {
  bool in_canvas = false;
  int sorting_order = 0;
  float alpha = 1.0f;
  // No value means unclipped, while a rectangle of zero size means that nothing is left to see;
  // the two must not be mixed up.
  std::optional<Rect> clip;
};

// Something to draw in a canvas: a graphic, a control's state over its images, or the
// dimming under a popup.
struct Item {
  // Null for a backdrop and for a control's state, so DrawItem has to handle those two before it
  // dereferences this.
  engine::Graphic* graphic;
  int sorting_order;
  // The object's place in the depth-first walk. Items of one object share the number, and the
  // order they were added in decides between them.
  int order;
  // The canvas groups' share alone; DrawItem multiplies in the alpha of the graphic's own colour.
  float alpha;
  std::optional<Rect> clip;
  engine::Selectable* control = nullptr;
  bool backdrop = false;
};

// The dark ink of stand-in panels, and the accent that marks what is chosen.
constexpr Color kInk{0.09f, 0.1f, 0.14f, 1.0f};
constexpr Color kControlInk{0.12f, 0.24f, 0.48f, 1.0f};
constexpr Color kAccent{1.0f, 0.82f, 0.25f, 1.0f};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// Controls whose state the renderer draws.
engine::Selectable* StatefulControl(GameObject& object) {
  for (engine::Selectable* s : object.GetComponents<engine::Selectable>()) {
    if (!s->IsActiveAndEnabled()) continue;
    if (dynamic_cast<engine::Toggle*>(s) || dynamic_cast<engine::Slider*>(s) ||
        dynamic_cast<engine::InputField*>(s)) {
      return s;
    }
  }
  return nullptr;
}

// With no clip so far the new rectangle is taken whole. Rectangles that miss each other get a size
// of zero, not a negative one: spans 0..10 and 20..30 give x0 = 20, x1 = 10 and a width of 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->width, b.x + b.width);
  const float y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// An object takes its number before its children, so they lie over it. `order` is shared by the
// whole walk and also counts objects outside canvases; only the comparison of numbers matters, not
// the gaps.
void Collect(GameObject& object, Context context, const DrawHooks& hooks, std::vector<Item>& items,
             int& order) {
  if (!object.ActiveInHierarchy()) return;
  for (engine::Canvas* canvas : object.GetComponents<engine::Canvas>()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    // The outermost canvas sets the order for all it holds. A nested one changes it only when it
    // overrides sorting; otherwise its items stay among the parent's and sort by hierarchy.
    if (!context.in_canvas || canvas->OverrideSorting()) {
      context.sorting_order = canvas->SortingOrder();
    }
    context.in_canvas = true;
  }
  for (engine::CanvasGroup* group : object.GetComponents<engine::CanvasGroup>()) {
    if (!group->IsActiveAndEnabled()) continue;
    // Groups multiply: 0.5 inside 0.5 leaves 0.25. A group that ignores its parents starts again
    // from its own alpha.
    context.alpha = group->Alpha() * (group->IgnoreParentGroups() ? 1.0f : context.alpha);
  }
  if (context.alpha <= 0.0f) return;
  if (auto* mask = object.GetComponent<engine::RectMask2D>(); mask && mask->IsActiveAndEnabled()) {
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
      // Done before the object's own items are added, so the mask cuts those as well as its
      // children's. Nested masks can only shrink the clip.
      context.clip = Intersect(context.clip, rect->ScreenRect());
    }
  }
  const int here = order++;
  if (context.in_canvas) {
    if (hooks.dimsBelow && hooks.dimsBelow(object)) {
      // Added first and without a clip: it covers what sorts below the popup over the whole
      // surface, and the popup's own graphics, under the same number, are painted over it.
      // Canvases of a higher sorting order come later and stay undimmed.
      items.push_back({nullptr, context.sorting_order, here, context.alpha, std::nullopt});
      items.back().backdrop = true;
    }
    for (engine::Graphic* g : object.GetComponents<engine::Graphic>()) {
      if (g->IsActiveAndEnabled()) {
        items.push_back({g, context.sorting_order, here, context.alpha, context.clip});
      }
    }
    // Added after the graphics so that the state ends up on top of the object's images. Children,
    // such as a label, still come over it.
    if (engine::Selectable* control = StatefulControl(object)) {
      items.push_back({nullptr, context.sorting_order, here, context.alpha, context.clip});
      items.back().control = control;
    }
  }
  for (GameObject* child : object.Children()) Collect(*child, context, hooks, items, order);
}

// The corners' x and y serve as screen pixels directly, with no camera in between; the depth is
// dropped.
Quad WorldQuad(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return {Vec2{corners[0].x, corners[0].y}, Vec2{corners[1].x, corners[1].y},
          Vec2{corners[2].x, corners[2].y}, Vec2{corners[3].x, corners[3].y}};
}

Color Faded(Color color, float alpha) {
  return color.WithAlpha(color.a * alpha);
}

// Pixels per unit of the rectangle's own space, for sizes given in it (a text's font size).
float UnitScale(const engine::RectTransform& rect, const Quad& quad) {
  // The left side's length on screen against the rectangle's own height: 50 units drawn 100 pixels
  // tall give 2, so a font size of 24 becomes 48 pixels. A flat rectangle has no such ratio; the
  // transform's scale stands in, or 1 when that is zero or not finite.
  const float height = rect.GetRect().height;
  if (height > 0.0f) {
    const Vec2 side = quad[1] - quad[0];
    const float scale = side.Length() / height;
    if (scale > 0.0f && std::isfinite(scale)) return scale;
  }
  const float lossy = std::fabs(rect.Owner().GetTransform().LossyScale().y);
  return lossy > 0.0f && std::isfinite(lossy) ? lossy : 1.0f;
}

// Declared ahead because DrawSprite keeps its captions clear of the very rectangle that
// DrawToggleState paints later.
Rect SwitchRect(Rect box);

// What an image or a sprite renderer shows: its picture, else the game's own drawing of the
// missing sprite, else a legible stand-in with its caption.
struct Look {
  const GameObject* owner = nullptr;
  const engine::Selectable* control = nullptr;
  bool gauge = false;
  // The graphic's own alpha, before its canvas groups fade it.
  float ownAlpha = 1.0f;
};

// A loaded picture comes first; the missingSprite hook is asked only for a name that finds
// nothing, and bareImage only for an image without a name. A hook that returns true ends the
// drawing, caption included.
void DrawSprite(Painter& painter, const DrawHooks& hooks, std::string_view name, const Quad& quad,
                Rect uv, Color tint, const Look& look) {
  if (tint.a <= 0.0f) return;
  const Rect box = BoundsOf(quad);
  bool ours = true;  // a picture of the app's own, or a stand-in: both take a caption
  bool shown = false;
  if (!name.empty()) {
    if (engine::AssetPtr sprite = engine::LoadedSprites::Find(name)) {
      painter.DrawPicture(sprite, quad, uv, tint);
      // Compares the found asset with the built-in one of that name. A picture from elsewhere
      // under the same name leaves `ours` false and so gets no caption.
      ours = engine::BuiltinResources::FindSprite(name) == sprite;
      shown = true;
    } else if (hooks.missingSprite && hooks.missingSprite(painter, name, quad, tint)) {
      return;
    }
  }
  if (!shown && name.empty() && look.owner && hooks.bareImage &&
      hooks.bareImage(painter, *look.owner, quad, tint)) {
    return;
  }
  // The search reaches into the children, so a button's label counts. Its presence is enough: a
  // text that holds only a space still keeps the caption away.
  const engine::Text* writing =
      look.owner ? look.owner->GetComponentInChildren<engine::Text>() : nullptr;
  if (!shown) {
    // Judged by the graphic's own alpha, not the faded one: a white panel in a group at 0.5 would
    // otherwise drop below the limit of 0.95 and turn into a plain fill in mid-fade.
    StandIn stand_in =
        StandInFor(tint.WithAlpha(look.ownAlpha), box, look.control != nullptr, look.gauge);
    // Dark writing of its own was meant for a light box: it keeps one.
    if (writing && Luminance(writing->GetColor()) <= 0.18f) stand_in = StandIn::kFill;
    DrawStandIn(painter, stand_in, quad, tint, !look.control || look.control->IsInteractable());
    if (stand_in == StandIn::kFill) return;
  }
  // Words only where nothing of the object's own is written on it.
  if (!ours || !look.owner || !hooks.caption || writing) return;
  const std::string words = hooks.caption(*look.owner, name);
  if (words.empty()) return;
  Rect room = box;
  // The limits of 40 and 30 pixels repeat those in DrawToggleState and DrawSliderState and have to
  // change together with them, or words and control overlap. The 6 pixels here and DrawCaption's
  // inset of 4 add up to the switch's largest end margin, 10.
  if (const auto* toggle = dynamic_cast<const engine::Toggle*>(look.control)) {
    // Clear of the switch at the right end.
    if (!toggle->Group() && box.width >= 40.0f) room.width -= SwitchRect(box).width + 6.0f;
  } else if (dynamic_cast<const engine::Slider*>(look.control) && box.height >= 30.0f) {
    // Above the track.
    room = {box.x, box.y + box.height * 0.5f, box.width, box.height * 0.5f};
  }
  DrawCaption(painter, words, room, tint.a);
}

// Where a toggle that is no tab shows its switch: at its right end.
Rect SwitchRect(Rect box) {
  // A toggle of 100 by 40 gets h = 18, w = 32.4 and an end margin of 5, so its switch runs from x
  // = 62.6 to 95.
  const float h = std::clamp(box.height * 0.45f, 10.0f, 26.0f);
  const float w = h * 1.8f;
  return {box.x + box.width - w - std::min(10.0f, box.width * 0.05f),
          box.y + (box.height - h) * 0.5f, w, h};
}

// A switch at the toggle's right end, or for a tab of a group, a marked or dimmed tab.
void DrawToggleState(Painter& painter, const engine::Toggle& toggle, Rect box, float alpha) {
  const bool on = toggle.IsOn();
  // Below 40 pixels there is no room for a switch, so a narrow toggle is shown as a tab even
  // outside a group.
  if (toggle.Group() || box.width < 40.0f) {
    if (on) {
      painter.OutlineRect(box, kAccent.WithAlpha(alpha), 3.0f);
      painter.FillQuad(QuadOf({box.x + 3, box.y + 3, box.width - 6, 4}), kAccent.WithAlpha(alpha));
    } else {
      painter.FillQuad(QuadOf(box), Color{0, 0, 0, 0.35f * alpha});
    }
    return;
  }
  const Rect track = SwitchRect(box);
  const float h = track.height;
  const Color fill = on ? Color{0.2f, 0.68f, 0.36f, alpha} : Color{0.32f, 0.33f, 0.37f, alpha};
  painter.FillQuad(QuadOf(track), fill);
  painter.OutlineRect(track, Color{1, 1, 1, alpha}, 1.0f);
  // The knob keeps 2 pixels clear of the track: in a track 18 high it is 14 square.
  const float knob = h - 4.0f;
  const float x = on ? track.x + track.width - knob - 2.0f : track.x + 2.0f;
  painter.FillQuad(QuadOf({x, track.y + 2.0f, knob, knob}), Color{1, 1, 1, alpha});
}

// A track along the slider with the part up to its value filled, and a knob at the value.
void DrawSliderState(Painter& painter, const engine::Slider& slider, Rect box, float alpha) {
  using Direction = engine::Slider::Direction;
  const Direction d = slider.GetDirection();
  const bool vertical = d == Direction::kBottomToTop || d == Direction::kTopToBottom;
  const bool reversed = d == Direction::kRightToLeft || d == Direction::kTopToBottom;
  const float t = std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
  const float length = vertical ? box.height : box.width;
  const float across = vertical ? box.width : box.height;
  // A tall enough horizontal slider keeps its upper half for its caption.
  const bool roomAbove = !vertical && box.height >= 30.0f;
  // As y stays put, this is the lower half; DrawSprite writes the caption in the upper one.
  // `across` still holds the full height, so the track's thickness follows that and the knob
  // follows the half.
  if (roomAbove) box.height *= 0.5f;
  const float thick = std::clamp(across * 0.2f, 4.0f, 10.0f);
  const float knob = std::clamp((roomAbove ? box.height : across) * 0.8f, 10.0f, 30.0f);
  // Half a knob is left free at both ends, so that the knob stays inside a long enough box at 0
  // and at 1. A slider of 100 by 20 at 0.2 has knob 16, start 8 and run 84, which puts the knob's
  // centre at 24.8.
  const float start = knob * 0.5f, run = std::max(0.0f, length - knob);
  const float at = start + run * (reversed ? 1.0f - t : t);
  auto along = [&](float from, float to, float width) {
    // Takes the two ends in either order. The reversed directions rely on it, as their fill runs
    // from the far end back to the knob.
    const float lo = std::min(from, to), hi = std::max(from, to);
    return vertical ? Rect{box.x + (box.width - width) * 0.5f, box.y + lo, width, hi - lo}
                    : Rect{box.x + lo, box.y + (box.height - width) * 0.5f, hi - lo, width};
  };
  painter.FillQuad(QuadOf(along(start, start + run, thick)), Color{0.25f, 0.26f, 0.3f, alpha});
  painter.FillQuad(QuadOf(along(reversed ? start + run : start, at, thick)),
                   kAccent.WithAlpha(alpha));
  const Rect k = along(at - knob * 0.5f, at + knob * 0.5f, knob);
  painter.FillQuad(QuadOf(k), Color{1, 1, 1, alpha});
  painter.OutlineRect(k, kInk.WithAlpha(alpha), 1.0f);
}

// The state is drawn in the upright bounding box, even of a turned rectangle. An input field shows
// one only while it has the focus.
void DrawControlState(Painter& painter, const Item& item) {
  engine::Selectable& control = *item.control;
  const auto* rect = control.Owner().GetComponent<engine::RectTransform>();
  if (!rect) return;
  const Rect box = BoundsOf(WorldQuad(*rect));
  if (box.width <= 0.0f || box.height <= 0.0f) return;
  if (auto* toggle = dynamic_cast<engine::Toggle*>(&control)) {
    DrawToggleState(painter, *toggle, box, item.alpha);
  } else if (auto* slider = dynamic_cast<engine::Slider*>(&control)) {
    DrawSliderState(painter, *slider, box, item.alpha);
  } else if (auto* field = dynamic_cast<engine::InputField*>(&control);
             field && field->IsFocused()) {
    painter.OutlineRect(box, kAccent.WithAlpha(item.alpha), 2.0f);
  }
}

void DrawItem(Painter& painter, const DrawHooks& hooks, const Item& item) {
  if (item.backdrop) {
    const Vec2 size = painter.Size();
    // Covers the whole surface, not just the popup's rectangle. At full alpha the page keeps 0.4
    // of its light, and the dimming fades along with the popup's groups.
    painter.FillQuad(QuadOf({0, 0, size.x, size.y}), Color{0, 0, 0, 0.6f * item.alpha});
    return;
  }
  if (item.control) {
    DrawControlState(painter, item);
    return;
  }
  engine::Graphic& g = *item.graphic;
  const engine::RectTransform* rect = g.GetRectTransform();
  if (!rect) return;
  Quad quad = WorldQuad(*rect);
  const Color color = Faded(g.GetColor(), item.alpha);
  if (auto* image = dynamic_cast<engine::Image*>(&g)) {
    const float fill = image->FillAmount();
    if (fill <= 0.0f) return;
    Rect uv{0, 0, 1, 1};
    // Quad and uv are cut by the same share, so the picture is cropped, not squeezed: 0.25 of a
    // box 40 wide leaves 10 pixels showing u from 0 to 0.25. Moving the corners along the quad's
    // own sides keeps this right when it is turned.
    if (fill < 1.0f) {
      // A filling gauge grows from its left edge.
      quad[2] = quad[1] + (quad[2] - quad[1]) * fill;
      quad[3] = quad[0] + (quad[3] - quad[0]) * fill;
      uv.width = fill;
    }
    const Look look{&image->Owner(), image->Owner().GetComponent<engine::Selectable>(), fill < 1.0f,
                    g.GetColor().a};
    DrawSprite(painter, hooks, image->Sprite(), quad, uv, color, look);
  } else if (auto* raw = dynamic_cast<engine::RawImage*>(&g)) {
    const Look look{&raw->Owner(), raw->Owner().GetComponent<engine::Selectable>(), false,
                    g.GetColor().a};
    DrawSprite(painter, hooks, raw->Texture(), quad, raw->UvRect(), color, look);
  } else if (auto* text = dynamic_cast<engine::Text*>(&g)) {
    if (text->GetText().empty() || color.a <= 0.0f) return;
    const float scale = UnitScale(*rect, quad);
    TextStyle style;
    style.pixelSize = static_cast<float>(text->FontSize()) * scale;
    style.unitScale = scale;
    style.color = color;
    style.alignment = text->Alignment();
    style.richText = text->SupportRichText();
    painter.DrawText(text->GetText(), BoundsOf(quad), style);
  } else if (hooks.graphic) {
    // The alpha passed on is the groups' share only; the hook has to bring in the graphic's own
    // colour itself.
    hooks.graphic(painter, g, item.alpha);
  }
}

void DrawSpriteRenderers(engine::Engine& engine, Painter& painter, const DrawHooks& hooks) {
  engine::Camera* camera = MainCamera(engine);
  // Without a camera the sprite renderers are left out, while the canvases still draw, as they
  // need none.
  if (!camera) return;
  std::vector<engine::SpriteRenderer*> renderers;
  for (GameObject* root : engine.RootObjects()) {
    for (auto* r : root->GetComponentsInChildren<engine::SpriteRenderer>()) {
      if (r->IsActiveAndEnabled()) renderers.push_back(r);
    }
  }
  // Stable, so that renderers of equal sorting order keep the hierarchy order they were gathered
  // in.
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](auto* a, auto* b) { return a->SortingOrder() < b->SortingOrder(); });
  for (engine::SpriteRenderer* r : renderers) {
    engine::AssetPtr sprite = engine::LoadedSprites::Find(r->Sprite());
    // In world units, and one by one when no picture is loaded. A picture of 200 by 50 pixels
    // covers 2 by 0.5 units, centred on the object's origin.
    Vec2 size{1.0f, 1.0f};
    if (sprite && sprite->Picture()) {
      size = {static_cast<float>(sprite->Picture()->width) / kPixelsPerUnit,
              static_cast<float>(sprite->Picture()->height) / kPixelsPerUnit};
    }
    const Quad quad = ProjectQuad(*camera, r->Owner().GetTransform(),
                                  {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y});
    DrawSprite(painter, hooks, r->Sprite(), quad, {0, 0, 1, 1}, r->GetColor(),
               {&r->Owner(), nullptr, false, r->GetColor().a});
  }
}

}  // namespace

// Channels are clamped first, so values outside 0..1 cannot push the result out of range. The
// scale is not that of the channels: a grey of 0.5 comes to about 0.21.
float Luminance(Color c) {
  auto linear = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The limit of 0.18 follows from the contrast formula: white on it has (1 + 0.05) / (0.18 + 0.05),
// about 4.57. The box is in screen pixels, so one image may change its kind when it is drawn
// smaller.
StandIn StandInFor(Color color, Rect box, bool control, bool gauge) {
  // White writing keeps a contrast of 4.5 or more on a colour this dark.
  constexpr float kDarkEnough = 0.18f;
  if (gauge || color.a < 0.95f || Luminance(color) <= kDarkEnough ||
      std::min(box.width, box.height) < 12.0f) {
    return StandIn::kFill;
  }
  return control ? StandIn::kControl : StandIn::kPanel;
}

void DrawStandIn(Painter& painter, StandIn look, const Quad& quad, Color tint, bool enabled) {
  if (look == StandIn::kFill) {
    painter.FillQuad(quad, tint);
    return;
  }
  const Rect box = BoundsOf(quad);
  Color frame = tint;
  Color fill = look == StandIn::kControl ? Mix(kControlInk, tint, 0.15f) : Mix(kInk, tint, 0.16f);
  if (!enabled) {
    frame = Color{0.45f, 0.45f, 0.48f, tint.a};
    fill = Color{0.16f, 0.16f, 0.18f, tint.a};
  }
  // The frame along the quad's own sides (it may be turned), apart from the fill so that a
  // faded panel blends once.
  const float t = std::clamp(std::min(box.width, box.height) * 0.06f, 1.0f, 3.0f);
  // Each corner moves t pixels along both sides that meet in it. A box of 100 by 50 has t = 3, so
  // its corner (0, 0) goes to (3, 3).
  Quad inner;
  for (int i = 0; i < 4; ++i) {
    auto toward = [&](int j) {
      const Vec2 d = quad[j] - quad[i];
      const float length = d.Length();
      // A side of no length has no direction; the zero step avoids dividing by it.
      return length > 0.0f ? d * (t / length) : Vec2{};
    };
    inner[i] = quad[i] + toward((i + 1) % 4) + toward((i + 3) % 4);
  }
  painter.FillQuad(inner, fill);
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    painter.FillQuad({quad[i], quad[j], inner[j], inner[i]}, frame);
  }
  if (look == StandIn::kControl && enabled && box.height >= 24.0f) {
    // A lighter line under the top edge: a control stands out from the panels.
    const Rect in = BoundsOf(inner);
    painter.FillQuad(QuadOf({in.x, in.y + in.height - 2.0f, in.width, 2.0f}),
                     Mix(fill, Color::White(), 0.35f));
  }
}

void DrawCaption(Painter& painter, std::string_view words, Rect box, float alpha) {
  if (box.height < 10.0f || box.width < 16.0f || alpha <= 0.0f) return;
  // Wide characters take about a square each, narrow ones a little over half of one: the
  // words are made small enough to stand on one line.
  float ems = 0.0f;
  // Steps from character to character by the UTF-8 lead byte. One of several bytes counts as a
  // full square, so 引く makes 2 and OK makes 1.2.
  for (std::size_t i = 0; i < words.size();) {
    const auto c = static_cast<unsigned char>(words[i]);
    const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    ems += n > 1 ? 1.0f : 0.6f;
    i += n;
  }
  const Rect inner{box.x + 4, box.y + 2, box.width - 8, box.height - 4};
  float size = std::clamp(box.height * 0.4f, 10.0f, 24.0f);
  // For 引く in a box of 100 by 50 the height allows 20 and the width 92 / 2 = 46, so it is written
  // at 20.
  if (ems > 0.0f) size = std::min(size, inner.width / ems);
  TextStyle style;
  // The floor of 8 wins over the fit: 20 wide characters in 92 pixels would need 4.6, so at 8 they
  // come out wider than the box.
  style.pixelSize = std::max(size, 8.0f);
  style.color = Color{1, 1, 1, alpha};
  style.alignment = engine::TextAnchor::kMiddleCenter;
  style.richText = false;
  style.wrap = false;
  painter.DrawText(words, inner, style);
}

engine::Camera* MainCamera(engine::Engine& engine) {
  for (GameObject* root : engine.RootObjects()) {
    for (auto* camera : root->GetComponentsInChildren<engine::Camera>()) {
      if (camera->IsActiveAndEnabled()) return camera;
    }
  }
  return nullptr;
}

Quad ProjectQuad(const engine::Camera& camera, const engine::Transform& transform, Rect local) {
  const engine::Vec3 corners[4] = {{local.x, local.y, 0},
                                   {local.x, local.y + local.height, 0},
                                   {local.x + local.width, local.y + local.height, 0},
                                   {local.x + local.width, local.y, 0}};
  Quad quad;
  for (int i = 0; i < 4; ++i) {
    const engine::Vec3 p = camera.WorldToScreenPoint(transform.TransformPoint(corners[i]));
    quad[i] = {p.x, p.y};
  }
  return quad;
}

void DrawFrame(engine::Engine& engine, Painter& painter, const DrawHooks& hooks) {
  DrawSpriteRenderers(engine, painter, hooks);
  if (hooks.world) hooks.world(painter, engine);

  std::vector<Item> items;
  int order = 0;
  // One counter runs through all the roots, so canvases of equal sorting order lie in the order of
  // their roots.
  for (GameObject* root : engine.RootObjects()) Collect(*root, {}, hooks, items, order);
  // It has to be stable: a backdrop, a graphic and a control's state of one object compare equal
  // and must keep the order Collect added them in.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.sorting_order != b.sorting_order) return a.sorting_order < b.sorting_order;
    return a.order < b.order;
  });
  std::optional<Rect> clip;
  // Brings the painter in line with `clip`, whatever the world hook left behind. From here on
  // `clip` mirrors the painter's state and SetClip is called only on a change, so a hook that sets
  // a clip while an item is drawn has to restore it.
  painter.SetClip(clip);
  for (const Item& item : items) {
    if (item.clip != clip) {
      clip = item.clip;
      painter.SetClip(clip);
    }
    DrawItem(painter, hooks, item);
  }
  // Keeps the last item's clip from cutting what is drawn after the frame.
  painter.SetClip(std::nullopt);
}

}  // namespace dobon::render

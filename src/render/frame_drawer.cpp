#include "render/frame_drawer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/image.h"
#include "engine/loaded_sprites.h"
#include "engine/raw_image.h"
#include "engine/rect_mask_2d.h"
#include "engine/rect_transform.h"
#include "engine/selectable.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"

namespace dobon::render {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// Our sprites are drawn at 100 picture pixels to one world unit.
constexpr float kPixelsPerUnit = 100.0f;

struct Context {
  bool in_canvas = false;
  int sorting_order = 0;
  float alpha = 1.0f;
  std::optional<Rect> clip;
};

struct Item {
  engine::Graphic* graphic;
  int sorting_order;
  int order;
  float alpha;
  std::optional<Rect> clip;
};

std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->width, b.x + b.width);
  const float y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Collect(GameObject& object, Context context, std::vector<Item>& items, int& order) {
  if (!object.ActiveInHierarchy()) return;
  for (engine::Canvas* canvas : object.GetComponents<engine::Canvas>()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    if (!context.in_canvas || canvas->OverrideSorting()) {
      context.sorting_order = canvas->SortingOrder();
    }
    context.in_canvas = true;
  }
  for (engine::CanvasGroup* group : object.GetComponents<engine::CanvasGroup>()) {
    if (!group->IsActiveAndEnabled()) continue;
    context.alpha = group->Alpha() * (group->IgnoreParentGroups() ? 1.0f : context.alpha);
  }
  if (context.alpha <= 0.0f) return;
  if (auto* mask = object.GetComponent<engine::RectMask2D>(); mask && mask->IsActiveAndEnabled()) {
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
      context.clip = Intersect(context.clip, rect->ScreenRect());
    }
  }
  const int here = order++;
  if (context.in_canvas) {
    for (engine::Graphic* g : object.GetComponents<engine::Graphic>()) {
      if (g->IsActiveAndEnabled()) {
        items.push_back({g, context.sorting_order, here, context.alpha, context.clip});
      }
    }
  }
  for (GameObject* child : object.Children()) Collect(*child, context, items, order);
}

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
  const float height = rect.GetRect().height;
  if (height > 0.0f) {
    const Vec2 side = quad[1] - quad[0];
    const float scale = side.Length() / height;
    if (scale > 0.0f && std::isfinite(scale)) return scale;
  }
  const float lossy = std::fabs(rect.Owner().GetTransform().LossyScale().y);
  return lossy > 0.0f && std::isfinite(lossy) ? lossy : 1.0f;
}

void DrawSprite(Painter& painter, const DrawHooks& hooks, std::string_view name, const Quad& quad,
                Rect uv, Color tint) {
  if (tint.a <= 0.0f) return;
  if (name.empty()) {
    painter.FillQuad(quad, tint);
    return;
  }
  if (engine::AssetPtr sprite = engine::LoadedSprites::Find(name)) {
    painter.DrawPicture(sprite, quad, uv, tint);
    return;
  }
  if (hooks.missingSprite && hooks.missingSprite(painter, name, quad, tint)) return;
  DrawPlaceholder(painter, name, quad, tint);
}

// A control drawn as a plain box with nothing written on it (a screen that names no sprite
// for its button) shows its object's name, so that a player can tell the buttons apart.
void LabelBareControl(Painter& painter, const engine::Image& image, const Quad& quad, Color color) {
  const GameObject& object = image.Owner();
  if (color.a <= 0.0f || !object.GetComponent<engine::Selectable>() ||
      object.GetComponentInChildren<engine::Text>()) {
    return;
  }
  const Rect box = BoundsOf(quad);
  if (box.height < 10.0f || box.width < 16.0f) return;
  TextStyle style;
  style.pixelSize = std::clamp(box.height * 0.3f, 9.0f, 16.0f);
  const float light = color.r * 0.3f + color.g * 0.59f + color.b * 0.11f;
  style.color = light > 0.5f ? Color{0.1f, 0.1f, 0.1f, color.a} : Color{1, 1, 1, color.a};
  style.alignment = engine::TextAnchor::kMiddleCenter;
  style.richText = false;
  painter.DrawText(object.Name(), {box.x + 2, box.y + 2, box.width - 4, box.height - 4}, style);
}

void DrawItem(Painter& painter, const DrawHooks& hooks, const Item& item) {
  engine::Graphic& g = *item.graphic;
  const engine::RectTransform* rect = g.GetRectTransform();
  if (!rect) return;
  Quad quad = WorldQuad(*rect);
  const Color color = Faded(g.GetColor(), item.alpha);
  if (auto* image = dynamic_cast<engine::Image*>(&g)) {
    const float fill = image->FillAmount();
    if (fill <= 0.0f) return;
    Rect uv{0, 0, 1, 1};
    if (fill < 1.0f) {
      // A filling gauge grows from its left edge.
      quad[2] = quad[1] + (quad[2] - quad[1]) * fill;
      quad[3] = quad[0] + (quad[3] - quad[0]) * fill;
      uv.width = fill;
    }
    DrawSprite(painter, hooks, image->Sprite(), quad, uv, color);
    if (image->Sprite().empty()) LabelBareControl(painter, *image, quad, color);
  } else if (auto* raw = dynamic_cast<engine::RawImage*>(&g)) {
    DrawSprite(painter, hooks, raw->Texture(), quad, raw->UvRect(), color);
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
    hooks.graphic(painter, g, item.alpha);
  }
}

void DrawSpriteRenderers(engine::Engine& engine, Painter& painter, const DrawHooks& hooks) {
  engine::Camera* camera = MainCamera(engine);
  if (!camera) return;
  std::vector<engine::SpriteRenderer*> renderers;
  for (GameObject* root : engine.RootObjects()) {
    for (auto* r : root->GetComponentsInChildren<engine::SpriteRenderer>()) {
      if (r->IsActiveAndEnabled()) renderers.push_back(r);
    }
  }
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](auto* a, auto* b) { return a->SortingOrder() < b->SortingOrder(); });
  for (engine::SpriteRenderer* r : renderers) {
    engine::AssetPtr sprite = engine::LoadedSprites::Find(r->Sprite());
    Vec2 size{1.0f, 1.0f};
    if (sprite && sprite->Picture()) {
      size = {static_cast<float>(sprite->Picture()->width) / kPixelsPerUnit,
              static_cast<float>(sprite->Picture()->height) / kPixelsPerUnit};
    }
    const Quad quad = ProjectQuad(*camera, r->Owner().GetTransform(),
                                  {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y});
    DrawSprite(painter, hooks, r->Sprite(), quad, {0, 0, 1, 1}, r->GetColor());
  }
}

// A colour of the name's own, light enough for black writing on it.
Color NameColor(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = 1, g = x;
      break;
    case 1:
      r = x, g = 1;
      break;
    case 2:
      g = 1, b = x;
      break;
    case 3:
      g = x, b = 1;
      break;
    case 4:
      r = x, b = 1;
      break;
    default:
      r = 1, b = x;
      break;
  }
  // Pastel: halfway to white.
  return {0.5f + r * 0.4f, 0.5f + g * 0.4f, 0.5f + b * 0.4f, 1.0f};
}

}  // namespace

void DrawPlaceholder(Painter& painter, std::string_view name, const Quad& quad, Color tint) {
  const Color base = NameColor(name);
  const Color fill{base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a};
  painter.FillQuad(quad, fill);
  const Rect box = BoundsOf(quad);
  painter.OutlineRect(box, Color{fill.r * 0.5f, fill.g * 0.5f, fill.b * 0.5f, tint.a});
  if (box.height < 10.0f || box.width < 16.0f) return;
  TextStyle style;
  style.pixelSize = std::clamp(box.height * 0.3f, 9.0f, 14.0f);
  style.color = Color{0.1f, 0.1f, 0.1f, tint.a};
  style.alignment = engine::TextAnchor::kMiddleCenter;
  style.richText = false;
  painter.DrawText(name, {box.x + 2, box.y + 2, box.width - 4, box.height - 4}, style);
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
  for (GameObject* root : engine.RootObjects()) Collect(*root, {}, items, order);
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.sorting_order != b.sorting_order) return a.sorting_order < b.sorting_order;
    return a.order < b.order;
  });
  std::optional<Rect> clip;
  painter.SetClip(clip);
  for (const Item& item : items) {
    if (item.clip != clip) {
      clip = item.clip;
      painter.SetClip(clip);
    }
    DrawItem(painter, hooks, item);
  }
  painter.SetClip(std::nullopt);
}

}  // namespace dobon::render

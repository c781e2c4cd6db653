/*
 * Supplies the game's own drawing to the renderer as a set of hooks, collected by GameDrawHooks.
 * One hook projects the match's cards through the main camera and paints them from back to front;
 * others draw numbers, sprites that have no picture and images that have no sprite. The hooks for
 * single objects return true when the object is dealt with, even if nothing was painted, and false
 * when it is not theirs. They keep no state between calls, working from the scene, the loaded
 * sprites and the master data each time.
 */
#include "game_view/game_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "app/master_data.h"
#include "content/ingame_assets.h"
#include "engine/builtin_resources.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/loaded_sprites.h"
#include "engine/mesh.h"
#include "game_view/captions.h"
#include "game_view/card_face.h"
#include "match_scene/trump_card.h"
#include "ui/abstract_popup.h"
#include "ui/graphic_number.h"
#include "ui/menu_popup.h"

namespace dobon::game_view {
namespace {

using engine::Color;
using match_scene::TrumpCard;

// The result multiplies the card's colours: DARK and FIELD_DARK dim it but keep it opaque,
// SEMITRANS keeps the colours at half opacity, and DISABLE does some of both.
Color LookTint(TrumpCard::COLOR_TYPE look) {
  switch (look) {
    case TrumpCard::COLOR_TYPE::DARK:
      return {0.55f, 0.55f, 0.55f, 1};
    case TrumpCard::COLOR_TYPE::FIELD_DARK:
      return {0.7f, 0.7f, 0.7f, 1};
    case TrumpCard::COLOR_TYPE::SEMITRANS:
      return {1, 1, 1, 0.5f};
    case TrumpCard::COLOR_TYPE::DISABLE:
      return {0.5f, 0.5f, 0.5f, 0.8f};
    default:
      return Color::White();
  }
}

// The card's face in its own plane: the bounds of the mesh's first quad.
engine::Rect CardRect(const engine::GameObject& object) {
  const auto* filter = object.GetComponent<engine::MeshFilter>();
  const engine::Mesh* mesh = filter ? filter->CurrentMesh() : nullptr;
  // Without a mesh filter, a mesh or four vertices, a card still gets a 0.25 by 0.375 rectangle
  // centred on its origin, so it can be drawn anyway.
  if (!mesh || mesh->vertices.size() < 4) return {-0.125f, -0.1875f, 0.25f, 0.375f};
  float x0 = mesh->vertices[0].x, x1 = x0, y0 = mesh->vertices[0].y, y1 = y0;
  for (std::size_t i = 1; i < 4; ++i) {
    x0 = std::min(x0, mesh->vertices[i].x);
    x1 = std::max(x1, mesh->vertices[i].x);
    y0 = std::min(y0, mesh->vertices[i].y);
    y1 = std::max(y1, mesh->vertices[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// "icon_00010001": the icon id, or -1.
int IconId(std::string_view sprite) {
  constexpr std::string_view kPrefix = "icon_";
  // The length must be exactly the prefix plus eight characters, so names such as "icon_coin" are
  // turned away before any parsing.
  if (sprite.size() != kPrefix.size() + 8 || sprite.substr(0, kPrefix.size()) != kPrefix) {
    return -1;
  }
  const std::string_view digits = sprite.substr(kPrefix.size());
  int id = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // from_chars stops at the first character that is no digit without calling it an error, so the
  // end pointer is checked too: "icon_0001000x" gives -1, not 1000.
  return ec == std::errc() && ptr == digits.data() + digits.size() ? id : -1;
}

Color MemberColor(int memberId) {
  static constexpr Color kColors[] = {
      {0.93f, 0.36f, 0.45f, 1}, {0.98f, 0.62f, 0.25f, 1}, {0.95f, 0.85f, 0.3f, 1},
      {0.45f, 0.8f, 0.45f, 1},  {0.35f, 0.7f, 0.95f, 1},  {0.6f, 0.5f, 0.9f, 1},
      {0.9f, 0.5f, 0.8f, 1},
  };
  // The palette repeats after its seven colours, so members 1 and 8 share one. The unsigned cast
  // keeps the index in range for any int.
  return kColors[static_cast<unsigned>(memberId) % std::size(kColors)];
}

bool DrawNumber(render::Painter& painter, engine::Graphic& graphic, float alpha) {
  auto* number = dynamic_cast<ui::GraphicNumber*>(&graphic);
  // Two cases leave here: another kind of graphic returns false, while a hidden number returns
  // true, being handled by drawing nothing.
  if (!number || !number->_visible) return number != nullptr;
  const engine::Transform& t = number->GetTransform();
  const Color color = number->GetColor().WithAlpha(number->GetColor().a * alpha);
  if (engine::AssetPtr texture = engine::LoadedSprites::Find(number->MainTexture())) {
    for (const ui::NumberQuad& q : number->Mesh()) {
      render::Quad quad;
      // The corners go round the rectangle, so 0 and 2 are opposite. They are transformed one by
      // one, which lets the digits follow the object's position, turn and scale.
      const engine::Vec3 corners[4] = {
          {q.position.x, q.position.y, 0},
          {q.position.x, q.position.y + q.position.height, 0},
          {q.position.x + q.position.width, q.position.y + q.position.height, 0},
          {q.position.x + q.position.width, q.position.y, 0}};
      for (int i = 0; i < 4; ++i) {
        const engine::Vec3 p = t.TransformPoint(corners[i]);
        quad[i] = {p.x, p.y};
      }
      painter.DrawPicture(texture, quad, q.uv, color);
    }
    return true;
  }
  // No digit pictures: the number written out where the digits would stand.
  const engine::RectTransform* rect = number->GetRectTransform();
  // Without a RectTransform there is no box to write in, yet the graphic is still a number, so the
  // answer stays true.
  if (!rect) return true;
  render::TextStyle style;
  const engine::Rect box = rect->ScreenRect();
  // A box 40 high gives text of size 32; the limits apply below a height of 10 and above 120.
  style.pixelSize = std::clamp(box.height * 0.8f, 8.0f, 96.0f);
  style.color = color;
  style.alignment = engine::TextAnchor::kMiddleCenter;
  style.richText = false;
  style.wrap = false;
  painter.DrawText(std::to_string(number->_value), box, style);
  return true;
}

}  // namespace

void DrawCardTable(render::Painter& painter, engine::Engine& engine) {
  engine::Camera* camera = render::MainCamera(engine);
  if (!camera) return;
  std::vector<TrumpCard*> cards;
  for (engine::GameObject* root : engine.RootObjects()) {
    for (TrumpCard* card : root->GetComponentsInChildren<TrumpCard>()) {
      // Cards that are disabled or sit under an inactive object are left out before sorting.
      if (card->IsActiveAndEnabled()) cards.push_back(card);
    }
  }
  // A smaller z lies nearer the viewer and covers what lies behind.
  std::stable_sort(cards.begin(), cards.end(), [](TrumpCard* a, TrumpCard* b) {
    // Larger z comes first, so a card at 0.3 is painted before one at 0.1 and is covered by it.
    // The stable sort leaves cards of equal z in the order they were collected; otherwise
    // overlapping cards could swap places from one frame to the next.
    return a->GetTransform().Position().z > b->GetTransform().Position().z;
  });
  for (TrumpCard* card : cards) {
    const engine::Transform& t = card->GetTransform();
    const render::Quad quad = render::ProjectQuad(*camera, t, CardRect(card->Owner()));
    const Color tint = LookTint(card->color_type());
    // Face down, the card's back looks at the camera (it looks along +z).
    const bool face_up = (t.Rotation() * engine::Vec3{0, 0, 1}).z < 0.0f;
    if (face_up) {
      DrawCardFace(painter, quad, card->cardId, tint);
    } else {
      DrawCardBack(painter, quad, tint);
    }
  }
}

bool DrawMemberBadge(render::Painter& painter, std::string_view sprite, const render::Quad& quad,
                     Color tint) {
  const int icon = IconId(sprite);
  if (icon < 0) return false;
  // The member is what stands before the last four digits: "icon_00010001" parses to 10001 and
  // gives member 1, while "icon_00001234" gives 0, an icon of no member.
  const int memberId = icon / 10000;
  if (memberId == 0) {
    // An icon of no member: a plain face, since a member's number would mean nothing.
    if (engine::AssetPtr face =
            engine::BuiltinResources::FindSprite(content::IngameAssets::kDefaultFacePath)) {
      painter.DrawPicture(face, quad, {0.0f, 0.0f, 1.0f, 1.0f}, tint);
    } else {
      painter.FillQuad(quad, Color{0.3f * tint.r, 0.32f * tint.g, 0.38f * tint.b, tint.a});
    }
    return true;
  }
  std::string name;
  // The list may be absent and the id may be unknown to it; either way the name stays empty and
  // the number is written instead, as in "No.12".
  if (const auto& members = app::MasterData::Instance().mstIdolMemberList) {
    if (const auto member = members->FindById(memberId)) name = member->memberName;
  }
  if (name.empty()) name = "No." + std::to_string(memberId);
  const Color base = MemberColor(memberId);
  painter.FillQuad(quad, {base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a});
  const engine::Rect box = render::BoundsOf(quad);
  // Under 10 high the smallest text, size 9, would hardly fit, so the coloured tile alone counts
  // as the badge.
  if (box.height < 10.0f) return true;
  render::TextStyle style;
  style.color = Color{1, 1, 1, tint.a};
  style.alignment = engine::TextAnchor::kMiddleCenter;
  style.richText = false;
  style.pixelSize = std::clamp(box.height * 0.22f, 9.0f, 28.0f);
  painter.DrawText(name, {box.x + 2, box.y + 2, box.width - 4, box.height - 4}, style);
  return true;
}

namespace {

// A mark of the font in a colour, centred and as tall as fits.
void DrawMark(render::Painter& painter, std::string_view mark, engine::Rect box, Color color,
              float scale = 0.9f) {
  render::TextStyle style;
  // The shorter side decides: a 50 by 30 box at scale 0.9 gives 27. The minimum of 8 can exceed a
  // very small box.
  style.pixelSize = std::max(8.0f, std::min(box.width, box.height) * scale);
  style.color = color;
  style.alignment = engine::TextAnchor::kMiddleCenter;
  style.richText = false;
  style.wrap = false;
  painter.DrawText(mark, box, style);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  // For a text shorter than the prefix, substr gives just what there is, so the comparison fails
  // without reading past the end.
  return s.substr(0, prefix.size()) == prefix;
}

// "suit_heart" (with or without its folder): the suit's mark on a white tile.
bool DrawSuit(render::Painter& painter, std::string_view sprite, const render::Quad& quad,
              Color tint) {
  const std::size_t slash = sprite.find_last_of('/');
  // After the folder is cut off, the whole name must match: "ingame/suit_heart" is a suit,
  // "suit_heart_off" is not.
  const std::string_view name = slash == std::string_view::npos ? sprite : sprite.substr(slash + 1);
  static constexpr std::pair<std::string_view, std::string_view> kSuits[] = {
      {"suit_spade", "♠"}, {"suit_heart", "♥"}, {"suit_diamond", "♦"}, {"suit_club", "♣"}};
  for (const auto& [suit, mark] : kSuits) {
    if (name != suit) continue;
    const bool red = suit == "suit_heart" || suit == "suit_diamond";
    // Just the tint's alpha is used for the tile, its outline and the mark, so a tint can fade a
    // suit but not darken it.
    painter.FillQuad(quad, Color{0.97f, 0.97f, 0.95f, tint.a});
    const engine::Rect box = render::BoundsOf(quad);
    painter.OutlineRect(box, Color{0.2f, 0.2f, 0.25f, tint.a}, 2.0f);
    DrawMark(painter, mark, box,
             red ? Color{0.85f, 0.1f, 0.15f, tint.a} : Color{0.1f, 0.1f, 0.12f, tint.a});
    return true;
  }
  return false;
}

}  // namespace

bool DrawBareImage(render::Painter& painter, const engine::GameObject& object,
                   const render::Quad& quad, Color tint) {
  const std::string_view name = object.Name();
  const engine::Rect box = render::BoundsOf(quad);
  // A prefix is enough here, while "imgNew" below must match in full; both are case-sensitive.
  // This check comes first, so a heart placed under "MovableFxTurn" is drawn as a heart, not as a
  // frame.
  if (StartsWith(name, "imgHeart")) {
    DrawMark(painter, "♥", box, Color{0.95f, 0.3f, 0.45f, tint.a}, 1.0f);
    return true;
  }
  // The marker of the seat in turn: a lit frame around its panel, which stays readable.
  const engine::GameObject* parent = object.Parent();
  if (parent && parent->Name() == "MovableFxTurn") {
    painter.OutlineRect(box, Color{1.0f, 0.82f, 0.25f, tint.a}, 4.0f);
    return true;
  }
  if (name == "imgNew") {
    painter.FillQuad(quad, Color{0.85f, 0.15f, 0.2f, tint.a});
    DrawMark(painter, "!", box, Color{1, 1, 1, tint.a}, 0.8f);
    return true;
  }
  return false;
}

namespace {

bool DrawMissingSprite(render::Painter& painter, std::string_view sprite, const render::Quad& quad,
                       Color tint) {
  // The badge is tried when the suit declines. Their name patterns cannot both match, so the order
  // does not affect the picture; false means neither knew the sprite.
  return DrawSuit(painter, sprite, quad, tint) || DrawMemberBadge(painter, sprite, quad, tint);
}

}  // namespace

render::DrawHooks GameDrawHooks() {
  render::DrawHooks hooks;
  hooks.world = DrawCardTable;
  hooks.missingSprite = DrawMissingSprite;
  hooks.bareImage = DrawBareImage;
  hooks.graphic = DrawNumber;
  hooks.caption = Caption;
  hooks.dimsBelow = [](const engine::GameObject& object) {
    const auto* popup = object.GetComponent<ui::AbstractPopup>();
    // An object without a popup, or with one that is switched off, leaves the page below at its
    // normal brightness.
    if (!popup || !popup->IsActiveAndEnabled()) return false;
    // The popup host darkens the page under its stack itself.
    const auto* host = object.GetComponentInParent<ui::MenuPopup>();
    const engine::GameObject* dark = host ? host->dark.Get() : nullptr;
    // The page is dimmed for a popup with no host, for a host without a dark object and while that
    // object is hidden; an active one turns this off, so the page is not darkened twice.
    return !(dark && dark->ActiveInHierarchy());
  };
  return hooks;
}

}  // namespace dobon::game_view

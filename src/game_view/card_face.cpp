/*
 * Turns a card id into its rank, suit mark and colour, and paints a card from filled quads and
 * text alone. The face and the back are built the same way: a full quad in the frame colour, then
 * smaller quads over it, so the order of the fills matters. Every colour is multiplied by the
 * caller's tint, which lets one drawing serve normal, darkened and half-transparent cards.
 */
#include "game_view/card_face.h"

#include <algorithm>

#include "match/dobon_const.h"

namespace dobon::game_view {
namespace {

using engine::Color;
using match::DobonConst;

// Multiplies channel by channel, alpha included: a factor of 1 keeps a channel and 0.5 halves it.
Color Times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The quad drawn `pixels` inside its own edges, towards its centre.
render::Quad Inset(const render::Quad& quad, float pixels) {
  // Corners 0 and 2 are opposite, so their midpoint is the centre even when the quad is turned.
  const engine::Vec2 center = (quad[0] + quad[2]) * 0.5f;
  const engine::Rect bounds = render::BoundsOf(quad);
  const float size = std::max(1.0f, std::min(bounds.width, bounds.height));
  // The inset is exact across the shorter side and grows in proportion along the longer one. An
  // upright 100 by 150 quad inset by 1.5 keeps 0.97 of its size, or 97 by 145.5. The lower bound
  // of 0 shrinks a tiny quad to its centre instead of turning it inside out.
  const float keep = std::max(0.0f, 1.0f - 2.0f * pixels / size);
  render::Quad inner;
  for (int i = 0; i < 4; ++i) inner[i] = center + (quad[i] - center) * keep;
  return inner;
}

}  // namespace

std::string CardRank(int32_t cardId) {
  if (!DobonConst::IsCardId(cardId)) return "";
  switch (const int n = DobonConst::GetCardNum(cardId)) {
    case 1:
      return "A";
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    default:
      return std::to_string(n);
  }
}

std::string CardSuitMark(int32_t cardId) {
  if (!DobonConst::IsCardId(cardId)) return "";
  switch (DobonConst::GetCardSuite(cardId)) {
    case DobonConst::SUIT_SPADE:
      return "♠";
    case DobonConst::SUIT_HEART:
      return "♥";
    case DobonConst::SUIT_CLUB:
      return "♣";
    default:
      return "♦";
  }
}

bool IsRedCard(int32_t cardId) {
  const int suit = DobonConst::GetCardSuite(cardId);
  return DobonConst::IsCardId(cardId) &&
         (suit == DobonConst::SUIT_HEART || suit == DobonConst::SUIT_DIA);
}

void DrawCardFace(render::Painter& painter, const render::Quad& quad, int32_t cardId, Color tint) {
  painter.FillQuad(quad, Times({0.35f, 0.35f, 0.35f, 1}, tint));
  painter.FillQuad(Inset(quad, 1.5f), Times({0.98f, 0.98f, 0.96f, 1}, tint));
  const std::string rank = CardRank(cardId);
  // An id that is no card stops here as a blank framed tile.
  if (rank.empty()) return;
  const engine::Rect box = render::BoundsOf(quad);
  const Color ink = IsRedCard(cardId) ? Color{0.85f, 0.05f, 0.1f, 1} : Color{0.05f, 0.05f, 0.1f, 1};
  render::TextStyle style;
  style.color = Times(ink, tint);
  style.richText = false;
  style.wrap = false;
  // The index in two corners, as on a real card, so that a card half covered in a hand still
  // shows what it is; the suit large in the middle.
  const std::string index = rank + "\n" + CardSuitMark(cardId);
  // The index scales with the card's width: 100 wide gives 20, and the limits take over below 25
  // and above 200.
  style.pixelSize = std::clamp(box.width * 0.2f, 5.0f, 40.0f);
  const float pad = std::max(1.5f, box.width * 0.05f);
  const engine::Rect inner{box.x + pad, box.y + pad, box.width - 2 * pad, box.height - 2 * pad};
  style.alignment = engine::TextAnchor::kUpperLeft;
  painter.DrawText(index, inner, style);
  style.alignment = engine::TextAnchor::kLowerRight;
  painter.DrawText(index, inner, style);
  style.alignment = engine::TextAnchor::kMiddleCenter;
  style.pixelSize = std::clamp(box.height * 0.3f, 6.0f, 96.0f);
  painter.DrawText(CardSuitMark(cardId), box, style);
}

void DrawCardBack(render::Painter& painter, const render::Quad& quad, Color tint) {
  painter.FillQuad(quad, Times({0.95f, 0.95f, 0.95f, 1}, tint));
  painter.FillQuad(Inset(quad, 1.5f), Times({0.12f, 0.22f, 0.55f, 1}, tint));
  const engine::Rect box = render::BoundsOf(quad);
  // With an upright 100 by 150 card the inset is 18, so the lighter panel measures 64 by 96.
  painter.FillQuad(Inset(quad, std::min(box.width, box.height) * 0.18f),
                   Times({0.22f, 0.38f, 0.78f, 1}, tint));
}

}  // namespace dobon::game_view

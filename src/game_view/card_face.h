#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "render/painter.h"

namespace dobon::game_view {

// "A", "2" to "10", "J", "Q", "K" and the suit's mark; empty for what is not a card id.
std::string CardRank(int32_t cardId);
std::string CardSuitMark(int32_t cardId);
// Hearts and diamonds are red, spades and clubs black.
bool IsRedCard(int32_t cardId);

// A card's face drawn from its id, so that a match is playable without pictures: white, framed,
// with its rank and suit in the suit's colour. The tint darkens a card that may not be played.
void DrawCardFace(render::Painter& painter, const render::Quad& quad, int32_t cardId,
                  engine::Color tint = engine::Color::White());
void DrawCardBack(render::Painter& painter, const render::Quad& quad,
                  engine::Color tint = engine::Color::White());

}  // namespace dobon::game_view

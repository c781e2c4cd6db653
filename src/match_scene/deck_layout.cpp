/*
 * Works out where the cards of a hand lie and moves them towards those places. CalcLayout gives
 * the slots, cardLayoutList keeps them, and the place of a card in `deck` picks its slot. Refresh
 * fills a hand at once, InitDeck followed by DealCard fills it card by card, and TakeCard adds one
 * to a hand already lying there.
 */
#include "match_scene/deck_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "match/dobon_const.h"
#include "match/player.h"
#include "match_scene/deck_view.h"
#include "match_scene/table_math.h"
#include "match_scene/trump_card.h"

namespace dobon::match_scene {

using match::DobonConst;

void DeckLayout::Init(DeckView* table) {
  deckView = table;
}

std::vector<CardLayout> DeckLayout::CalcLayout(engine::Vec3 root, int count) const {
  const int n = count > 0 ? count : static_cast<int>(deck.size());
  std::vector<CardLayout> slots;
  if (n <= 0) return slots;
  slots.reserve(static_cast<std::size_t>(n));
  const float cap = card_offset_x * 2.0f;
  // On an arc the spacing narrows as the hand grows: with card_offset_x 0.05, 14 cards lie 0.05
  // apart, 7 reach the cap of 0.1, and smaller hands stay at 0.1.
  const float raw = card_offset_x * 14.0f / static_cast<float>(n);
  // The cap bounds the spacing from the side of card_offset_x's sign.
  const float s = card_offset_x >= 0.0f ? std::min(raw, cap) : std::max(raw, cap);
  // The radius at which one step of `angle` degrees covers an arc of length s: angle 2 and s 0.05
  // give 180 * 0.05 / 6.283, about 1.43. No angle gives 0, which stands for a straight row and
  // avoids a division by zero.
  const float r = angle == 0.0f ? 0.0f : (360.0f / angle) * (s / 6.2831855f);
  // Slots are counted from the middle: 4 cards get t of -1.5, -0.5, 0.5 and 1.5, so offsets and
  // turns are symmetric.
  const float m = static_cast<float>(n - 1) * 0.5f;
  const float h = center.x * static_cast<float>(n) / 14.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) - m;
    const float theta = angle * t * kDegToRad;
    float x = 0.0f;
    float y = center.y;
    if (r != 0.0f) {
      x = r * std::sin(theta);
      const float drop = r * (1.0f - std::cos(theta));
      y = center.y - (ura ? -drop : drop);
    } else {
      x = t * card_offset_x;
    }
    const engine::Vec3 pos =
        root + engine::Vec3{h + x, y, center.z + card_offset_z * static_cast<float>(i)};
    slots.emplace_back(nullptr, pos, engine::Vec3{card_scale, card_scale, card_scale},
                       engine::Vec3{0.0f, ura ? 0.0f : -180.0f, angle * t});
  }
  return slots;
}

void DeckLayout::Refresh(const match::Player& seat) {
  deck.clear();
  DeckView* table = deckView.Get();
  if (!table) return;
  for (int32_t id : seat.deck) {
    TrumpCard* card = table->GetCard(id);
    if (!card) continue;
    card->SetActive(true);
    deck.push_back(card);
  }
  // The slots are counted from the cards really obtained, since a stock that runs out gives fewer
  // than the seat holds.
  cardLayoutList = CalcLayout(GetTransform().Position(), static_cast<int>(deck.size()));
  UpdateLayout(true);
}

void DeckLayout::InitDeck(std::span<const int32_t> cardIds) {
  deck.clear();
  cardLayoutList = CalcLayout(GetTransform().Position(), static_cast<int>(cardIds.size()));
}

void DeckLayout::SortDeck() {
  std::stable_sort(deck.begin(), deck.end(), [](const TrumpCard* a, const TrumpCard* b) {
    if (!a || !b) return a && !b;  // an empty card object last
    const int32_t na = DobonConst::GetCardNum(a->cardId);
    const int32_t nb = DobonConst::GetCardNum(b->cardId);
    if (na != nb) return na < nb;
    return DobonConst::GetCardSuite(a->cardId) < DobonConst::GetCardSuite(b->cardId);
  });
}

void DeckLayout::DealCard(TrumpCard* card) {
  if (!card) return;
  const std::size_t i = deck.size();
  // Without a slot the card stays where it is and does not join the hand.
  if (i >= cardLayoutList.size()) return;
  const CardLayout& slot = cardLayoutList[i];
  engine::Transform& t = card->GetTransform();
  engine::Vec3 p = t.Position();
  // The slot's depth is taken at once, so the move starts at the right depth among the cards of
  // the hand.
  p.z = slot.position.z;
  t.SetPosition(p);
  card->MoveTo(slot, kDealMoveSec);
  deck.push_back(card);
}

void DeckLayout::TakeCard(TrumpCard* card) {
  if (!card) return;
  // Slots for one card more are made first, because DealCard uses slot deck.size(): a hand of 5
  // needs a slot 5, the sixth.
  cardLayoutList = CalcLayout(GetTransform().Position(), static_cast<int>(deck.size()) + 1);
  DealCard(card);
}

bool DeckLayout::isBusy() const {
  return std::any_of(deck.begin(), deck.end(), [](const TrumpCard* c) { return c && c->isBusy(); });
}

std::vector<int32_t> DeckLayout::CardIds() const {
  std::vector<int32_t> ids;
  ids.reserve(deck.size());
  // Empty entries are skipped, so with one in the hand the later indices here no longer match the
  // slots.
  for (const TrumpCard* c : deck)
    if (c) ids.push_back(c->cardId);
  return ids;
}

void DeckLayout::Update() {
  if (node_link) GetTransform().SetPosition(node_link->GetTransform().Position());
  UpdateLayout(false);
}

void DeckLayout::Follow(TrumpCard& card, engine::Vec3 targetPos, engine::Vec3 targetScale,
                        engine::Vec3 targetRot, bool immediate) const {
  const engine::Quaternion rot = engine::Quaternion::Euler(targetRot);
  if (immediate) {
    card.SetPlacement(targetPos, targetScale, rot);
    return;
  }
  const float dt = static_cast<float>(GetEngine().GetClock().DeltaTime());
  const float f = FollowFraction(dt, lerpSpeed);
  // Depth follows at its own fixed rate, so tuning lerpSpeed leaves it unchanged.
  const float fz = FollowFraction(dt, 20.0f);
  const float fr = FollowFraction(dt, lerpSpeedRot);
  const engine::Transform& t = card.GetTransform();
  const engine::Vec3 p = t.Position();
  const engine::Vec3 sc = t.LocalScale();
  const engine::Vec3 next{p.x + (targetPos.x - p.x) * f, p.y + (targetPos.y - p.y) * f,
                          p.z + (targetPos.z - p.z) * fz};
  card.SetPlacement(next, Lerp(sc, targetScale, f), Nlerp(t.Rotation(), rot, fr));
}

std::vector<TrumpCard*> DeckLayout::TakeOut(std::span<const int32_t> cardIds) {
  std::vector<TrumpCard*> given;
  // Cards come out in the order of cardIds, not of the hand, and the slots are left as they were.
  for (int32_t id : cardIds) {
    auto it = std::find_if(deck.begin(), deck.end(),
                           [id](const TrumpCard* c) { return c && c->cardId == id; });
    if (it == deck.end()) continue;
    TrumpCard* card = *it;
    deck.erase(it);
    card->set_color_type(TrumpCard::COLOR_TYPE::NORMAL);
    given.push_back(card);
  }
  return given;
}

void DeckLayout::Remove(const std::vector<TrumpCard*>& cards) {
  std::erase_if(
      deck, [&](TrumpCard* c) { return std::find(cards.begin(), cards.end(), c) != cards.end(); });
}

}  // namespace dobon::match_scene

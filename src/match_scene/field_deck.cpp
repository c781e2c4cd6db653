/*
 * Lays dropped cards on the table as fanned groups and later slides the old groups away along x.
 * DropCard darkens the groups in fieldGroup and appends the new one, so the newest is at the back.
 * ClearField keeps that one and hands the rest to moveoutGroup, where Update moves them until they
 * can be hidden. A group's phase is 1 while it lies on the table, 2 while it slides and 3 once it
 * is emptied. Init must supply the table before Refresh can find any cards.
 */
#include "match_scene/field_deck.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "match/game.h"
#include "match_scene/deck_view.h"
#include "match_scene/table_math.h"
#include "match_scene/trump_card.h"

namespace dobon::match_scene {

void FieldDeck::Init(DeckView* table) {
  deckView_ = table;
}

engine::Vec3 FieldDeck::LandingPoint(int seat, int cardCount, int groupCount) {
  // Seats sit a quarter turn apart around the centre: seat 0 gives y = -1/30, seat 1 gives x =
  // -0.04, plus a small shift in x per card. The first group gets z = 1.15 and the fourth 1.12, so
  // later groups stack by falling z.
  const float a = static_cast<float>(seat) * 90.0f * kDegToRad;
  return {std::sin(a) * (-1.0f / 30.0f) * 1.2f + static_cast<float>(cardCount) / 390.0f,
          std::cos(a) * (-1.0f / 30.0f), 1.0f + 0.01f * static_cast<float>(15 - groupCount)};
}

void FieldDeck::DropCard(int seat, const std::vector<TrumpCard*>& cards, bool immediate) {
  // Keeps the index into seatDeg within its four seats.
  const int s = std::clamp(seat, 0, 3);
  const engine::Vec3 local =
      LandingPoint(s, static_cast<int>(cards.size()), static_cast<int>(fieldGroup.size()));
  const engine::Vec3 point = GetTransform().TransformPoint(local);
  DeckView* table = deckView_.Get();
  const float jitter = table ? static_cast<float>(table->Random().Unit() * 6.0 - 3.0) : 0.0f;
  const float tilt = seatDeg[static_cast<std::size_t>(s)] + jitter;
  // Runs before the new group is added, so only the earlier ones go dark.
  for (TrumpGroup& group : fieldGroup)
    for (TrumpCard* card : group.cardList)
      if (card) card->set_color_type(TrumpCard::COLOR_TYPE::FIELD_DARK);
  fieldGroup.push_back(MakeGroup(cards, point, tilt, immediate));
}

FieldDeck::TrumpGroup FieldDeck::MakeGroup(const std::vector<TrumpCard*>& cards, engine::Vec3 p,
                                           float d, bool immediate) const {
  TrumpGroup group;
  group.cardList = cards;
  group.position = p;
  group.phase = 1;
  const float n = static_cast<float>(cards.size());
  // Centres the fan: three cards get angles of -angle, 0 and +angle, and a single card lies
  // exactly at p with tilt d.
  const float m = (n - 1.0f) * 0.5f;
  // The radius at which a step of angle degrees along the arc is card_offset_x long; angle must
  // therefore not be 0.
  const float R = card_offset_x * 360.0f / (angle * 6.2831855f);
  const float dr = d * kDegToRad;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    TrumpCard* card = cards[i];
    if (!card) continue;
    const float a = (static_cast<float>(i) - m) * angle;
    const float ar = a * kDegToRad;
    const float ox = R * std::sin(ar);
    const float oy = -0.5f * R * (1.0f - std::cos(ar));
    // The fan offset is turned by d around p, and each later card gets a slightly smaller z to
    // keep the overlap in order.
    const engine::Vec3 pos{p.x + oy * std::sin(dr) + ox * std::cos(dr),
                           p.y + oy * std::cos(dr) - ox * std::sin(dr),
                           p.z - 0.001f * static_cast<float>(i)};
    const engine::Vec3 scale{card_scale, card_scale, card_scale};
    const engine::Vec3 rot{0.0f, -180.0f, a + d};
    card->set_color_type(TrumpCard::COLOR_TYPE::NORMAL);
    if (immediate)
      card->SetPlacement(pos, scale, engine::Quaternion::Euler(rot));
    else
      card->MoveTo({}, pos, scale, rot, kDropMoveSec);
  }
  return group;
}

void FieldDeck::ClearField() {
  if (fieldGroup.empty()) return;
  for (std::size_t i = 0; i + 1 < fieldGroup.size(); ++i) {
    TrumpGroup group = std::move(fieldGroup[i]);
    group.speed = 0.0f;
    group.phase = 2;
    moveoutGroup.push_back(std::move(group));
  }
  // Taken out before clear(), which drops the emptied shells of the groups moved above. With a
  // single group nothing slides and only its z changes.
  TrumpGroup newest = std::move(fieldGroup.back());
  fieldGroup.clear();
  float z = 2.25f;
  // Three cards end at z 2.25, 2.249 and 2.248, which keeps their order within the fan.
  for (TrumpCard* card : newest.cardList) {
    if (!card) continue;
    engine::Transform& t = card->GetTransform();
    engine::Vec3 p = t.Position();
    p.z = z;
    t.SetPosition(p);
    z -= 0.001f;
  }
  fieldGroup.push_back(std::move(newest));
}

void FieldDeck::Refresh() {
  DeckView* table = deckView_.Get();
  if (!table) return;
  const match::Game& game = match::Game::Instance();
  // Each history entry becomes a group of its own, placed without animation in the order played.
  // An entry whose card isn't found is skipped, and one without a screen seat lands at seat 0.
  for (const match::Game::FieldHistory& entry : game.fieldHistoryList) {
    const auto seat = DeckView::ScreenSeat(game, entry.who);
    TrumpCard* card = table->GetCard(entry.dropCardId);
    if (!card) continue;
    card->SetActive(true);
    DropCard(seat.value_or(0), {card}, true);
    table->fieldCards.push_back(card);
  }
}

// Only forgets the groups; the cards keep their place, colour and active state.
void FieldDeck::Clear() {
  fieldGroup.clear();
  moveoutGroup.clear();
}

// Only sliding groups count; a card still on its way to the table after a drop does not.
bool FieldDeck::isBusy() const {
  auto sliding = [](const TrumpGroup& g) { return g.phase == 2; };
  return std::any_of(fieldGroup.begin(), fieldGroup.end(), sliding) ||
         std::any_of(moveoutGroup.begin(), moveoutGroup.end(), sliding);
}

void FieldDeck::Update() {
  const float dt = static_cast<float>(GetEngine().GetClock().DeltaTime());
  auto step = [dt](TrumpGroup& group) {
    if (group.phase != 2) return;
    group.speed += 0.3f * dt;
    bool anyBelow = false;
    for (TrumpCard* card : group.cardList) {
      if (!card) continue;
      engine::Transform& t = card->GetTransform();
      engine::Vec3 p = t.Position();
      // A card past x = 1 waits there for the others, and the group is finished only when a whole
      // pass finds none below.
      if (p.x >= 1.0f) continue;
      anyBelow = true;
      p.x += group.speed;
      t.SetPosition(p);
    }
    if (anyBelow) return;
    for (TrumpCard* card : group.cardList) {
      if (!card) continue;
      card->SetActive(false);
      // The dark tint is removed so that the card doesn't carry it into its next use.
      card->set_color_type(TrumpCard::COLOR_TYPE::NORMAL);
    }
    group.cardList.clear();
    group.phase = 3;
  };
  for (TrumpGroup& g : fieldGroup) step(g);
  for (TrumpGroup& g : moveoutGroup) step(g);
}

}  // namespace dobon::match_scene

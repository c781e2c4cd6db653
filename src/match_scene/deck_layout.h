#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class GameObject;
}

namespace dobon::match {
class Player;
}

namespace dobon::match_scene {

class DeckView;
class TrumpCard;

// One computed slot of a hand: world position, scale and turn (Euler degrees).
struct CardLayout {
  engine::Vec3 position;
  engine::Vec3 scale;
  engine::Vec3 rotation;
  engine::GameObject* reference = nullptr;

  CardLayout() = default;
  CardLayout(engine::GameObject* ref, engine::Vec3 pos, engine::Vec3 s, engine::Vec3 rot)
      : position(pos), scale(s), rotation(rot), reference(ref) {}
  CardLayout(engine::Vec3 center, engine::Vec3 pos, engine::Vec3 s, engine::Vec3 rot)
      : position(pos + center), scale(s), rotation(rot) {}
  engine::Vec3 WorldPosition() const { return position; }
};

// A hand on the table: its cards in slot order and the arc of slots they follow.
class DeckLayout : public engine::Component {
 public:
  using OnReadyDrop = std::function<void(std::vector<TrumpCard*>)>;
  static constexpr float kDealMoveSec = 0.3f;

  // Scene data.
  engine::GameObject* node_link = nullptr;
  engine::Vec3 center;
  float card_offset_x = 0.05f;
  float card_offset_z = 0.001f;
  float card_scale = 0.2f;
  float angle = 0.0f;
  bool ura = false;
  float lerpSpeed = 20.0f;
  float lerpSpeedRot = 20.0f;

  std::vector<TrumpCard*> deck;
  std::vector<CardLayout> cardLayoutList;

  virtual void Init(DeckView* table);
  // Rebuilds the hand from the seat's cards, taken from the stock, placed at once.
  void Refresh(const match::Player& seat);
  // The slots of a hand of `count` cards (the current size when 0) around `root`.
  std::vector<CardLayout> CalcLayout(engine::Vec3 root, int count) const;
  // Empties the hand and prepares the slots of a hand of that many cards.
  void InitDeck(std::span<const int32_t> cardIds);
  virtual void SortDeck();
  virtual void DealCard(TrumpCard* card);
  virtual void TakeCard(TrumpCard* card);
  virtual void DropCard(std::span<const int32_t> cardIds, OnReadyDrop onReady) = 0;
  virtual void OpenHand(std::span<const int32_t> cardIds) = 0;
  virtual void UpdateLayout(bool immediate) = 0;
  virtual void StartSelectHand(std::span<const int32_t> /*playable*/) {}
  virtual void EndSelect() {}
  bool isBusy() const;

  // The card ids of the hand, in slot order.
  std::vector<int32_t> CardIds() const;

 protected:
  // Each frame: follow the linked node, then the slots.
  void Update() override;
  // Moves a card the fraction of the way to its slot (or onto it at once).
  void Follow(TrumpCard& card, engine::Vec3 targetPos, engine::Vec3 targetScale,
              engine::Vec3 targetRot, bool immediate) const;
  // Removes the cards from the hand.
  void Remove(const std::vector<TrumpCard*>& cards);
  // Takes the cards with those ids out of the hand, in the looks of a normal card; an id the
  // hand does not hold gives nothing.
  std::vector<TrumpCard*> TakeOut(std::span<const int32_t> cardIds);

  engine::WeakRef<DeckView> deckView;
};

}  // namespace dobon::match_scene

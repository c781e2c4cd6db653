#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/weak_ref.h"

namespace dobon::match_scene {

class DeckView;
class TrumpCard;

// Where played cards land: one group per play, fanned and tilted towards the seat that played
// it; a restack slides every group but the newest off the table.
class FieldDeck : public engine::Component {
 public:
  struct TrumpGroup {
    std::vector<TrumpCard*> cardList;
    engine::Vec3 position;
    float speed = 0.0f;
    int32_t phase = 1;  // 1 on the field, 2 sliding off, 3 gone
  };
  static constexpr float card_offset_x = 0.05f;
  static constexpr float card_offset_z = -0.001f;
  static constexpr float card_scale = 0.8f;
  static constexpr float angle = 5.1f;
  static constexpr float kDropMoveSec = 0.4f;
  static constexpr std::array<float, 4> seatDeg = {0.0f, -10.0f, 0.0f, 10.0f};

  std::vector<TrumpGroup> fieldGroup;
  std::vector<TrumpGroup> moveoutGroup;

  void Init(DeckView* table);
  // The cards of one play land from screen seat `seat`.
  void DropCard(int seat, const std::vector<TrumpCard*>& cards, bool immediate);
  void ClearField();
  // Rebuilds the field from the match state's field history, at once.
  void Refresh();
  void Clear();
  bool isBusy() const;

  // Where a play of n cards from screen seat s lands, in the field's own frame.
  static engine::Vec3 LandingPoint(int seat, int cardCount, int groupCount);

 protected:
  void Update() override;

 private:
  TrumpGroup MakeGroup(const std::vector<TrumpCard*>& cards, engine::Vec3 point, float tilt,
                       bool immediate) const;

  engine::WeakRef<DeckView> deckView_;
};

}  // namespace dobon::match_scene

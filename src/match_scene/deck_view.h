#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/weak_ref.h"
#include "match/random_source.h"

namespace dobon::engine {
class GameObject;
}

namespace dobon::match {
class Game;
}

namespace dobon::match_scene {

class DeckLayout;
class FieldDeck;
class TrumpCard;

// The card table: the 52 card objects, the stock, the four hands (by screen seat: 0 the local
// player) and the field. It deals, moves drawn cards into hands, plays cards onto the field,
// opens hands at the end and rebuilds itself from the match state after a rejoin; `isBusy`
// holds while one of these presentations runs.
class DeckView : public engine::Component {
 public:
  // What the table reports to the scene.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void OnDealEnd() = 0;
    virtual void OnSelectHand(int32_t cardId) = 0;
    virtual void OnSelectPass() = 0;
    virtual void OnSelectTake() = 0;
  };

  static constexpr const char* kCardTemplate = "TrumpCard";
  static constexpr int kCardCount = 52;
  static constexpr int kDealPasses = 5;
  static constexpr double kDealWaitSec = 0.5;
  static constexpr float kRestackSlideSpeed = 2.0f;  // the pile slides in in 0.5 s

  // Scene data.
  std::string cardTemplate = kCardTemplate;
  std::array<DeckLayout*, 4> views{};
  FieldDeck* field = nullptr;
  engine::GameObject* stockPos = nullptr;
  engine::Vec3 stockScale{0.8f, 0.8f, 0.8f};

  std::vector<TrumpCard*> cards;
  std::vector<TrumpCard*> stackedCards;
  std::vector<TrumpCard*> fieldCards;
  bool isBusy = false;

  // Screen seat of a match seat; none for a seat outside 0 to 3.
  static std::optional<int> ScreenSeat(const match::Game& game, int32_t seat);

  void Init(Listener* scene);
  TrumpCard* GetCard(int32_t cardId);
  void StackCard(engine::Vec3 offset);
  // Every card back under the table, hidden, in the stock; hands and field empty.
  void Clear();
  // Stops the deal, draw, play and restack presentations where they stand.
  void StopPresentations();
  void Refresh();
  void StartDealCard(bool immediate);
  void TakeCard(int32_t who, std::span<const int32_t> cardIds);
  void DropCard(int32_t who, int32_t cardId);
  void OpenHand(int32_t who, std::span<const int32_t> cardIds);
  // With none, the local seat's playable cards.
  void StartSelectHand(std::optional<std::span<const int32_t>> playable = std::nullopt);
  void EndSelect();

  void OnSelectHand(int32_t cardId);
  void OnSelectPass();
  void OnSelectTake();

  match::RandomSource& Random() { return random_; }
  // The view of a match seat; null for a seat outside 0 to 3 or a missing view.
  DeckLayout* ViewOf(int32_t who) const;

 private:
  engine::Routine DoDeal();
  engine::Routine DoTake(int32_t who, std::vector<int32_t> cardIds);
  engine::Routine DoRestack();
  engine::Routine DoDrop(int screenSeat, std::vector<TrumpCard*> given);
  // Runs a table routine; a failure inside it ends it and frees the table.
  engine::Routine Guarded(engine::Routine inner, const char* what);
  void StartGuarded(engine::Routine inner, const char* what);
  Listener* ListenerIfAlive() const;
  // The stock anchor in the table's own frame.
  engine::Vec3 StockAnchor() const;

  Listener* listener_ = nullptr;
  engine::WeakRef<engine::Component> listenerLife_;
  match::RandomSource random_{0x5eedu};
};

}  // namespace dobon::match_scene

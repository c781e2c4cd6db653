#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "match_scene/deck_layout.h"

namespace dobon::engine {
class Camera;
class GameObject;
}  // namespace dobon::engine

namespace dobon::match_scene {

// The local player's hand: shows which cards may be played, lets the player choose one by a
// tap and play it with the play button or by dragging it upwards, and offers the draw, pass
// and sort buttons.
class PlayerDeckView : public DeckLayout {
 public:
  enum class SORT_TYPE : int32_t { SUIT = 0, NUMBER = 1 };
  static constexpr float kDragStart = 0.02f;
  static constexpr float kDropHeight = 0.2f;
  static constexpr float kRayLength = 20.0f;

  // Scene data.
  engine::Camera* camera = nullptr;
  int rayhitLayer = 0;  // layer mask of the card objects
  engine::GameObject* fx_burst_warnig = nullptr;
  float selected_offset = 0.05f;

  SORT_TYPE sortType = SORT_TYPE::SUIT;
  bool sorted = false;
  bool isSelectingDropCard = false;
  TrumpCard* lastSelectedCard = nullptr;
  int32_t selectedCardId = 0;
  bool enableDrag = false;
  bool isPressed = false;
  bool isDragging = false;
  engine::Vec3 posPressStart;
  engine::Vec3 posPressCurrent;
  std::vector<int32_t> selectableCardList;

  void Init(DeckView* table) override;
  void SortDeck() override;
  void DealCard(TrumpCard* card) override;
  void DropCard(std::span<const int32_t> cardIds, OnReadyDrop onReady) override;
  void OpenHand(std::span<const int32_t> cardIds) override;
  void UpdateLayout(bool immediate) override;
  void StartSelectHand(std::span<const int32_t> playable) override;
  void EndSelect() override;

  void OnClickSort();
  void UpdateSelectable();
  void OnButtonDrop();
  void OnButtonPass();
  void OnTakeCard();
  void OnButtonCancel();
  void OnTimeupSelectHand();
  void ClearSelect();
  void EndDrag();
  void CancelDrag() { isDragging = false; }

 protected:
  void Update() override;

 private:
  void UpdateSelection();
  void UnchooseAll();
};

// A hand of another seat, face down until the end of the match.
class OtherDeckView : public DeckLayout {
 public:
  void DealCard(TrumpCard* card) override;
  void DropCard(std::span<const int32_t> cardIds, OnReadyDrop onReady) override;
  void OpenHand(std::span<const int32_t> cardIds) override;
  void UpdateLayout(bool immediate) override;
};

}  // namespace dobon::match_scene

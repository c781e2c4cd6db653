#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "match/controller_event.h"
#include "match/fixed_list.h"

namespace dobon::match {

class Game;
class NoticeDealCard;
class NoticeRanking;
class SuccessOchimodori;

// Applies the authority's notices to the match state and queues screen events.
class GameController {
 public:
  // Binds the scene and the match state (Game::Instance() when none is given).
  void Init(ControllerEventSink* scene, Game* game = nullptr);

  bool inOchimodori() const { return inOchimodori_; }
  Game& game() { return *game_; }

  // Replays a rejoin snapshot silently; the last notice goes first into the pending list.
  bool Ochimodori(SuccessOchimodori* snapshot);

  // The notices' steps. A notice that contradicts the state (drawn cards that a hand or the
  // field holds, a played card missing from the hand) is not applied and is reported through
  // the match state's broken-notice hook.
  void DealCard(const NoticeDealCard& notice);
  void TurnPlayer(int32_t who);
  void TakeCard(int32_t who, std::span<const int32_t> cards);
  void DropCard(int32_t who, int32_t cardId, const SeatList& canDobonPlayers);
  void DoSelectSuit(int32_t who);
  void SelectWild(int32_t suit);
  void Pass(int32_t who);
  void Dobon(const SeatList& declarers, const SeatList& returnCandidates);
  // `hand` replaces the seat's hand when given.
  void Burst(int32_t who, const CardList* hand);
  void UpdateRanking(const NoticeRanking& notice);
  void EndGame(std::shared_ptr<GameResult> result);

 private:
  template <typename E, typename... Args>
  void Enqueue(Args&&... args);
  // The notice being applied contradicts the match state: nothing of it is applied, and the
  // match state's owner hears of it.
  void Contradicted();
  // Whether a seat's hand or the field already holds the card.
  bool IsHeld(int32_t cardId, bool countField) const;

  ControllerEventSink* scene_ = nullptr;
  Game* game_ = nullptr;
  bool inOchimodori_ = false;
  bool contradicted_ = false;
};

}  // namespace dobon::match

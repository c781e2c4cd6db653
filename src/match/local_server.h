#pragma once

#include <array>
#include <cstdint>

#include "match/dobon_logic.h"
#include "match/fixed_list.h"
#include "match/random_source.h"

namespace dobon::match {

class Command;
class Game;

// Takes the single-play server's notices as they are made, in place of the match state's
// pending list. A notice lives only for the call: what is kept must be copied.
class ServerNoticeSink {
 public:
  virtual ~ServerNoticeSink() = default;
  virtual void OnServerNotice(Command& notice) = 0;
};

// The match server of single play. It holds the real hands, the stack and the discard pile and
// answers every call by appending notices to the match state's pending list before it returns.
class LocalServer {
 public:
  struct PlayerState {
    enum class STATE : int32_t {
      INPLAY = 0,
      AGARI = 1,
      BURST = 2,
      DOBON = 3,
      DOBONED = 4,
      DOBON_RETURN = 5,
      DOBON_RETURNED = 6,
    };
    int32_t index = 0;
    STATE state = STATE::INPLAY;
    int32_t score = 0;
    CardList deck;  // sorted ascending
    bool isWaitingDobon = false;
  };
  enum class RESULT_TYPE : int32_t { AGARI = 0, BURST = 1, DOBON = 2, DOBON_RETURN = 3 };

  static constexpr int32_t INITIAL_POINT = 1000;
  // Hand value per card number (index 0 unused).
  static constexpr std::array<int32_t, 14> PointTable = {0, 1,  20, 20, 4,  5,  6,
                                                         7, 20, 9,  10, 20, 20, 13};
  static constexpr int32_t MAX_TAKE_CARD_COUNT = 12;

  explicit LocalServer(uint64_t seed = 0) : random_(seed) {}

  // Binds the match state (Game::Instance() when none is given) and resets the seats.
  void Init(Game* game = nullptr);
  // Where the notices go: the pending list (null, the default) or a sink that applies them as
  // they are made. Discarding builds none at all, for play that reads only the server.
  void SetNoticeSink(ServerNoticeSink* sink) { sink_ = sink; }
  void SetDiscardNotices(bool discard) { discardNotices_ = discard; }
  bool discardsNotices() const { return discardNotices_; }

  // Deals from the start answer held by the match state, or shuffles a fresh deck. False (and
  // nothing emitted) when the start answer is not a full deal or the match already started.
  bool StartGame();
  void TakeCard(int32_t seat);
  // Card 0 is a pass.
  void DropCard(int32_t seat, int32_t cardId);
  void Pass(int32_t seat);
  void SelectWild(int32_t suit);
  void Dobon(int32_t seat, bool declare);

  // Read access for the scene's checks, tests and tools.
  RandomSource& Random() { return random_; }
  const PlayerState& State(int32_t seat) const { return playerState_[seat & 3]; }
  // The seat's hand as a set, kept with the hand.
  CardSet HandCards(int32_t seat) const { return handCards_[seat & 3]; }
  int32_t currentPlayer() const { return currentPlayer_; }
  int32_t lastPlayer() const { return lastPlayer_; }
  int32_t takeCardCount() const { return takeCardCount_; }
  bool isReverse() const { return isReverse_; }
  bool isWaitingWild8() const { return isWaitingWild8_; }
  bool isWaitingDobon() const { return isWaitingDobon_; }
  bool isWaitingDobonReturn() const { return isWaitingDobonReturn_; }
  bool isStarted() const { return started_; }
  bool isEnded() const { return ended_; }
  RESULT_TYPE resultType() const { return resultType_; }
  int32_t StackCount() const { return static_cast<int32_t>(stackedCards_.size()) - stackHead_; }
  std::span<const int32_t> Stack() const {
    return stackedCards_.span().subspan(static_cast<std::size_t>(stackHead_));
  }
  const CardList& DiscardPile() const { return dropedCards_; }
  // The field as the legality filter sees it.
  FieldView Field() const;

 private:
  bool Active() const { return started_ && !ended_ && game_ != nullptr; }
  void Restack();
  void AdvanceTurn();
  void EndMatch(RESULT_TYPE result);
  bool CanDobon(const PlayerState& seat) const;
  template <typename N, typename... Args>
  void Emit(Args&&... args);

  Game* game_ = nullptr;
  ServerNoticeSink* sink_ = nullptr;
  bool discardNotices_ = false;
  RandomSource random_;
  std::array<PlayerState, 4> playerState_{};
  int32_t currentPlayer_ = 0;
  int32_t lastPlayer_ = 0;
  int32_t currentSuit_ = 0;
  int32_t currentNumber_ = 0;
  int32_t takeCardCount_ = 1;
  bool forceSkip_ = false;
  bool isReverse_ = false;
  bool isWaitingWild8_ = false;
  bool isWaitingDobon_ = false;
  bool isWaitingDobonReturn_ = false;
  bool started_ = false;
  bool ended_ = false;
  RESULT_TYPE resultType_ = RESULT_TYPE::AGARI;
  // Cards are drawn from the front: the stack runs from stackHead_ to the end.
  CardList stackedCards_;
  int32_t stackHead_ = 0;
  CardList dropedCards_;  // the last entry is the card on the field
  // Each seat's sum of card numbers, kept with its hand: every play asks it of three seats.
  std::array<int32_t, 4> faceSum_{};
  std::array<CardSet, 4> handCards_{};
};

}  // namespace dobon::match

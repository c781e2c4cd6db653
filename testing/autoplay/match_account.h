#pragma once

// A readable account of one match, written from the client's copy of the match state as it
// changes: the seats, every card played, drawn and passed, the suits named, the dobons, the end
// and the scores. Fed once per frame by whoever runs the match.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/game.h"

namespace dobon::testing {

class MatchAccount {
 public:
  // The seats and the table as they stand when the match starts.
  void Begin(const match::Game& game);
  // Whatever changed since the last call.
  void Observe(const match::Game& game);
  // The standings by score; call once the match has ended.
  void End(const match::Game& game);

  const std::vector<std::string>& lines() const { return lines_; }
  int moves() const { return moves_; }

  // "7♥", "K♠"; "?" for what is not a card.
  static std::string CardName(int32_t cardId);
  static std::string SuitName(int32_t suit);

 private:
  struct Seat {
    std::size_t handSize = 0;
    bool passed = false;
    match::Player::STATE state = match::Player::STATE::INPLAY;
  };

  std::string SeatName(const match::Game& game, int32_t seat) const;
  void Snapshot(const match::Game& game);

  std::vector<std::string> lines_;
  std::array<Seat, 4> seats_{};
  std::size_t fieldCount_ = 0;
  bool reversed_ = false;
  // The eight last played, until its player has named the suit.
  struct Eight {
    int32_t seat = 0;
    int32_t suit = 0;
  };
  std::optional<Eight> eight_;
  int moves_ = 0;
};

}  // namespace dobon::testing

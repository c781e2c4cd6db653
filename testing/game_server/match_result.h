#pragma once

// The result record of a finished match, as the server computes and records it: the local
// player's experience, coins, rank ladder, card growth with evolutions, intimacy with its
// rewards, play records and history, and (when a grand prix runs) the grand-prix figures.
// The single-play end command answers with it; an online match's result notice can carry it.

#include <array>
#include <cstdint>

#include "testing/game_server/command.h"

namespace dobon::game_server::commands {

// What the player staked at the start of the match.
struct MatchStake {
  std::int32_t heartCnt = 1;
  std::int32_t coinUpTicketId = 0;
  std::int32_t cardExpUpTicketId = 0;
  std::int32_t cardDeckId = 1;
};

// How the match ended, by seat; the counters are the local seat's jacks, queens, eights, twos
// and threes played.
struct MatchReport {
  std::array<std::int32_t, 4> scores{};
  std::array<std::int32_t, 4> icons{};  // 0 none, 1 hand emptied, 2 dobon, 3 return, 4 burst
  std::array<std::int32_t, 5> counters{};
  std::int32_t localSeat = 0;
  bool grandPrix = false;  // the match counted for a grand prix
};

// Grants the player (c.userId) what the match earned, writes the play record and history, and
// gives the result record (every key the client's result reader takes). Seats are listed in
// seat order, so the record's order is 0, 1, 2, 3.
json::object ComputeMatchResult(CommandContext& c, const MatchStake& stake,
                                const MatchReport& report);

}  // namespace dobon::game_server::commands

#pragma once

// What the game server and the match server share about online matches: the entry key the
// game server hands out with the match server's address, the players' profiles the match
// server shows, whether a player's match still runs, and the result record of an online match.

#include <array>
#include <boost/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testing/game_server/catalogue.h"
#include "testing/game_server/store.h"

namespace dobon::game_server {

// A player admitted to the match server, as the other seats see it.
struct MatchEntrant {
  std::int64_t userId = 0;
  std::string publicId;  // the user id the client knows itself by
  std::string playerName;
  std::int32_t cardId = 0;
  std::int32_t iconId = 0;
  std::int32_t syogoId = 0;
  std::int32_t syogoCnt = 0;
  std::int32_t playerRank = 1;
  std::vector<std::int32_t> stampIds;         // the stamps of the player's chosen stamp deck
  std::vector<std::int32_t> supportGoodsIds;  // the goods of the chosen support goods deck
};

// The goods of the player's chosen support goods deck, slot by slot, empty slots left out.
std::vector<std::int32_t> SupportGoodsOf(Store& store, std::int64_t userId);

// A fresh entry key for the player (replacing the one before).
std::int32_t IssueMatchEntry(Store& store, std::int64_t userId);
// The player, when the login token and the entry key are the ones this server handed out.
std::optional<MatchEntrant> AdmitMatchEntrant(Store& store, const Catalogue& catalogue,
                                              std::int64_t userId, std::string_view token,
                                              std::int32_t authKey);
// Whether the player's online match still runs (the client then rejoins it). Setting the mark
// again renews it; a mark not renewed for kMatchMarkSeconds has lost its match server (a crash,
// a stop) and reads as no match, so that no player is kept from online play by a match that
// nobody holds.
constexpr std::int64_t kMatchMarkSeconds = 120;
void SetMatchPlaying(Store& store, std::int64_t userId, bool playing);
bool IsMatchPlaying(Store& store, std::int64_t userId);
// The entry key of the player's match while it runs (the key a rejoin authenticates with).
std::optional<std::int32_t> RunningMatchKey(Store& store, std::int64_t userId);
// Clears every player's mark: a match server that starts holds no match.
void ClearMatchMarks(Store& store);

// Experience `gain` into the player's rank ladder: the steps passed, as the rank bar shows them.
boost::json::array GrowPlayerRank(Store& store, const Catalogue& catalogue, std::int64_t userId,
                                  std::int64_t gain);

// How an online match ended for the result record: seat order throughout.
struct OnlineMatchEnd {
  std::int32_t seat = 0;  // the player's own seat
  std::array<std::int32_t, 4> scores{};
  std::array<std::int32_t, 4> icons{};  // 0 none, 1 hand emptied, 2 dobon, 3 return, 4 burst
  // The player's jacks, queens, eights, twos and threes played.
  std::array<std::int32_t, 5> counters{};
  // What the player staked, as its matching message named it.
  std::int32_t heartCnt = 1;
  std::int32_t coinUpTicketId = 0;
  std::int32_t cardExpUpTicketId = 0;
  std::int32_t cardDeckId = 1;
};
// The result record of one player's online match, computed as for single play (what the match
// earned is granted, the play record written), with the player record.
boost::json::object OnlineResultRecord(Store& store, const Catalogue& catalogue,
                                       std::int64_t userId, const OnlineMatchEnd& end);

}  // namespace dobon::game_server

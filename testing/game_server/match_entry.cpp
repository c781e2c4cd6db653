/*
 * Ties a player to an online match from entry to result through one match_entries row per user,
 * which holds the entry key and a playing mark with an expiry time. A key is issued first, since
 * admission compares against it and the playing mark can be set only on a row that exists. While
 * the mark is unexpired, the same key can be read back for a rejoin. When the match ends, the
 * stake is taken from the player's holdings before the shared result computation runs, and the
 * player record is read last so that it shows both.
 */
#include "testing/game_server/match_entry.h"

#include <openssl/rand.h>

#include <algorithm>
#include <ctime>

#include "match/random_source.h"
#include "testing/game_server/match_result.h"

namespace dobon::game_server {
namespace {

namespace json = boost::json;

constexpr int kSeats = 4;
// Stamp and goods slots are numbered from 1, so the loops run from 1 up to and including these
// counts.
constexpr std::int32_t kStampSlots = 5;
constexpr std::int32_t kGoodsSlots = 3;

}  // namespace

std::int32_t IssueMatchEntry(Store& store, std::int64_t userId) {
  // The remainder plus 1 lies in 1 to 2000000000, below the 32-bit signed maximum of 2147483647,
  // so the cast cannot turn negative. For example, raw 4294967295 leaves 294967295 and gives key
  // 294967296.
  std::uint32_t raw = 0;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&raw), sizeof raw) != 1) {
    throw DatabaseError("no random bytes");
  }
  // Positive and never 0, so that an unset key never matches.
  const std::int32_t key = static_cast<std::int32_t>(raw % 2000000000u) + 1;
  // On conflict just auth_key changes, so a playing mark already on the row survives a new key.
  // The previous key stops matching in AdmitMatchEntrant from here on.
  store.db()
      .Prepare(
          "INSERT INTO match_entries(user_id, auth_key) VALUES (?, ?) "
          "ON CONFLICT(user_id) DO UPDATE SET auth_key = excluded.auth_key")
      .Bind(1, userId)
      .Bind(2, key)
      .Run();
  return key;
}

std::vector<std::int32_t> SupportGoodsOf(Store& store, std::int64_t userId) {
  const auto deck = static_cast<std::int32_t>(store.UserValue(userId, "support_goods_deck_id"));
  std::vector<std::int32_t> goods;
  for (std::int32_t slot = 1; slot <= kGoodsSlots; ++slot) {
    // An id of 0 means an empty slot. Skipping it closes the gap, so slots holding 7, 0 and 9 give
    // {7, 9} and a position in the result is not a slot number.
    const std::int64_t id = store.DeckSlot(userId, Store::kGoods, deck, slot);
    if (id != 0) goods.push_back(static_cast<std::int32_t>(id));
  }
  return goods;
}

std::optional<MatchEntrant> AdmitMatchEntrant(Store& store, const Catalogue& catalogue,
                                              std::int64_t userId, std::string_view token,
                                              std::int32_t authKey) {
  // Key 0 is turned away before any query, matching IssueMatchEntry, which does not hand out 0.
  if (userId <= 0 || authKey == 0 || !store.UserExists(userId)) return std::nullopt;
  if (!store.TokenMatches(userId, token)) return std::nullopt;
  auto entry = store.db().Prepare("SELECT auth_key FROM match_entries WHERE user_id = ?");
  entry.Bind(1, userId);
  // A user without a row is refused just like one with a different key. The row is only read, so
  // the same key admits the player again until IssueMatchEntry replaces it, which a rejoin depends
  // on.
  if (!entry.Step() || entry.Int(0) != authKey) return std::nullopt;

  MatchEntrant e;
  e.userId = userId;
  e.publicId = store.UserText(userId, "public_id");
  e.playerName = store.UserText(userId, "player_name");
  e.iconId = static_cast<std::int32_t>(store.UserValue(userId, "icon_id"));
  e.syogoId = static_cast<std::int32_t>(store.UserValue(userId, "syogo_id"));
  // Without a syogoId the count is 0; with one it is at least 1, even when the store counts none
  // owned.
  e.syogoCnt = e.syogoId == 0 ? 0 : std::max(1, store.OwnedCount(userId, Store::kSyogo, e.syogoId));
  e.playerRank = static_cast<std::int32_t>(store.UserValue(userId, "player_rank"));
  const auto deck = static_cast<std::int32_t>(store.UserValue(userId, "card_deck_id"));
  // The card comes from slot 0 of the chosen deck, and a stored deck id below 1 is read as deck 1.
  const json::object card =
      store.IdolCard(store.DeckSlot(userId, Store::kCardDeck, std::max(deck, 1), 0), catalogue);
  e.cardId = static_cast<std::int32_t>(NumberOr(card, "cardId", 0));
  const auto stamps = static_cast<std::int32_t>(store.UserValue(userId, "stamp_deck_id"));
  for (std::int32_t slot = 1; slot <= kStampSlots; ++slot) {
    const std::int64_t id = store.DeckSlot(userId, Store::kStamp, std::max(stamps, 1), slot);
    if (id != 0) e.stampIds.push_back(static_cast<std::int32_t>(id));
  }
  e.supportGoodsIds = SupportGoodsOf(store, userId);
  return e;
}

void SetMatchPlaying(Store& store, std::int64_t userId, bool playing) {
  // This is a plain UPDATE, so a user who was never issued a key gets no mark. The expiry is an
  // absolute time: a mark set at second 1000 holds until 1120, and setting it again moves that
  // forward. Clearing zeroes both columns.
  store.db()
      .Prepare("UPDATE match_entries SET playing = ?, playing_until = ? WHERE user_id = ?")
      .Bind(1, playing ? 1 : 0)
      .Bind(2, playing ? Store::EpochNow() + kMatchMarkSeconds : 0)
      .Bind(3, userId)
      .Run();
}

bool IsMatchPlaying(Store& store, std::int64_t userId) {
  return RunningMatchKey(store, userId).has_value();
}

std::optional<std::int32_t> RunningMatchKey(Store& store, std::int64_t userId) {
  std::int32_t key = 0;
  bool playing = false;
  {
    // The inner block destroys this statement before SetMatchPlaying updates the same row, so the
    // read is finished when the write starts.
    auto entry = store.db().Prepare(
        "SELECT playing, playing_until, auth_key FROM match_entries WHERE user_id = ?");
    entry.Bind(1, userId);
    if (!entry.Step() || entry.Int(0) == 0) return std::nullopt;
    // The comparison is strict: a mark whose expiry equals the current second has already lapsed.
    playing = entry.Int64(1) > Store::EpochNow();
    key = entry.Int(2);
  }
  if (!playing) {
    // A lapsed mark is cleared on sight, so this lookup, and IsMatchPlaying through it, can write
    // to the database.
    SetMatchPlaying(store, userId, false);
    return std::nullopt;
  }
  return key;
}

void ClearMatchMarks(Store& store) {
  // Keys stay in place; only the marks go.
  store.db().Exec("UPDATE match_entries SET playing = 0, playing_until = 0 WHERE playing != 0");
}

json::array GrowPlayerRank(Store& store, const Catalogue& catalogue, std::int64_t userId,
                           std::int64_t gain) {
  const json::object& settings = catalogue.File("settings");
  const std::int64_t base = NumberOr(settings, "rankExpBase", 100);
  const std::int64_t step = NumberOr(settings, "rankExpStep", 50);
  const std::int64_t maxRank = NumberOr(settings, "maxRank", 99);
  std::int64_t rank = store.UserValue(userId, "player_rank");
  std::int64_t exp = store.UserValue(userId, "player_exp");
  // The rank bar reads entry 0 as the state before the match, entry 1 as the end of its first
  // bar and each further entry as one more rank reached.
  json::array steps;
  steps.push_back(
      json::object{{"playerRank", rank}, {"exp", exp}, {"maxExp", base + step * (rank - 1)}});
  // With base 100 and step 50, rank 1 with 80 exp gaining 200 holds 280. It fills 100 at rank 1,
  // then 150 at rank 2, and stops at rank 3 with 30 of 200. The steps are 80/100, 100/100, 150/150
  // and 30/200.
  exp += gain;
  for (;;) {
    const std::int64_t maxExp = base + step * (rank - 1);
    if (exp < maxExp || rank >= maxRank) {
      // At the top rank the surplus is dropped, leaving at most a full bar. Below it, exp stays
      // under maxExp because a full bar moves on to the next rank.
      if (rank >= maxRank) exp = std::min(exp, maxExp);
      steps.push_back(json::object{{"playerRank", rank}, {"exp", exp}, {"maxExp", maxExp}});
      break;
    }
    steps.push_back(json::object{{"playerRank", rank}, {"exp", maxExp}, {"maxExp", maxExp}});
    exp -= maxExp;
    ++rank;
  }
  store.SetUserValue(userId, "player_rank", rank);
  store.SetUserValue(userId, "player_exp", exp);
  return steps;
}

json::object OnlineResultRecord(Store& store, const Catalogue& catalogue, std::int64_t userId,
                                const OnlineMatchEnd& end) {
  static const json::object kNoRequest;
  match::RandomSource random(static_cast<std::uint64_t>(userId) * 2654435761u + 1);
  const std::time_t seconds = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char now[32];
  // The same year-first UTC form that WeekOf in the mission code parses; its 19 characters and
  // terminator fit the buffer.
  std::strftime(now, sizeof now, "%Y/%m/%d %H:%M:%S", &utc);
  CommandContext c{kNoRequest, store, catalogue, random, now, 0, {}, {}, {}};
  c.userId = userId;

  // The stake as the client named it counts only as far as the player holds it, and is spent.
  commands::MatchStake stake;
  const std::int64_t hearts = store.UserValue(userId, "heart");
  // The named stake is forced into 1 to 3, then limited to the hearts held: 9 named with 2 held
  // spends 2. With no hearts nothing is spent, yet the stake below still counts as 1.
  const std::int64_t bet = std::min<std::int64_t>(std::clamp(end.heartCnt, 1, 3), hearts);
  store.SetUserValue(userId, "heart", hearts - std::max<std::int64_t>(bet, 0));
  stake.heartCnt = static_cast<std::int32_t>(std::max<std::int64_t>(bet, 1));
  // Takes one ticket and returns its id, or returns 0 when none was named or the player holds
  // none, so an unowned ticket enters the stake as no ticket.
  auto spend = [&](std::string_view kind, std::int32_t id) {
    if (id == 0 || store.OwnedCount(userId, kind, id) <= 0) return 0;
    store.AddOwned(userId, kind, id, -1);
    return id;
  };
  stake.coinUpTicketId = spend(Store::kCoinUpTicket, end.coinUpTicketId);
  stake.cardExpUpTicketId = spend(Store::kCardExpUpTicket, end.cardExpUpTicketId);
  const std::int64_t decks = NumberOr(catalogue.File("settings"), "cardDeckCount", 3);
  // A deck number outside 1 to the configured count falls back to deck 1.
  stake.cardDeckId = end.cardDeckId >= 1 && end.cardDeckId <= decks ? end.cardDeckId : 1;
  commands::MatchReport report;
  report.scores = end.scores;
  report.icons = end.icons;
  report.counters = end.counters;
  // Keeps the seat within the four entries of the per-seat arrays.
  report.localSeat = std::clamp(end.seat, 0, kSeats - 1);
  json::object result = commands::ComputeMatchResult(c, stake, report);
  // Read after the computation, so the player record includes the hearts and tickets spent above
  // and whatever the match granted.
  result["userData"] = store.UserData(userId, catalogue);
  return result;
}

}  // namespace dobon::game_server

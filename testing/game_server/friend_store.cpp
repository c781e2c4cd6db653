// What the store keeps of friendships: the friend lists of "userInfo", the badges of new
// friends and received applications, and the coins' cool-downs.

#include <algorithm>
#include <chrono>
#include <tuple>
#include <utility>
#include <vector>

#include "testing/game_server/store.h"

namespace dobon::game_server {
namespace {

namespace json = boost::json;

// The recommended query binds this as its LIMIT, so at most ten players are read and described for
// that list.
constexpr std::size_t kRecommendedCount = 10;

}  // namespace

// Whole seconds since the Unix epoch; duration_cast drops the fraction. The stored cool-down ends
// must be in the same unit, since they are compared with this value directly.
std::int64_t Store::EpochNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A result of 0 means that no user has this public id, so a caller has to test for 0 before using
// it as a user id.
std::int64_t Store::UserByPublicId(std::string_view publicId) {
  auto statement = db_.Prepare("SELECT user_id FROM users WHERE public_id = ?");
  statement.Bind(1, publicId);
  return statement.Step() ? statement.Int64(0) : 0;
}

// Looks only at the row owned by userId. That is enough while friendships are written as
// MakeFriends does it, with one row in each direction.
bool Store::AreFriends(std::int64_t userId, std::int64_t otherId) {
  auto statement = db_.Prepare("SELECT 1 FROM friends WHERE user_id = ? AND friend_id = ?");
  statement.Bind(1, userId).Bind(2, otherId);
  return statement.Step();
}

// The direction counts: an application from 1 to 2 is not found when asked for as from 2 to 1.
bool Store::HasApplied(std::int64_t fromId, std::int64_t toId) {
  auto statement = db_.Prepare("SELECT 1 FROM friend_applications WHERE from_id = ? AND to_id = ?");
  statement.Bind(1, fromId).Bind(2, toId);
  return statement.Step();
}

std::int32_t Store::FriendCoinRemainSec(std::int64_t userId) {
  // The cool-down is kept as the moment it ends.
  const std::int64_t readyAt = UserValue(userId, "friend_coin_at");
  // An end at 1000 asked for at 940 gives 60; asked for at 1100 it gives 0, not -100. The upper
  // bound of 1 << 30 keeps the narrowing to 32 bits from losing anything.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(readyAt - EpochNow(), 0, 1 << 30));
}

// Builds the description of one user that all the lists in AddFriendInfo share. An unknown user
// gives an empty object, to which the callers still add their own keys.
json::object Store::FriendKeys(std::int64_t userId, const Catalogue& catalogue) {
  auto row = db_.Prepare(
      "SELECT public_id, player_name, player_rank, member_id, icon_id, syogo_id, card_deck_id "
      "FROM users WHERE user_id = ?");
  row.Bind(1, userId);
  json::object friendKeys;
  if (!row.Step()) return friendKeys;
  // The indexes follow the column order of the SELECT, not the order of reading here, so a column
  // added in the middle shifts them all.
  const std::int32_t syogoId = row.Int(5);
  const std::int32_t cardDeckId = row.Int(6);
  const std::string publicId = row.Text(0);
  const std::string name = row.Text(1);
  const std::int32_t rank = row.Int(2);
  const std::int32_t memberId = row.Int(3);
  const std::int32_t iconId = row.Int(4);
  // The card shown for a user is the one in slot 0 of the card deck the user has selected; if it
  // has no cardId, 0 is sent.
  const json::object card = IdolCard(DeckSlot(userId, kCardDeck, cardDeckId, 0), catalogue);
  friendKeys["userId"] = publicId;
  friendKeys["playerName"] = name;
  friendKeys["playerRank"] = rank;
  friendKeys["userType"] = 1;
  friendKeys["memberId"] = memberId;
  friendKeys["cardId"] = NumberOr(card, "cardId", 0);
  friendKeys["iconId"] = iconId;
  friendKeys["syogoId"] = syogoId;
  // A positive syogoId counts at least once: an owned count of 0 is sent as 1, while 3 stays 3. An
  // id of 0 or less gives 0 without a lookup.
  friendKeys["syogoCnt"] = syogoId <= 0 ? 0 : std::max(1, OwnedCount(userId, kSyogo, syogoId));
  friendKeys["lastPlayMsg"] = "24時間以内";
  return friendKeys;
}

// Writes one row for each direction, because is_new and coin_ready_at belong to one side's view of
// the friendship. Both columns are left to the table's defaults. OR IGNORE skips a row that would
// break a uniqueness rule instead of failing, and so leaves the existing marks as they are.
void Store::MakeFriends(std::int64_t a, std::int64_t b) {
  for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
    db().Prepare("INSERT OR IGNORE INTO friends(user_id, friend_id) VALUES (?, ?)")
        .Bind(1, from)
        .Bind(2, to)
        .Run();
  }
}

// Replaces the four friend lists in info but appends to its badges, so a second call on the same
// object would add both badges again.
void Store::AddFriendInfo(std::int64_t userId, const Catalogue& catalogue, json::object& info) {
  const std::int64_t now = EpochNow();
  std::int32_t newFriends = 0;
  json::array friends;
  {
    auto statement = db_.Prepare(
        "SELECT friend_id, is_new, coin_ready_at FROM friends WHERE user_id = ? "
        "ORDER BY friend_id");
    statement.Bind(1, userId);
    // The rows are gathered first, so this query has been read to its end before FriendKeys runs
    // several more for each friend.
    std::vector<std::tuple<std::int64_t, bool, std::int64_t>> rows;
    while (statement.Step()) {
      rows.emplace_back(statement.Int64(0), statement.Int(1) != 0, statement.Int64(2));
    }
    for (const auto& [friendId, isNew, readyAt] : rows) {
      json::object row = FriendKeys(friendId, catalogue);
      row["canSendHeart"] = readyAt <= now;  // the moment the friend may get coins again
      row["isNew"] = isNew;
      if (isNew) ++newFriends;
      friends.push_back(std::move(row));
    }
  }
  // Applications, received (with their "new" marks) and sent.
  auto applications = [&](const char* sql, bool withNew, std::int32_t* newCount) {
    // Each query passed in takes the player as its one parameter and returns the other user's id
    // and then a "new" mark. The query for sent applications selects a constant 0 to fit that
    // shape.
    json::array list;
    auto statement = db_.Prepare(sql);
    statement.Bind(1, userId);
    std::vector<std::pair<std::int64_t, bool>> rows;
    while (statement.Step()) rows.emplace_back(statement.Int64(0), statement.Int(1) != 0);
    for (const auto& [otherId, isNew] : rows) {
      json::object row = FriendKeys(otherId, catalogue);
      if (withNew) row["isNew"] = isNew;
      // The count is wanted for received applications only; the call for sent ones passes nullptr.
      if (newCount && isNew) ++*newCount;
      list.push_back(std::move(row));
    }
    return list;
  };
  std::int32_t newPending = 0;
  info["friendPendingList"] = applications(
      "SELECT from_id, is_new FROM friend_applications WHERE to_id = ? ORDER BY from_id", true,
      &newPending);
  info["friendApplicationList"] = applications(
      "SELECT to_id, 0 FROM friend_applications WHERE from_id = ? ORDER BY to_id", false, nullptr);
  // Recommended: the newest players that are neither friends nor in an application with the
  // player.
  json::array recommended;
  {
    // The numbered ?1 is used in several places but bound once. Applications are excluded in both
    // directions, and "newest" means the highest user_id.
    auto statement = db_.Prepare(
        "SELECT user_id FROM users u WHERE user_id <> ?1 "
        "AND NOT EXISTS (SELECT 1 FROM friends f WHERE f.user_id = ?1 AND f.friend_id = u.user_id) "
        "AND NOT EXISTS (SELECT 1 FROM friend_applications a WHERE "
        "(a.from_id = ?1 AND a.to_id = u.user_id) OR (a.to_id = ?1 AND a.from_id = u.user_id)) "
        "ORDER BY user_id DESC LIMIT ?2");
    statement.Bind(1, userId).Bind(2, static_cast<std::int64_t>(kRecommendedCount));
    std::vector<std::int64_t> ids;
    while (statement.Step()) ids.push_back(statement.Int64(0));
    for (std::int64_t id : ids) recommended.push_back(FriendKeys(id, catalogue));
  }
  info["userFriendList"] = std::move(friends);
  info["recommendedFriendList"] = std::move(recommended);
  // Looking up a missing key creates a null value, which is not an array and so becomes an empty
  // one. An array already there is kept and extended.
  json::array& badges = info["userIconBudgeList"].is_array()
                            ? info["userIconBudgeList"].as_array()
                            : info["userIconBudgeList"].emplace_array();
  // Both badges are sent even when their count is 0.
  badges.push_back(json::object{{"budgeType", 5}, {"dispCnt", newFriends}});
  badges.push_back(json::object{{"budgeType", 6}, {"dispCnt", newPending}});
}

}  // namespace dobon::game_server

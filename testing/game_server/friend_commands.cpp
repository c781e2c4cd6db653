// The commands of the friend screens, the invitation links and the rankings. Friend commands
// name the other player by the public id ("targetUserId"), as the friend records do.

#include <algorithm>
#include <string>
#include <vector>

#include "testing/game_server/command.h"

namespace dobon::game_server::commands {
namespace {

constexpr std::int64_t kDefaultCoinCoolDownSec = 1800;
constexpr std::int64_t kPerFriendCoolDownSec = 24 * 60 * 60;
constexpr std::int32_t kFriendCoins = 100;
constexpr std::int32_t kRewardCoin = 20;
constexpr std::int32_t kFriendPresentBox = 2;
constexpr std::int32_t kCoinsAfterVideo = 21;
constexpr std::int32_t kCoinsAfterFailedVideo = 11;
constexpr std::size_t kTopPlaces = 100;
constexpr std::int64_t kAroundOwn = 5;  // places above and below the player's own

const json::object& Settings(const CommandContext& c) {
  return c.catalogue.File("settings");
}

// The other player named by the request's "targetUserId"; never the player.
std::int64_t Target(CommandContext& c) {
  const std::string publicId = c.Text("targetUserId");
  if (publicId.empty() || publicId.size() > 32) Fail(kBadValue);
  const std::int64_t target = c.store.UserByPublicId(publicId);
  if (target == 0 || target == c.userId) Fail(kNotFound);
  return target;
}

std::int64_t FriendCount(CommandContext& c, std::int64_t userId) {
  auto statement = c.store.db().Prepare("SELECT COUNT(*) FROM friends WHERE user_id = ?");
  statement.Bind(1, userId);
  return statement.Step() ? statement.Int64(0) : 0;
}

void Befriend(CommandContext& c, std::int64_t a, std::int64_t b) {
  const std::int64_t limit = NumberOr(Settings(c), "maxFriendCnt", 30);
  if (FriendCount(c, a) >= limit || FriendCount(c, b) >= limit) {
    Fail(kBadValue, "フレンドの上限に達しています");
  }
  c.store.MakeFriends(a, b);
  for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
    c.store.db()
        .Prepare("DELETE FROM friend_applications WHERE from_id = ? AND to_id = ?")
        .Bind(1, from)
        .Bind(2, to)
        .Run();
  }
}

// The checks before coins go to a friend: a friend, the player's cool-down over, and the
// friend's own cool-down over.
void CheckCoins(CommandContext& c, std::int64_t target) {
  if (!c.store.AreFriends(c.userId, target)) Fail(kNotFound);
  if (c.store.FriendCoinRemainSec(c.userId) > 0) Fail(kBadValue, "まだコインを送れません");
  auto statement =
      c.store.db().Prepare("SELECT coin_ready_at FROM friends WHERE user_id = ? AND friend_id = ?");
  statement.Bind(1, c.userId).Bind(2, target);
  if (statement.Step() && statement.Int64(0) > Store::EpochNow()) {
    Fail(kBadValue, "このフレンドには今日はもうコインを送れません");
  }
}

// One player ranking: "pointType", the first hundred places and the places around the player.
// `memberId` limits it to the fans of one member (0: everyone). Places are by points, then by
// user id; everything is read through the ranking indexes, so the cost does not grow with the
// players below the ones sent.
json::object PlayerRanking(CommandContext& c, std::int32_t memberId, std::int32_t pointType) {
  // The fans of one member, or everyone; ?1 is the member.
  const std::string among = memberId == 0 ? "" : "member_id = ?1 AND ";
  auto row = [&](Database::Statement& statement, std::int64_t place) {
    const std::int32_t syogoId = statement.Int(3);
    return json::object{
        {"ranking", place},
        {"userId", statement.Int64(0)},
        {"playerName", statement.Text(1)},
        {"userType", 1},
        {"iconId", statement.Int(2)},
        {"syogoId", syogoId},
        {"syogoCnt", syogoId <= 0 ? 0 : 1},
        {"memberId", statement.Int(4)},
        {"point", statement.Int64(5)},
    };
  };
  const std::string columns =
      "SELECT user_id, player_name, icon_id, syogo_id, member_id, event_point FROM users WHERE ";
  json::array top;
  {
    auto statement = c.store.db().Prepare(
        columns + among + "event_point > 0 ORDER BY event_point DESC, user_id LIMIT ?2");
    statement.Bind(1, memberId).Bind(2, static_cast<std::int64_t>(kTopPlaces));
    while (statement.Step())
      top.push_back(row(statement, static_cast<std::int64_t>(top.size()) + 1));
  }
  json::array around;
  const std::int64_t points = c.store.UserValue(c.userId, "event_point");
  const bool ranked =
      points > 0 && (memberId == 0 || c.store.UserValue(c.userId, "member_id") == memberId);
  if (ranked) {
    // Ahead of the player: more points, or as many and a smaller user id (?2 points, ?3 id).
    // Each range has its bounds on the index's first column, so that only it is read.
    const std::string ahead = "event_point >= ?2 AND (event_point > ?2 OR user_id < ?3)";
    const std::string behind =
        "event_point > 0 AND event_point <= ?2 AND (event_point < ?2 OR user_id >= ?3)";
    // The place: the players with more points in the player's own range of 64 points, then
    // the tallies of the ranges above it at each width (a few hundred rows at most), then the
    // ties ahead.
    std::int64_t place = 1;
    {
      auto more = c.store.db().Prepare(
          "SELECT (SELECT COUNT(*) FROM users WHERE " + among +
          "event_point > ?2 AND event_point < (((?2 >> 6) + 1) << 6)) + "
          "(SELECT IFNULL(SUM(players), 0) FROM point_tally WHERE member_id = ?1 AND level = 1 "
          "AND bucket > (?2 >> 6) AND bucket < (((?2 >> 12) + 1) << 6)) + "
          "(SELECT IFNULL(SUM(players), 0) FROM point_tally WHERE member_id = ?1 AND level = 2 "
          "AND bucket > (?2 >> 12) AND bucket < (((?2 >> 18) + 1) << 6)) + "
          "(SELECT IFNULL(SUM(players), 0) FROM point_tally WHERE member_id = ?1 AND level = 3 "
          "AND bucket > (?2 >> 18))");
      more.Bind(1, memberId).Bind(2, points);
      if (more.Step()) place += more.Int64(0);
    }
    {
      auto tied = c.store.db().Prepare("SELECT COUNT(*) FROM users WHERE " + among +
                                       "event_point = ?2 AND user_id < ?3");
      tied.Bind(1, memberId).Bind(2, points).Bind(3, c.userId);
      if (tied.Step()) place += tied.Int64(0);
    }
    {
      auto before = c.store.db().Prepare(columns + among + ahead +
                                         " ORDER BY event_point, user_id DESC LIMIT ?4");
      before.Bind(1, memberId).Bind(2, points).Bind(3, c.userId).Bind(4, kAroundOwn);
      json::array rows;
      while (before.Step())
        rows.push_back(row(before, place - 1 - static_cast<std::int64_t>(rows.size())));
      for (auto it = rows.rbegin(); it != rows.rend(); ++it) around.push_back(std::move(*it));
    }
    auto after = c.store.db().Prepare(columns + among + behind +
                                      " ORDER BY event_point DESC, user_id LIMIT ?4");
    after.Bind(1, memberId).Bind(2, points).Bind(3, c.userId).Bind(4, kAroundOwn + 1);
    for (std::int64_t next = place; after.Step(); ++next) around.push_back(row(after, next));
  }
  return json::object{{"pointType", pointType},
                      {"top100List", std::move(top)},
                      {"containsOwnList", std::move(around)}};
}

// The member ranking: the points of every member's fans together.
json::array MemberRanking(CommandContext& c) {
  auto statement = c.store.db().Prepare(
      "SELECT member_id, SUM(event_point) AS total FROM users "
      "WHERE event_point > 0 AND member_id > 0 GROUP BY member_id ORDER BY total DESC, member_id");
  json::array rows;
  while (statement.Step()) {
    const std::int64_t place = static_cast<std::int64_t>(rows.size()) + 1;
    rows.push_back(json::object{{"ranking", place},
                                {"memberId", statement.Int(0)},
                                {"point", statement.Int64(1)},
                                {"senbatsuType", place <= 3 ? 1 : 0},
                                {"isPreSenbatsuMember", place <= 3},
                                {"isSnsMember", false}});
  }
  return rows;
}

}  // namespace

void GetFriendInfo(CommandContext& c) {
  const std::int32_t type = c.Int("type");
  if (type < 1 || type > 4) Fail(kBadValue);
  c.withUserInfo = true;
}

void SearchFriend(CommandContext& c) {
  const std::string publicId = c.Text("targetUserId");
  const std::int64_t target = publicId.size() > 32 ? 0 : c.store.UserByPublicId(publicId);
  c.answer["isSuccessSearch"] = target != 0;
  if (target == 0) return;
  json::object hit = c.store.FriendKeys(target, c.catalogue);
  hit.erase("syogoCnt");  // a search hit has none
  // 0: may apply; 1: the player; 2: a friend already; 3: an application already open.
  std::int32_t status = 0;
  if (target == c.userId) {
    status = 1;
  } else if (c.store.AreFriends(c.userId, target)) {
    status = 2;
  } else if (c.store.HasApplied(c.userId, target) || c.store.HasApplied(target, c.userId)) {
    status = 3;
  }
  hit["status"] = status;
  c.answer["searchResult"] = std::move(hit);
}

void ApplyFriend(CommandContext& c) {
  const std::int64_t target = Target(c);
  if (c.store.AreFriends(c.userId, target)) Fail(kBadValue, "すでにフレンドです");
  if (c.store.HasApplied(c.userId, target) || c.store.HasApplied(target, c.userId)) {
    Fail(kBadValue, "すでに申請しています");
  }
  c.store.db()
      .Prepare("INSERT INTO friend_applications(from_id, to_id) VALUES (?, ?)")
      .Bind(1, c.userId)
      .Bind(2, target)
      .Run();
  c.withUserInfo = true;
}

void CancelApplyFriend(CommandContext& c) {
  const std::int64_t target = Target(c);
  if (!c.store.HasApplied(c.userId, target)) Fail(kNotFound);
  c.store.db()
      .Prepare("DELETE FROM friend_applications WHERE from_id = ? AND to_id = ?")
      .Bind(1, c.userId)
      .Bind(2, target)
      .Run();
  c.withUserInfo = true;
}

void ReplyFriend(CommandContext& c) {
  const std::int64_t target = Target(c);
  const bool accept = c.Bool("isAccept");
  // An invitation the player looked up stands as an application of the inviter.
  if (!c.store.HasApplied(target, c.userId)) Fail(kNotFound);
  if (accept) {
    Befriend(c, c.userId, target);
  } else {
    c.store.db()
        .Prepare("DELETE FROM friend_applications WHERE from_id = ? AND to_id = ?")
        .Bind(1, target)
        .Bind(2, c.userId)
        .Run();
  }
  c.withUserInfo = true;
}

void BreakFriend(CommandContext& c) {
  const std::int64_t target = Target(c);
  if (!c.store.AreFriends(c.userId, target)) Fail(kNotFound);
  c.store.db()
      .Prepare(
          "DELETE FROM friends WHERE (user_id = ?1 AND friend_id = ?2) OR "
          "(user_id = ?2 AND friend_id = ?1)")
      .Bind(1, c.userId)
      .Bind(2, target)
      .Run();
  c.withUserInfo = true;
}

void CheckSendFriendHeart(CommandContext& c) {
  CheckCoins(c, Target(c));
}

void SendFriendHeart(CommandContext& c) {
  const std::int64_t target = Target(c);
  const std::int32_t type = c.Int("type");
  if (type != kCoinsAfterVideo && type != kCoinsAfterFailedVideo) Fail(kBadValue);
  CheckCoins(c, target);
  const std::int64_t now = Store::EpochNow();
  c.store.SetUserValue(
      c.userId, "friend_coin_at",
      now + NumberOr(Settings(c), "friendCoinCoolDownSec", kDefaultCoinCoolDownSec));
  c.store.db()
      .Prepare("UPDATE friends SET coin_ready_at = ? WHERE user_id = ? AND friend_id = ?")
      .Bind(1, now + kPerFriendCoolDownSec)
      .Bind(2, c.userId)
      .Bind(3, target)
      .Run();
  const std::string name = c.store.UserText(c.userId, "player_name");
  c.store.AddPresent(target, kFriendPresentBox, kRewardCoin, 0, kFriendCoins,
                     "フレンドからのコイン", name + "さんからコインが届きました", c.now);
  c.withUserInfo = true;
}

void CreateSnsInviteUrl(CommandContext& c) {
  // Only the digest of the transaction id is kept, as with the other secrets.
  const std::string transactionId = Store::RandomHex(12);
  c.store.db()
      .Prepare("INSERT INTO invitations(transaction_hash, user_id, created_at) VALUES (?, ?, ?)")
      .Bind(1, Store::Digest(transactionId))
      .Bind(2, c.userId)
      .Bind(3, c.now)
      .Run();
  const std::string publicId = c.store.UserText(c.userId, "public_id");
  c.answer["urlMessage"] = "一緒にドボンで遊ぼう！\ndobon://invite?inviteUserId=" + publicId +
                           "&inviteTransactionId=" + transactionId;
}

void GetSnsFriendInviteInfo(CommandContext& c) {
  const std::string publicId = c.Text("inviteUserId");
  const std::string transactionId = c.Text("inviteTransactionId");
  const std::int64_t inviter = publicId.size() > 32 ? 0 : c.store.UserByPublicId(publicId);
  auto invitation =
      c.store.db().Prepare("SELECT 1 FROM invitations WHERE transaction_hash = ? AND user_id = ?");
  invitation.Bind(1, Store::Digest(transactionId)).Bind(2, inviter);
  if (inviter == 0 || !invitation.Step()) {
    c.answer["inviteFriendMsg"] = "この招待は無効です";
    return;
  }
  if (inviter == c.userId) {
    c.answer["inviteFriendMsg"] = "ご自身の招待です";
    return;
  }
  if (c.store.AreFriends(c.userId, inviter)) {
    c.answer["inviteFriendMsg"] = "すでにフレンドです";
    return;
  }
  c.store.db()
      .Prepare("INSERT OR IGNORE INTO friend_applications(from_id, to_id, is_new) VALUES (?, ?, 0)")
      .Bind(1, inviter)
      .Bind(2, c.userId)
      .Run();
  c.answer["inviteFriend"] = c.store.FriendKeys(inviter, c.catalogue);
  c.answer["inviteFriendMsg"] = "";
}

void GetGameRanking(CommandContext& c) {
  const std::int32_t type = c.Int("rankingType");
  const std::int32_t memberId = c.Int("memberId");
  const std::string eventName = TextOr(Settings(c), "eventName", "ドボンイベント");
  switch (type) {
    case 0:
      c.answer["canRequestRankingTypeList"] = json::array{
          json::object{{"rankingType", 100},
                       {"eventName", eventName},
                       {"openDt", "開催中"},
                       {"imageUrl", ""},
                       {"isTallying", false}},
          json::object{{"rankingType", 200},
                       {"eventName", eventName + " メンバーランキング"},
                       {"openDt", "開催中"},
                       {"imageUrl", ""},
                       {"isTallying", false}},
      };
      break;
    case 100:
      c.answer["currentNormalRanking"] = PlayerRanking(c, 0, 1);
      break;
    case 200:
      c.answer["currentIdolRankingList"] = MemberRanking(c);
      break;
    case 210:
      if (memberId <= 0) Fail(kBadValue);
      c.answer["currentSpecialRanking"] = PlayerRanking(c, memberId, 1);
      break;
    case 101:
    case 201:
    case 211:
    case 220:
    case 221:
      break;  // no past event and no idol-only ranking on this server: the keys stay away
    default:
      Fail(kBadValue);
  }
}

}  // namespace dobon::game_server::commands

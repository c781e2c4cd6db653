// The commands of the player's screens: name, icon, title, favourite member and home card,
// hearts, videos and the review prompt, "new" marks, presents, news, play history, card movies,
// the gacha, the online-mode information and the terms text's version.

#include <algorithm>
#include <optional>
#include <vector>

#include "testing/game_server/command.h"
#include "testing/game_server/match_entry.h"

namespace dobon::game_server::commands {
namespace {

// The count at which UseHeartItem refuses an item, and the count an item fills the hearts up to.
constexpr std::int32_t kMaxHeartByTime = 5;
// The one "type" for which PlayVideo pays; any other value is accepted without a reward.
constexpr std::int32_t kVideoWatched = 20;
// A claimed present of this reward type sets isDispSyogoDialog.
constexpr std::int32_t kRewardSyogo = 50;
// Claimed presents of this reward type are listed again by id in supportGoodsInfoList.
constexpr std::int32_t kRewardSupportGoods = 41;

// Lists one box's unreceived presents, oldest sequence first, or an empty array when there are
// none. Both the listing and the claim use it, so a claim that calls it after its updates shows
// only what is left.
json::array Presents(CommandContext& c, std::int32_t boxType) {
  json::array list;
  auto statement = c.store.db().Prepare(
      "SELECT present_seq, reward_type, reward_id, reward_cnt, title, body FROM presents "
      "WHERE user_id = ? AND box_type = ? AND received = 0 ORDER BY present_seq");
  statement.Bind(1, c.userId).Bind(2, boxType);
  while (statement.Step()) {
    list.push_back(json::object{{"presentSeq", statement.Int64(0)},
                                {"rewardType", statement.Int(1)},
                                {"rewardId", statement.Int(2)},
                                {"rewardCnt", statement.Int(3)},
                                {"title", statement.Text(4)},
                                {"body", statement.Text(5)}});
  }
  return list;
}

// The serial comes from the request, so the user id in the query ties it to the player. A serial
// that doesn't exist and one that belongs to somebody else both give false, and the callers answer
// kNotFound for either.
bool OwnsCard(CommandContext& c, std::int64_t serial) {
  auto statement = c.store.db().Prepare("SELECT 1 FROM cards WHERE serial = ? AND user_id = ?");
  statement.Bind(1, serial).Bind(2, c.userId);
  return statement.Step();
}

}  // namespace

// PlayerName runs before the store is touched, so a name it refuses leaves the old one in place.
void ChangeName(CommandContext& c) {
  c.store.SetUserText(c.userId, "player_name", PlayerName(c));
}

void ChangeIcon(CommandContext& c) {
  const std::int32_t iconId = c.Int("iconId");
  if (c.store.OwnedCount(c.userId, Store::kIcon, iconId) <= 0) Fail(kNotFound);
  c.store.SetUserValue(c.userId, "icon_id", iconId);
}

void ChangeSyogo(CommandContext& c) {
  const std::int32_t syogoId = c.Int("syogoId");
  // 0 is stored without an ownership check, whereas ChangeIcon makes no such exception.
  if (syogoId != 0 && c.store.OwnedCount(c.userId, Store::kSyogo, syogoId) <= 0) Fail(kNotFound);
  c.store.SetUserValue(c.userId, "syogo_id", syogoId);
}

void SelectOshiMember(CommandContext& c) {
  const std::int32_t memberId = c.Int("memberId");
  const json::object* member = c.catalogue.FindRecord("mstIdolMemberList", "memberId", memberId);
  // An unknown member is kNotFound, a graduated one kBadValue. The lines after this use the
  // pointer, so they rely on Fail not returning.
  if (member == nullptr) Fail(kNotFound);
  // A missing or non-boolean isGraduate counts as not graduated.
  const json::value* graduate = member->if_contains("isGraduate");
  if (graduate != nullptr && graduate->is_bool() && graduate->as_bool()) Fail(kBadValue);
  c.store.SetUserValue(c.userId, "member_id", memberId);
}

void ChangeHomeLockCard(CommandContext& c) {
  const std::int64_t serial = c.Long("cardSerialNo");
  if (!OwnsCard(c, serial)) Fail(kNotFound);
  c.store.SetUserValue(c.userId, "home_card_serial", serial);
}

// Spends one item to fill the hearts: 1 heart and 1 item become 5 hearts and 0 items. Both checks
// come before the writes, so a refused call costs nothing, and a player without items gets
// kNotEnough even when the hearts are full.
void UseHeartItem(CommandContext& c) {
  const std::int64_t items = c.store.UserValue(c.userId, "heart_item_cnt");
  const std::int64_t hearts = c.store.UserValue(c.userId, "heart");
  if (items <= 0) Fail(kNotEnough, "ハート回復アイテムがありません");
  if (hearts >= kMaxHeartByTime) Fail(kBadValue, "ハートは満タンです");
  c.store.SetUserValue(c.userId, "heart_item_cnt", items - 1);
  c.store.SetUserValue(c.userId, "heart", kMaxHeartByTime);
}

void PlayVideo(CommandContext& c) {
  // A watched video gives one heart; a failed one nothing.
  if (c.Int("type") == kVideoWatched) c.store.GrantReward(c.userId, 11, 0, 1);
}

// The flag is read from the request but not stored.
void RegisterReview(CommandContext& c) {
  c.Bool("isReviewed");
}

void DistEventReward(CommandContext&) {}

// Clears "new" marks for pairs taken from two parallel lists: types 1, 2 with ids 3, 0 clear the
// cards of member 3 and then all icons. Lists of different length are refused before any row
// changes.
void ResetNewFlg(CommandContext& c) {
  const std::vector<std::int64_t> types = SplitIds(c.Text("targetTypes"));
  const std::vector<std::int64_t> ids = SplitIds(c.Text("targetIds"));
  if (types.size() != ids.size()) Fail(kBadValue);
  for (std::size_t i = 0; i < types.size(); ++i) {
    // Set only by the cases that break out to the shared update of "owned" below. The other cases
    // continue with the next pair, so an empty kind never reaches that update.
    std::string_view kind;
    switch (types[i]) {
      case 1: {
        // Cards of one member (or every card for 0).
        auto cards = c.store.db().Prepare("SELECT serial, card_id FROM cards WHERE user_id = ?");
        cards.Bind(1, c.userId);
        // The serials are collected first, so that no update writes to cards while the select is
        // still stepping through it.
        std::vector<std::int64_t> serials;
        while (cards.Step()) {
          const json::object* master =
              c.catalogue.FindRecord("mstIdolCardList", "cardId", cards.Int(1));
          // A card row holds no member, so the member is looked up in the catalogue. A card
          // without a catalogue record is matched only by id 0.
          if (ids[i] == 0 || (master && NumberOr(*master, "memberId", 0) == ids[i])) {
            serials.push_back(cards.Int64(0));
          }
        }
        for (std::int64_t serial : serials) {
          c.store.db()
              .Prepare("UPDATE cards SET is_new = 0 WHERE serial = ?")
              .Bind(1, serial)
              .Run();
        }
        continue;
      }
      // For the types that end in the "owned" update the id is not looked at: the whole kind loses
      // its marks.
      case 2:
        kind = Store::kIcon;
        break;
      case 3:
        kind = Store::kSyogo;
        break;
      case 4:
        kind = Store::kStamp;
        break;
      case 7:
        kind = Store::kCyalume;
        break;
      case 8:
        kind = Store::kGoods;
        break;
      // Friends and friend applications keep their marks in tables of their own. An application is
      // matched by its receiver, to_id, so the player's sent ones are untouched.
      case 5:
      case 6:
        c.store.db()
            .Prepare(types[i] == 5 ? "UPDATE friends SET is_new = 0 WHERE user_id = ?"
                                   : "UPDATE friend_applications SET is_new = 0 WHERE to_id = ?")
            .Bind(1, c.userId)
            .Run();
        continue;
      // An unknown type is skipped rather than refused, so the remaining pairs still take effect.
      default:
        continue;
    }
    c.store.db()
        .Prepare("UPDATE owned SET is_new = 0 WHERE user_id = ? AND kind = ?")
        .Bind(1, c.userId)
        .Bind(2, kind)
        .Run();
  }
  c.withUserInfo = true;
}

// Both boxes are sent whole, whatever presentSeq was asked for.
void GetPresentBoxInfo(CommandContext& c) {
  c.Long("presentSeq");
  c.answer["userPresentBoxList"] = Presents(c, 1);
  c.answer["userFriendPresentBoxList"] = Presents(c, 2);
}

// Claims one present or a whole box, grants the rewards, marks the rows received and answers with
// both boxes as they then stand.
void ReceivePresentBox(CommandContext& c) {
  const std::int32_t boxType = c.Int("presentBoxType");
  const std::int32_t isBulk = c.Int("isBulk");
  const std::int64_t presentSeq = c.Long("presentSeq");
  if ((boxType != 1 && boxType != 2) || (isBulk != 0 && isBulk != 1)) Fail(kBadValue);
  // With isBulk 1 the bracket holds for every row and presentSeq is ignored; with 0 only the named
  // row passes. If the box holds 4 and 7, isBulk 0 with presentSeq 7 claims just 7, while isBulk 1
  // claims both.
  auto statement = c.store.db().Prepare(
      "SELECT present_seq, reward_type, reward_id, reward_cnt FROM presents WHERE user_id = ? "
      "AND box_type = ? AND received = 0 AND (? = 1 OR present_seq = ?) ORDER BY present_seq");
  statement.Bind(1, c.userId).Bind(2, boxType).Bind(3, isBulk).Bind(4, presentSeq);
  struct Present {
    std::int64_t seq;
    std::int32_t type, id, count;
  };
  // The rows are copied out before anything is granted, because the loop below updates the same
  // table the select reads.
  std::vector<Present> presents;
  while (statement.Step()) {
    presents.push_back({statement.Int64(0), statement.Int(1), statement.Int(2), statement.Int(3)});
  }
  // Reached for an empty box, a present already received, and one that lies in the other box or
  // belongs to another player.
  if (presents.empty()) Fail(kNotFound, "受け取れるプレゼントがありません");
  bool syogo = false;
  json::array goods;
  for (const Present& p : presents) {
    c.store.GrantReward(c.userId, p.type, p.id, p.count);
    syogo = syogo || p.type == kRewardSyogo;
    if (p.type == kRewardSupportGoods)
      goods.push_back(json::object{{"goodsId", p.id}, {"isNew", true}});
    // This mark is what the select filters on, so without it the same present could be claimed
    // again.
    c.store.db()
        .Prepare("UPDATE presents SET received = 1 WHERE present_seq = ?")
        .Bind(1, p.seq)
        .Run();
  }
  // Counts presents, not units: a single present of 500 coins is reported as 1.
  c.answer["resultMsg"] = std::to_string(presents.size()) + "件のプレゼントを受け取りました";
  c.answer["isDispSyogoDialog"] = syogo;
  // Named only when the claim brought goods, as the client expects.
  if (!goods.empty()) c.answer["supportGoodsInfoList"] = std::move(goods);
  c.answer["userPresentBoxList"] = Presents(c, 1);
  c.answer["userFriendPresentBoxList"] = Presents(c, 2);
  c.withUserInfo = true;
}

void GetMstNotice(CommandContext& c) {
  c.answer["mstNoticeList"] = ArrayOr(c.catalogue.File("news"), "mstNoticeList");
}

void GetMstEventNotice(CommandContext& c) {
  // The event news screen asks with 0: every event's news.
  const std::int32_t eventId = c.Int("eventId");
  json::array list;
  for (const json::value& notice : ArrayOr(c.catalogue.File("news"), "mstEventNoticeList")) {
    // An entry without an eventId reads as 0, so it is sent only when all news is asked for. An
    // event without news gives an empty list, not a failure.
    if (notice.is_object() &&
        (eventId == 0 || NumberOr(notice.as_object(), "eventId", 0) == eventId)) {
      list.push_back(notice);
    }
  }
  c.answer["mstEventNoticeList"] = std::move(list);
}

// Sends the newest 20 games, latest first.
void GetGameRecordHistory(CommandContext& c) {
  json::array history;
  auto statement = c.store.db().Prepare(
      "SELECT elapsed_dt, heart_cnt, coin_up_ticket_id, card_exp_up_ticket_id, oshi_member_pt "
      "FROM game_history WHERE user_id = ? ORDER BY id DESC LIMIT 20");
  statement.Bind(1, c.userId);
  while (statement.Step()) {
    history.push_back(json::object{{"elapsedDt", statement.Text(0)},
                                   {"heartCnt", statement.Int(1)},
                                   {"coinUpTicketId", statement.Int(2)},
                                   {"cardExpUpTicketId", statement.Int(3)},
                                   {"oshiMemberPt", statement.Int(4)}});
  }
  c.answer["userSingleGameRecordHistoryList"] = std::move(history);
  // The key is still sent, as an empty list.
  c.answer["userMultiGameRecordHistoryList"] = json::array();
}

// Follows the serial to the card, the card to its catalogue record, and builds the address only if
// that record's hasMovie is true.
void GetIdolMovieUrl(CommandContext& c) {
  const std::int64_t serial = c.Long("cardSerialNo");
  // Must come before IdolCard, which is given the serial alone and no user id.
  if (!OwnsCard(c, serial)) Fail(kNotFound);
  const json::object card = c.store.IdolCard(serial, c.catalogue);
  const json::object* master =
      c.catalogue.FindRecord("mstIdolCardList", "cardId", NumberOr(card, "cardId", 0));
  const json::value* movie = master ? master->if_contains("hasMovie") : nullptr;
  if (movie == nullptr || !movie->is_bool() || !movie->as_bool()) Fail(kNotFound);
  // Nothing is put between base and file name, so a configured base has to end in a slash: card 12
  // adds "12.mp4".
  c.answer["movieUrl"] =
      TextOr(c.catalogue.File("settings"), "movieBaseUrl", "https://localhost/movie/") +
      std::to_string(NumberOr(card, "cardId", 0)) + ".mp4";
}

namespace {

// The golden bet time that one watch starts, in seconds.
constexpr std::int64_t kGbtWatchSec = 30 * 60;

// Online play is open whenever a match server is named.
bool OnlineOpen(const CommandContext& c) {
  return !c.matchServer.host.empty();
}

// The answer of the mode choice: whether online play is open, and the watch offered to a player
// who holds one while none of theirs runs.
void AnswerOpenInfo(CommandContext& c) {
  const bool open = OnlineOpen(c);
  c.answer["openEventType"] = 0;
  // Taken from the single-play settings; 3 when they don't name it.
  c.answer["heartBetCnt"] =
      NumberOr(ObjectOr(c.catalogue.File("settings"), "singlePlay"), "maxHeartBet", 3);
  // A player with 2 watches is offered one; after using it the answer is false although 1 is left,
  // because the time is still running.
  c.answer["isCheckUseGbtItem"] = open && c.store.UserValue(c.userId, "gbt_item_cnt") > 0 &&
                                  c.store.GbtItemRemainSec(c.userId) == 0;
  c.answer["isOpen"] = open;
  c.answer["description"] =
      open ? "オンライン対戦を開催中です" : "オンライン対戦は現在ご利用いただけません";
  c.answer["mstBannerModeSelectList"] =
      ArrayOr(c.catalogue.File("banners"), "mstBannerModeSelectList");
  // The key is sent only while the player's match runs; its presence sends the client back in.
  const MatchServerAddress& match = c.matchServer;
  // Without a host there is no address to send the client back to, so a running match is not
  // mentioned.
  if (match.host.empty()) return;
  if (const std::optional<std::int32_t> key = RunningMatchKey(c.store, c.userId)) {
    c.answer["isPlaying"] = true;
    c.answer["serverIp"] = match.host;
    c.answer["serverPortNo"] = match.port;
    c.answer["authKey"] = *key;
  }
}

}  // namespace

void GetMultiOpenInfo(CommandContext& c) {
  AnswerOpenInfo(c);
}

// One watch starts the golden bet time for online play; refused while one runs.
void UseGbtItem(CommandContext& c) {
  // The three checks run before the first write, so a refusal leaves the watch count as it was.
  // Having no watch is reported ahead of online play being closed.
  const std::int64_t watches = c.store.UserValue(c.userId, "gbt_item_cnt");
  if (watches <= 0) Fail(kNotEnough, "GBTウオッチがありません");
  if (!OnlineOpen(c)) Fail(kBadValue, "オンライン対戦は現在ご利用いただけません");
  if (c.store.GbtItemRemainSec(c.userId) > 0) Fail(kBadValue, "GoldenBetTimeは発動中です");
  c.store.SetUserValue(c.userId, "gbt_item_cnt", watches - 1);
  // Stores the moment the time ends, not what is left: a start at 1000 stores 2800.
  c.store.SetUserValue(c.userId, "gbt_item_until", Store::EpochNow() + kGbtWatchSec);
  // Built after the writes, so the answer already shows the watch as no longer offered.
  AnswerOpenInfo(c);
}

// Where the mode choice merely reports closed online play, this command fails without a match
// server.
void GetMultiServerInfo(CommandContext& c) {
  c.Int("matchingType");
  const MatchServerAddress& match = c.matchServer;
  if (match.host.empty()) Fail(kUnknownCommand, "オンライン対戦は現在ご利用いただけません");
  c.answer["serverIp"] = match.host;
  c.answer["serverPortNo"] = match.port;
  // AnswerOpenInfo sends this key again while the match runs.
  c.answer["authKey"] = IssueMatchEntry(c.store, c.userId);
  // Sent with either value here, unlike in AnswerOpenInfo, where the key is left out when no match
  // runs.
  c.answer["isPlaying"] = IsMatchPlaying(c.store, c.userId);
}

}  // namespace dobon::game_server::commands

namespace dobon::game_server::commands {

// One like per player for the favourite member's newest message.
void ReviewMessage(CommandContext& c) {
  const std::int64_t messageId = c.Int("messageId");
  const std::optional<json::object> newest =
      c.store.NewestMessageOf(c.catalogue, c.store.UserValue(c.userId, "member_id"));
  // Only the newest message can be liked, so an older one, another member's, or a member without
  // messages gives kNotFound.
  if (!newest || NumberOr(*newest, "messageId", 0) != messageId) Fail(kNotFound);
  auto liked =
      c.store.db().Prepare("SELECT 1 FROM message_likes WHERE user_id = ? AND message_id = ?");
  liked.Bind(1, c.userId).Bind(2, messageId);
  // A second like is refused here, before it could add another row.
  if (liked.Step()) Fail(kBadValue);
  c.store.db()
      .Prepare("INSERT INTO message_likes(user_id, message_id) VALUES (?, ?)")
      .Bind(1, c.userId)
      .Bind(2, messageId)
      .Run();
}

// An idol account posts a row of words of the vocabulary as its member's newest message.
void PostMessage(CommandContext& c) {
  constexpr std::size_t kMaxWords = 30;
  if (c.store.UserValue(c.userId, "user_type") != 2) Fail(kBadValue);
  const std::int64_t memberId = c.store.UserValue(c.userId, "member_id");
  // The message is filed under the account's selected member, so one has to be chosen first.
  if (memberId == 0) Fail(kNotFound);
  const std::string wordIds = c.Text("wordIds");
  const std::vector<std::int64_t> ids = SplitIds(wordIds);
  // 1 to 30 words are accepted, and repeats count towards the limit.
  if (ids.empty() || ids.size() > kMaxWords) Fail(kBadValue);
  // Every word is looked up before the insert, so one unknown id stores nothing. The parsed ids
  // serve only for checking; the text is stored as it was sent.
  for (std::int64_t id : ids) {
    if (c.catalogue.FindRecord("mstIdolMessageWordList", "wordId", id) == nullptr) Fail(kNotFound);
  }
  c.store.db()
      .Prepare(
          "INSERT INTO idol_messages(user_id, member_id, word_ids, post_dt) VALUES (?, ?, ?, ?)")
      .Bind(1, c.userId)
      .Bind(2, memberId)
      .Bind(3, wordIds)
      .Bind(4, c.now)
      .Run();
}

}  // namespace dobon::game_server::commands

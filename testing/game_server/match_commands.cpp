// The single-play start and end.

#include <algorithm>
#include <array>
#include <numeric>

#include "match/dobon_const.h"
#include "match/dobon_logic.h"
#include "match/fixed_list.h"
#include "testing/game_server/command.h"
#include "testing/game_server/match_entry.h"
#include "testing/game_server/match_result.h"

namespace dobon::game_server::commands {
namespace {

// Carries a single-play match from stake to payout through one row of the games table.
// BeginSingleGame takes the hearts and tickets, deals the cards and saves its answer in a running
// row. EndSingleGame finds the row by transaction id, checks the reported scores and counts, and
// passes the saved stake with them to ComputeMatchResult, which pays out and builds the result
// record. That record is stored as the row is marked ended. Both commands answer a matching resend
// from the stored JSON, so the work and the payout are not repeated.
constexpr int kSeats = match::DobonConst::SEAT_COUNT;
constexpr std::int32_t kNormalPlayer = 1000;  // a seat's player type: neither cast nor guest
constexpr std::int32_t kFriendDisabled = 10;  // a computer seat cannot be asked to be a friend
constexpr std::int32_t kMaxCount = 999;
constexpr std::int32_t kMaxScore = 1000000;
// The values of games.state. The INSERT in BeginSingleGame names no state, so a new row takes the
// column's default; that has to equal this value for the search for a running match to find it.
constexpr std::int32_t kGameRunning = 0;
constexpr std::int32_t kGameEnded = 1;
constexpr std::int32_t kGameAbandoned = 2;
constexpr std::int32_t kSinglePlayRecord = 1;

// Joins the card numbers with '|', so 101 and 213 give "101|213"; an empty span gives an empty
// text.
std::string CardList(std::span<const std::int32_t> cards) {
  std::string text;
  for (std::int32_t card : cards) {
    if (!text.empty()) text += '|';
    text += std::to_string(card);
  }
  return text;
}

// The factor of a ticket in percent (150 for one and a half), 100 without one.
std::int64_t TicketPercent(const CommandContext& c, std::string_view table, std::string_view key,
                           std::int32_t id) {
  if (id == 0) return 100;
  const json::object* ticket = c.catalogue.FindRecord(table, key, id);
  // A ticket the table does not know, or one without upPctg, counts as 100 percent and leaves the
  // payout as it is.
  return ticket ? NumberOr(*ticket, "upPctg", 100) : 100;
}

// Spends one ticket of the kind when `id` is not 0.
void SpendTicket(CommandContext& c, std::string_view kind, std::int32_t id) {
  if (id == 0) return;
  // BeginSingleGame has already taken the hearts when this check runs, and perhaps a coin ticket
  // too. Failing here therefore relies on the writes of a refused command being undone.
  if (c.store.OwnedCount(c.userId, kind, id) <= 0) Fail(kNotEnough);
  c.store.AddOwned(c.userId, kind, id, -1);
}

json::object LocalSeat(CommandContext& c, std::int32_t cardDeckId, std::int64_t issuiryoku) {
  json::object seat;
  // Slot 0 of the deck gives the card shown at the seat. The cards that gain experience in
  // ComputeMatchResult are those of slots 1 to 5.
  const json::object card =
      c.store.IdolCard(c.store.DeckSlot(c.userId, Store::kCardDeck, cardDeckId, 0), c.catalogue);
  const std::int32_t syogoId = static_cast<std::int32_t>(c.store.UserValue(c.userId, "syogo_id"));
  seat["playerId"] = 0;
  seat["cardId"] = NumberOr(card, "cardId", 0);
  seat["iconId"] = c.store.UserValue(c.userId, "icon_id");
  seat["iconLv"] = 1;
  seat["syogoId"] = syogoId;
  // 0 without a title; with one, at least 1, even if the store counts none owned.
  seat["syogoCnt"] =
      syogoId == 0 ? 0 : std::max(1, c.store.OwnedCount(c.userId, Store::kSyogo, syogoId));
  seat["playerRank"] = c.store.UserValue(c.userId, "player_rank");
  seat["userType"] = kNormalPlayer;
  seat["playerName"] = c.store.UserText(c.userId, "player_name");
  seat["issuiRyoku"] = std::max<std::int64_t>(0, issuiryoku);
  json::array goods;
  for (const std::int32_t id : SupportGoodsOf(c.store, c.userId)) {
    goods.push_back(json::object{{"goodsId", id}});
  }
  seat["supportGoodsList"] = std::move(goods);
  return seat;
}

// The game row of a transaction of this player, if there is one.
struct GameRow {
  std::int32_t state = 0;
  std::int32_t heartCnt = 0;
  std::int32_t coinUpTicketId = 0;
  std::int32_t cardExpUpTicketId = 0;
  std::int32_t cardDeckId = 0;
  std::string start;
  std::string result;
};

// Matches on the user as well as the id, so the transaction of another player is reported as not
// found.
std::optional<GameRow> FindGame(CommandContext& c, std::int64_t transactionId) {
  auto statement = c.store.db().Prepare(
      "SELECT state, heart_cnt, coin_up_ticket_id, card_exp_up_ticket_id, card_deck_id, start, "
      "result FROM games WHERE transaction_id = ? AND user_id = ?");
  statement.Bind(1, transactionId).Bind(2, c.userId);
  if (!statement.Step()) return std::nullopt;
  // The SELECT's columns, the fields of GameRow and these values share one order. A new column has
  // to take the same position in all three.
  return GameRow{statement.Int(0), statement.Int(1),  statement.Int(2), statement.Int(3),
                 statement.Int(4), statement.Text(5), statement.Text(6)};
}

// Puts the keys of a stored JSON object into `into`, replacing equal keys and keeping the others.
// The text must hold an object; EndSingleGame therefore rules out an empty result before it calls
// this.
void CopyKeys(const std::string& text, json::object& into) {
  json::value stored = json::parse(text);
  for (auto& [key, value] : stored.as_object()) into[key] = std::move(value);
}

// Experience `gain` into a rank ladder: the steps passed, as the rank bar shows them.
json::array GrowRank(CommandContext& c, std::int64_t gain) {
  return GrowPlayerRank(c.store, c.catalogue, c.userId, gain);
}

// Grows one card by `gain`, evolving it at its level cap when an evolved card exists. Gives
// the card's growth record.
json::object GrowCard(CommandContext& c, std::int64_t serial, std::int64_t gain) {
  json::object card = c.store.IdolCard(serial, c.catalogue);
  const std::int64_t cardId = NumberOr(card, "cardId", 0);
  const json::object* master = c.catalogue.FindRecord("mstIdolCardList", "cardId", cardId);
  json::object info{{"isNew", false}, {"cardId", cardId}};
  // A card the master table lacks gains nothing: the record goes back without cardLevelUpList and
  // the stored card is not touched.
  if (master == nullptr) return info;
  const std::int64_t maxLevel = NumberOr(*master, "maxLevel", 1);
  const std::int64_t curve = NumberOr(*master, "levelUpType", 0);
  std::int64_t level = NumberOr(card, "level", 1);
  std::int64_t exp = NumberOr(card, "exp", 0);
  // Step 0 is the card before the match; the bar then runs through each further step.
  json::array steps;
  steps.push_back(json::object{{"level", level},
                               {"exp", exp},
                               {"maxExp", CardMaxExp(c, curve, level)},
                               {"suicidePctg", NumberOr(card, "suicidePctg", 0)}});
  exp += gain;
  // Each full level adds a step with a full bar and carries the rest over. With limits of 100 at
  // level 1 and 150 at level 2, a card at level 1 with 80 that gains 100 has 180: the step (1, 100
  // of 100) is added, 80 remain, and (2, 80 of 150) ends the loop. Exactly 100 also fills level 1
  // and ends at level 2 with 0.
  for (;;) {
    const std::int64_t maxExp = CardMaxExp(c, curve, level);
    // At the level cap the surplus is dropped and the bar stays at most full. A level without a
    // positive limit stops here too, with the experience set to 0; otherwise the card would climb
    // on to its cap without paying for the levels.
    if (level >= maxLevel || maxExp <= 0) {
      exp = std::min(exp, std::max<std::int64_t>(maxExp, 0));
      steps.push_back(json::object{{"level", level},
                                   {"exp", exp},
                                   {"maxExp", maxExp},
                                   {"suicidePctg", NumberOr(card, "suicidePctg", 0)}});
      break;
    }
    if (exp < maxExp) {
      steps.push_back(json::object{{"level", level},
                                   {"exp", exp},
                                   {"maxExp", maxExp},
                                   {"suicidePctg", NumberOr(card, "suicidePctg", 0)}});
      break;
    }
    steps.push_back(json::object{{"level", level},
                                 {"exp", maxExp},
                                 {"maxExp", maxExp},
                                 {"suicidePctg", NumberOr(card, "suicidePctg", 0)}});
    exp -= maxExp;
    ++level;
  }
  c.store.db()
      .Prepare("UPDATE cards SET level = ?, exp = ? WHERE serial = ?")
      .Bind(1, level)
      .Bind(2, exp)
      .Bind(3, serial)
      .Run();
  info["cardLevelUpList"] = std::move(steps);

  // Reaching the cap level is enough; its bar need not be full. The evolution happens in the same
  // match and replaces the level and experience written just above, so any experience left at the
  // cap is lost. The first record naming this card in beforeEvolveCardId is taken. info keeps the
  // old cardId, and the new one stands in evolveCardInfo.
  if (level >= maxLevel) {
    // An evolved form of this card: the copy becomes it, from level 1.
    if (const auto* cards = c.catalogue.FindTable("mstIdolCardList")) {
      for (const json::value& record : cards->records) {
        if (!record.is_object() ||
            NumberOr(record.as_object(), "beforeEvolveCardId", 0) != cardId) {
          continue;
        }
        const std::int64_t evolvedId = NumberOr(record.as_object(), "cardId", 0);
        c.store.db()
            .Prepare(
                "UPDATE cards SET card_id = ?, level = 1, exp = 0, is_new = 1 WHERE serial = ?")
            .Bind(1, evolvedId)
            .Bind(2, serial)
            .Run();
        // Read again after the UPDATE, so that suicidePctg is that of the evolved card.
        const json::object evolved = c.store.IdolCard(serial, c.catalogue);
        info["evolveCardInfo"] = json::object{
            {"cardId", evolvedId},
            {"level", 1},
            {"exp", 0},
            {"maxExp", CardMaxExp(c, NumberOr(record.as_object(), "levelUpType", 0), 1)},
            {"isNew", true},
            {"suicidePctg", NumberOr(evolved, "suicidePctg", 0)}};
        break;
      }
    }
  }
  return info;
}

// The grand-prix figures of a match that counted for one: the event's points and ranking,
// the win streak and one class step, which fills its gauge and climbs to the next class on a
// win.
void AddGrandPrix(json::object& result, int place, std::int32_t score) {
  constexpr std::int32_t kGrandPrixEvent = 9;
  constexpr std::int32_t kClassB = 3;
  constexpr std::int32_t kClassA = 2;
  constexpr std::int32_t kClassMaxExp = 100;
  const bool won = place == 0;
  // Whole hundreds of the score plus a bonus by place: 4250 gives 42 + 50 = 92 on a win and 42 +
  // 10 = 52 otherwise. The event total below is this match's points alone, as nothing is read from
  // or kept in the store here.
  const std::int32_t points = score / 100 + (won ? 50 : 10);
  result["basicEventType"] = kGrandPrixEvent;
  result["basicEventName"] = "グランプリ";
  result["basicGetEventPoint"] = points;
  result["basicTotalEventPoint"] = points;
  result["basicBeforeRanking"] = 20;
  result["basicAfterRanking"] = won ? 15 : 20;
  result["totalGpTokkou"] = 12.34;
  result["gpItemCnt"] = 1;
  result["gpItemRemainMinutes"] = 45;
  result["gpRensyoBonus"] = won ? 10 : 0;
  result["gpRensyoCnt"] = won ? 2 : 0;
  json::array rewards{json::object{{"rewardType", 20}, {"rewardId", 0}, {"rewardCnt", 500}}};
  json::array steps;
  steps.push_back(json::object{{"classType", kClassB},
                               {"breforeExp", 40},
                               {"afterExp", won ? kClassMaxExp : 70},
                               {"maxExp", kClassMaxExp},
                               {"rewardList", rewards}});
  // A win shows two steps, 40 to 100 in the first class and then 0 to 10 of 200 in the next. Any
  // other place shows one step, 40 to 70.
  if (won) {
    steps.push_back(json::object{{"classType", kClassA},
                                 {"breforeExp", 0},
                                 {"afterExp", 10},
                                 {"maxExp", kClassMaxExp * 2},
                                 {"rewardList", rewards}});
  }
  result["gpClassUpList"] = std::move(steps);
}

}  // namespace

// Pays out a finished match and returns the record for the answer. It writes to the store as it
// goes, so a second call for the same match would pay again; the caller has to make sure the match
// has not ended yet. localSeat must be 0 to 3, since it indexes the scores and icons.
json::object ComputeMatchResult(CommandContext& c, const MatchStake& stake,
                                const MatchReport& report) {
  // The local seat's place counts the seats with a higher score (a tie with the best counts
  // as a win, as the result screen shows it).
  const auto& scores = report.scores;
  const auto& icons = report.icons;
  const std::size_t me = static_cast<std::size_t>(report.localSeat);
  int place = 0;
  for (std::size_t i = 0; i < kSeats; ++i) {
    if (scores[i] > scores[me]) ++place;
  }
  const json::object& single = ObjectOr(c.catalogue.File("settings"), "singlePlay");
  // Reads the setting's entry for the local place, where 0 is the best. A list that is too short,
  // or an entry that is not an integer, pays 0.
  auto byPlace = [&](std::string_view key) {
    const json::array& values = ArrayOr(single, key);
    const std::size_t at = static_cast<std::size_t>(place);
    return at < values.size() && values[at].is_int64() ? values[at].as_int64() : 0;
  };
  const std::int64_t coinPercent =
      TicketPercent(c, "mstCoinUpTicketList", "coinUpTicketId", stake.coinUpTicketId);
  const std::int64_t cardPercent =
      TicketPercent(c, "mstCardExpUpTicketList", "cardExpUpTicketId", stake.cardExpUpTicketId);
  // Multiplies before it divides: 25 coins with 3 hearts and 150 percent give 11250 / 100 = 112,
  // the fraction dropped. Dividing the percentage first would turn 150 into 1 and lose the
  // ticket's bonus. Rank and intimacy experience scale with the hearts but take no ticket.
  const std::int64_t coin = byPlace("coinByPlace") * stake.heartCnt * coinPercent / 100;
  const std::int64_t rankExp = byPlace("expByPlace") * stake.heartCnt;
  const std::int64_t cardExp = byPlace("cardExpByPlace") * stake.heartCnt * cardPercent / 100;
  const std::int64_t intimacyExp = byPlace("intimacyExpByPlace") * stake.heartCnt;

  json::object result;
  // Entries in finishing order, best score first (ties in seat order): entry k belongs to the
  // seat its "resultIndex" names.
  std::array<std::size_t, kSeats> finishing{0, 1, 2, 3};
  // The sort must be stable to keep ties in seat order: scores {300, 500, 300, 100} give {1, 0, 2,
  // 3}. Seat 2 is then listed third although its place, which counts only higher scores, would be
  // 1. The rewards follow the place, not this list.
  std::stable_sort(finishing.begin(), finishing.end(),
                   [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
  for (std::size_t k = 0; k < kSeats; ++k) {
    static constexpr std::array<std::string_view, kSeats> kOrdinal = {"1st", "2nd", "3rd", "4th"};
    const std::string n = std::to_string(k + 1);
    const std::size_t seat = finishing[k];
    result["resultIndex" + n] = seat;
    result["score" + n] = scores[seat];
    result[std::string("gameIconFlg") + std::string(kOrdinal[k])] = icons[seat];
    result[std::string("friendApplyFlg") + std::string(kOrdinal[k])] =
        seat == me ? 0 : kFriendDisabled;
  }
  result["timeBonusFactor"] = 0;
  result["honninBonusFactor"] = 0;
  result["playerRankBonusFactor"] = 1000;
  result["isGetFriendBonusCoin"] = false;
  result["goldenTimeBonusFactor"] = 0;
  result["isDispHeartIconByGetItem"] = false;
  result["isDispBirthdayIconByIntimacy"] = false;
  result["isDispHonninIconByIntimacy"] = false;
  result["isDispCampaignIconByIntimacy"] = false;
  result["isDispGoldPassIcon"] = false;
  result["getPlayerRankExp"] = rankExp;
  result["getCoin"] = coin;
  // Reports 0 when no ticket was staked, although the payout was worked out with 100 percent.
  result["cardTicketFactor"] = stake.cardExpUpTicketId != 0 ? cardPercent : 0;
  result["coinTicketFactor"] = stake.coinUpTicketId != 0 ? coinPercent : 0;
  result["heartFactor"] = stake.heartCnt;
  result["cardExpUpCampaignFactor"] = 10000;
  result["isDispReview"] = false;
  result["oshimenEventList"] = json::array();

  // Coins, rank, the deck's cards.
  c.store.SetUserValue(
      c.userId, "coin",
      std::min<std::int64_t>(c.store.UserValue(c.userId, "coin") + coin, 999999999));
  result["playerRankList"] = GrowRank(c, rankExp);
  json::array growth;
  std::int64_t totalCardExp = 0;
  for (std::int32_t slot = 1; slot <= 5; ++slot) {
    const std::int64_t serial =
        c.store.DeckSlot(c.userId, Store::kCardDeck, stake.cardDeckId, slot);
    // An empty slot is passed over. Each card present gets the full gain rather than a share of
    // it, so 30 experience with four cards adds up to 120 in the total. The total counts the gain
    // as given, even where GrowCard cut it off at the level cap.
    if (serial == 0) continue;
    growth.push_back(GrowCard(c, serial, cardExp));
    totalCardExp += cardExp;
  }
  result["getCardExp"] = cardExp;
  result["getTotalCardExp"] = totalCardExp;
  result["cardLevelUpInfoList"] = std::move(growth);
  result["rewardCardLevelUpInfoList"] = json::array();

  // Intimacy with the favourite member (or the home card's member).
  std::int64_t member = c.store.UserValue(c.userId, "member_id");
  // Without a favourite the home card decides. If that gives no member either, the value stays 0:
  // no intimacy row is written, both levels are reported as 1 and the gain as 0.
  if (member == 0) {
    member =
        NumberOr(c.store.IdolCard(c.store.UserValue(c.userId, "home_card_serial"), c.catalogue),
                 "memberId", 0);
  }
  std::int64_t before = 1;
  std::int64_t after = 1;
  json::array rewards;
  if (member != 0) {
    const std::int64_t perLevel = NumberOr(single, "intimacyExpPerLevel", 50);
    std::int64_t level = 1;
    std::int64_t exp = 0;
    auto row =
        c.store.db().Prepare("SELECT level, exp FROM intimacy WHERE user_id = ? AND member_id = ?");
    row.Bind(1, c.userId).Bind(2, member);
    if (row.Step()) {
      level = row.Int64(0);
      exp = row.Int64(1);
    }
    before = level;
    exp += intimacyExp;
    // The number of records in the table is the highest level, so the table needs one record per
    // level. Without the table the level cannot rise above 1.
    const std::size_t levels = c.catalogue.FindTable("mstIdolIntimacyLvList")
                                   ? c.catalogue.FindTable("mstIdolIntimacyLvList")->records.size()
                                   : 1;
    // Leaving a level costs perLevel times that level. With 50 per level, 120 experience at level
    // 1 pays 50 to reach level 2 and stops there with 70, short of the 100 needed next. Several
    // levels can pass in one match, each adding its reward if it has a record. At the highest
    // level the experience is not cut off but goes on adding up.
    while (exp >= perLevel * level && level < static_cast<std::int64_t>(levels)) {
      exp -= perLevel * level;
      ++level;
      if (const json::object* reward =
              c.catalogue.FindRecord("mstIdolIntimacyLvList", "level", level)) {
        rewards.push_back(
            json::object{{"rewardType", NumberOr(*reward, "rewardType", 0)},
                         {"rewardMessage", TextOr(*reward, "rewardDescription", "")}});
      }
    }
    after = level;
    c.store.db()
        .Prepare(
            "INSERT INTO intimacy(user_id, member_id, level, exp) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(user_id, member_id) DO UPDATE SET level = excluded.level, "
            "exp = excluded.exp")
        .Bind(1, c.userId)
        .Bind(2, member)
        .Bind(3, level)
        .Bind(4, exp)
        .Run();
  }
  result["beforeIntimacyLv"] = before;
  result["afterIntimacyLv"] = after;
  result["getIntimacyExp"] = member != 0 ? intimacyExp : 0;
  result["getBonusIntimacyExp"] = 0;
  result["intimacyLvUpRewardList"] = std::move(rewards);

  // Play record and history.
  const bool won = place == 0;
  // Makes sure the row exists, since the UPDATE that follows would change nothing for a player's
  // first match.
  c.store.db()
      .Prepare("INSERT OR IGNORE INTO game_records(user_id, record_type) VALUES (?, ?)")
      .Bind(1, c.userId)
      .Bind(2, kSinglePlayRecord)
      .Run();
  // In SQLite the right-hand sides of an UPDATE see the row as it was before. Both CASE
  // expressions therefore work out the same new streak: with a streak and a maximum of 4, a win
  // stores 5 in both, while a loss stores 0 and keeps 4 as the maximum. The result icons 2, 3 and
  // 4 of the local seat count into dobon_cnt, dobon_gaeshi_cnt and burst_cnt.
  c.store.db()
      .Prepare(
          "UPDATE game_records SET play_cnt = play_cnt + 1, agari_cnt = agari_cnt + ?, "
          "use_heart_cnt = use_heart_cnt + ?, skip_cnt = skip_cnt + ?, "
          "reverse_cnt = reverse_cnt + ?, eight_cnt = eight_cnt + ?, draw2_cnt = draw2_cnt + ?, "
          "draw3_cnt = draw3_cnt + ?, dobon_cnt = dobon_cnt + ?, "
          "dobon_gaeshi_cnt = dobon_gaeshi_cnt + ?, burst_cnt = burst_cnt + ?, "
          "straight_agari_cnt = CASE WHEN ? THEN straight_agari_cnt + 1 ELSE 0 END, "
          "max_straight_agari_cnt = MAX(max_straight_agari_cnt, "
          "CASE WHEN ? THEN straight_agari_cnt + 1 ELSE 0 END) "
          "WHERE user_id = ? AND record_type = ?")
      .Bind(1, won ? 1 : 0)
      .Bind(2, stake.heartCnt)
      .Bind(3, report.counters[0])
      .Bind(4, report.counters[1])
      .Bind(5, report.counters[2])
      .Bind(6, report.counters[3])
      .Bind(7, report.counters[4])
      .Bind(8, icons[me] == 2 ? 1 : 0)
      .Bind(9, icons[me] == 3 ? 1 : 0)
      .Bind(10, icons[me] == 4 ? 1 : 0)
      .Bind(11, won ? 1 : 0)
      .Bind(12, won ? 1 : 0)
      .Bind(13, c.userId)
      .Bind(14, kSinglePlayRecord)
      .Run();
  c.store.db()
      .Prepare(
          "INSERT INTO game_history(user_id, elapsed_dt, heart_cnt, coin_up_ticket_id, "
          "card_exp_up_ticket_id, oshi_member_pt) VALUES (?, ?, ?, ?, ?, ?)")
      .Bind(1, c.userId)
      .Bind(2, c.now)
      .Bind(3, stake.heartCnt)
      .Bind(4, stake.coinUpTicketId)
      .Bind(5, stake.cardExpUpTicketId)
      .Bind(6, member != 0 ? intimacyExp : 0)
      .Run();
  // A negative score adds nothing, so the event points do not fall after a bad match.
  c.store.SetUserValue(c.userId, "event_point",
                       c.store.UserValue(c.userId, "event_point") + std::max(0, scores[me]));

  if (report.grandPrix) AddGrandPrix(result, place, std::max(0, scores[me]));
  return result;
}

void BeginSingleGame(CommandContext& c) {
  const std::int32_t heartCnt = c.Int("heartCnt");
  const std::int32_t coinUpTicketId = c.Int("coinUpTicketId");
  const std::int32_t cardExpUpTicketId = c.Int("cardExpUpTicketId");
  const std::int32_t cardDeckId = c.Int("cardDeckId");
  const bool isRetry = c.Bool("isRetry");
  const std::int64_t issuiryoku = c.Long("issuiryoku");
  // The values of these two keys are not used: the deal below is random, and the player sits at
  // seat 0.
  c.Int("tsumikomiId");
  c.Int("seatIndex");

  const json::object& settings = c.catalogue.File("settings");
  const json::object& single = ObjectOr(settings, "singlePlay");
  if (heartCnt < 1 || heartCnt > NumberOr(single, "maxHeartBet", 3)) Fail(kBadValue);
  if (cardDeckId < 1 || cardDeckId > NumberOr(settings, "cardDeckCount", 3)) Fail(kBadValue);

  // A resend of a start whose answer was lost gets the same match again.
  auto running = c.store.db().Prepare(
      "SELECT transaction_id, heart_cnt, coin_up_ticket_id, card_exp_up_ticket_id, "
      "card_deck_id, start FROM games WHERE user_id = ? AND state = ? "
      "ORDER BY started_at DESC, rowid DESC LIMIT 1");
  running.Bind(1, c.userId).Bind(2, kGameRunning);
  if (running.Step()) {
    // The stored start is sent again only if the hearts, both tickets and the deck are the same as
    // before, and it returns before anything is spent. A retry with another stake, or a start that
    // is no retry, gives up the running match and pays for a new one. The UPDATE covers all
    // running rows of the player, not just the one found.
    if (isRetry && running.Int(1) == heartCnt && running.Int(2) == coinUpTicketId &&
        running.Int(3) == cardExpUpTicketId && running.Int(4) == cardDeckId) {
      CopyKeys(running.Text(5), c.answer);
      c.withUserInfo = true;
      return;
    }
    // A match left unfinished is given up; its hearts stay spent.
    c.store.db()
        .Prepare("UPDATE games SET state = ? WHERE user_id = ? AND state = ?")
        .Bind(1, kGameAbandoned)
        .Bind(2, c.userId)
        .Bind(3, kGameRunning)
        .Run();
  }

  const std::int64_t hearts = c.store.UserValue(c.userId, "heart");
  if (hearts < heartCnt) Fail(kNotEnough, "ハートが足りません");
  c.store.SetUserValue(c.userId, "heart", hearts - heartCnt);
  SpendTicket(c, Store::kCoinUpTicket, coinUpTicketId);
  SpendTicket(c, Store::kCardExpUpTicket, cardExpUpTicketId);
  c.store.SetUserValue(c.userId, "card_deck_id", cardDeckId);

  // The deal: a shuffled deck, five cards to each seat, the rest the draw pile.
  std::array<std::int32_t, match::DobonConst::ALLCARD_NUM> deck{};
  // A card is its suit times 100 plus its number, so number 12 of suit 3 is 312. The loops write 4
  // * 13 = 52 entries, which ALLCARD_NUM has to match: a smaller array would overflow, and a
  // larger one would leave zeros among the cards.
  std::size_t n = 0;
  for (std::int32_t suit = 1; suit <= 4; ++suit) {
    for (std::int32_t number = 1; number <= 13; ++number) deck[n++] = suit * 100 + number;
  }
  match::DobonLogic::Shuffle(deck, c.random);
  json::array seats;
  // The local player must come first: EndSingleGame takes seat 0 as the local seat when it reads
  // the scores.
  seats.push_back(LocalSeat(c, cardDeckId, issuiryoku));
  const json::array& computers = ArrayOr(single, "seats");
  static const json::object kPlainSeat;
  for (int i = 1; i < kSeats; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    // Seat i uses entry i - 1 of the settings. A missing or malformed entry falls back to the
    // empty object, so the defaults below make a plain "CPU" seat. The reference needs kPlainSeat
    // to be a lasting object, hence the static.
    const json::object& npc =
        at < computers.size() && computers[at].is_object() ? computers[at].as_object() : kPlainSeat;
    seats.push_back(json::object{{"playerId", i},
                                 {"cardId", NumberOr(npc, "cardId", 0)},
                                 {"iconId", NumberOr(npc, "iconId", 1)},
                                 {"iconLv", 1},
                                 {"syogoId", NumberOr(npc, "syogoId", 0)},
                                 {"syogoCnt", 1},
                                 {"playerRank", NumberOr(npc, "playerRank", 1)},
                                 {"userType", NumberOr(npc, "userType", kNormalPlayer)},
                                 {"playerName", TextOr(npc, "playerName", "CPU")},
                                 {"issuiRyoku", NumberOr(npc, "issuiRyoku", 0)},
                                 {"supportGoodsList", json::array()}});
  }
  // Seat i holds the cards from i * hand on. With five cards a hand, seat 2 gets positions 10 to
  // 14, and the draw pile starts at position 20 with the remaining 32 cards.
  const std::size_t hand = match::DobonConst::DEAL_CARD_COUNT;
  for (int i = 0; i < kSeats; ++i) {
    seats[static_cast<std::size_t>(i)].as_object()["deck"] =
        CardList(std::span<const std::int32_t>(deck).subspan(i * hand, hand));
  }

  std::int64_t transactionId = 0;
  // Draws again on 0, so that 0 does not name a match.
  do {
    transactionId = static_cast<std::int64_t>(c.random.Next() >> 16);
  } while (transactionId == 0);
  json::object start;
  start["gameTransactionId"] = transactionId;
  start["timeBonusFlg"] = false;
  start["yamaCardIds"] = CardList(std::span<const std::int32_t>(deck).subspan(kSeats * hand));
  start["seatList"] = std::move(seats);
  start["guideMemberId"] = c.store.UserValue(c.userId, "member_id");
  start["startPlayerIndex"] = c.random.Range(0, kSeats - 1);

  c.store.db()
      .Prepare(
          "INSERT INTO games(transaction_id, user_id, heart_cnt, coin_up_ticket_id, "
          "card_exp_up_ticket_id, card_deck_id, start, started_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, transactionId)
      .Bind(2, c.userId)
      .Bind(3, heartCnt)
      .Bind(4, coinUpTicketId)
      .Bind(5, cardExpUpTicketId)
      .Bind(6, cardDeckId)
      .Bind(7, json::serialize(start))
      .Bind(8, c.now)
      .Run();
  // Moves the values out of `start`, so it has to come after the INSERT, which serializes them for
  // a later resend.
  for (auto& [key, value] : start) c.answer[key] = std::move(value);
  c.withUserInfo = true;
}

void EndSingleGame(CommandContext& c) {
  const std::int64_t transactionId = c.Long("gameTransactionId");
  const bool isRetry = c.Bool("isRetry");
  const std::optional<GameRow> game = FindGame(c, transactionId);
  // An unknown id, another player's match and a match given up for a newer one get the same
  // answer.
  if (!game || game->state == kGameAbandoned) Fail(kStaleTransaction);
  if (game->state == kGameEnded) {
    // A resend after a lost answer gets the same record; anything else is a replay.
    if (!isRetry || game->result.empty()) Fail(kStaleTransaction);
    CopyKeys(game->result, c.answer);
    c.withUserInfo = true;
    return;
  }

  // The report.
  const json::array& ranking = c.Array("seatRankingList");
  if (ranking.size() != kSeats) Fail(kBadValue);
  std::array<std::int32_t, kSeats> scores{};
  std::array<std::int32_t, kSeats> icons{};
  // Entry i is taken as seat i, not as the i-th place; ComputeMatchResult works out the order
  // itself. Scores may be negative, but neither sign may go beyond kMaxScore, and the icon must be
  // 0 to 4.
  for (int i = 0; i < kSeats; ++i) {
    const json::object* entry = ranking[static_cast<std::size_t>(i)].if_object();
    if (entry == nullptr) Fail(kBadRequest);
    scores[i] = IntOf(*entry, "score");
    icons[i] = IntOf(*entry, "resultIconType");
    if (scores[i] < -kMaxScore || scores[i] > kMaxScore || icons[i] < 0 || icons[i] > 4) {
      Fail(kBadValue);
    }
  }
  std::array<std::int32_t, 5> counters{};
  // The order is fixed: ComputeMatchResult binds the counters by position to skip_cnt,
  // reverse_cnt, eight_cnt, draw2_cnt and draw3_cnt.
  const std::array<std::string_view, 5> counterKeys = {"skipCnt", "reverseCnt", "eightCnt",
                                                       "draw2Cnt", "draw3Cnt"};
  for (std::size_t i = 0; i < counters.size(); ++i) {
    counters[i] = c.Int(counterKeys[i]);
    if (counters[i] < 0 || counters[i] > kMaxCount) Fail(kBadValue);
  }
  for (const json::value& used : c.Array("consumeCyalumeList")) {
    const json::object* entry = used.if_object();
    if (entry == nullptr) Fail(kBadRequest);
    const std::int32_t id = IntOf(*entry, "cyalumeId");
    const std::int32_t count = IntOf(*entry, "cnt");
    // A negative count has to be refused, because subtracting it would add glow sticks. Each entry
    // is taken off before the next is checked, so an id may appear twice as long as the sum is
    // covered: with 3 held, two entries of 2 fail at the second.
    if (count < 0 || count > kMaxCount) Fail(kBadValue);
    if (c.store.OwnedCount(c.userId, Store::kCyalume, id) < count) Fail(kNotEnough);
    c.store.AddOwned(c.userId, Store::kCyalume, id, -count);
  }

  // The stake comes from the row saved at the start and not from this request, so the payout
  // matches the hearts and tickets that were really spent.
  const MatchStake stake{game->heartCnt, game->coinUpTicketId, game->cardExpUpTicketId,
                         game->cardDeckId};
  MatchReport report{.scores = scores,
                     .icons = icons,
                     .counters = counters,
                     .localSeat = 0,
                     .grandPrix = c.grandPrix};
  json::object result = ComputeMatchResult(c, stake, report);

  // State and result are written together, so a later resend finds the row ended with its record.
  // This has to come before the loop below, which moves the values out of `result`.
  c.store.db()
      .Prepare("UPDATE games SET state = ?, result = ? WHERE transaction_id = ?")
      .Bind(1, kGameEnded)
      .Bind(2, json::serialize(result))
      .Bind(3, transactionId)
      .Run();
  for (auto& [key, value] : result) c.answer[key] = std::move(value);
  c.withUserInfo = true;
}

}  // namespace dobon::game_server::commands

// The gacha: its list and a draw.

#include "testing/game_server/command.h"

namespace dobon::game_server::commands {
namespace {

// Sent once as prizeType for the whole answer; the prizes themselves carry the card ids.
constexpr std::int32_t kPrizeCard = 1;
// Also the default for a draw that names no costType.
constexpr std::int32_t kCostCoin = 1;
// Selects the kirameki_pt balance; a draw with any other costType is paid from coin.
constexpr std::int32_t kCostAzurite = 25;

// The group holding the draw `gachaId`, and the draw itself.
std::pair<const json::object*, const json::object*> FindDraw(const Catalogue& catalogue,
                                                             std::int64_t gachaId) {
  // The pointers returned lead into the catalogue and are valid only as long as it is. If two
  // groups held the same id, the first in list order would win; an unknown id gives two null
  // pointers.
  for (const json::value& group : ArrayOr(catalogue.File("gacha"), "mstGachaGroupList")) {
    if (!group.is_object()) continue;
    for (const json::value& draw : ArrayOr(group.as_object(), "mstGachaList")) {
      if (draw.is_object() && NumberOr(draw.as_object(), "gachaId", 0) == gachaId) {
        return {&group.as_object(), &draw.as_object()};
      }
    }
  }
  return {nullptr, nullptr};
}

// One card of the group's pool: a rarity by its weight, then a card of that rarity (evolved
// cards are never drawn).
std::int32_t DrawCard(CommandContext& c, const json::object& group) {
  // Pool entries are pairs of rarity and weight. Both loops skip entries of another shape by the
  // same test, so the total and the walk below cover the same weights.
  std::int64_t total = 0;
  for (const json::value& entry : ArrayOr(group, "pool")) {
    if (entry.is_array() && entry.as_array().size() == 2)
      total += entry.as_array()[1].to_number<std::int64_t>();
  }
  // Without a positive total there is nothing to roll for, and the cast to an unsigned number
  // below would not hold.
  if (total <= 0) Fail(kServerError);
  std::int64_t roll = c.random.Below(static_cast<std::uint32_t>(total));
  std::int64_t rarity = 1;
  for (const json::value& entry : ArrayOr(group, "pool")) {
    if (!entry.is_array() || entry.as_array().size() != 2) continue;
    // Each weight is taken off the roll until it falls below zero. With weights 70, 25 and 5, a
    // roll of 80 becomes 10 and then -15, so the second entry's rarity is chosen; a roll of 69
    // already stops at the first.
    roll -= entry.as_array()[1].to_number<std::int64_t>();
    if (roll < 0) {
      rarity = entry.as_array()[0].to_number<std::int64_t>();
      break;
    }
  }
  std::vector<std::int32_t> cards;
  if (const auto* table = c.catalogue.FindTable("mstIdolCardList")) {
    for (const json::value& card : table->records) {
      if (!card.is_object()) continue;
      const json::object& record = card.as_object();
      // A card with no beforeEvolveCardId, or with 0 there, counts as not evolved.
      if (NumberOr(record, "rarityType", 0) == rarity &&
          NumberOr(record, "beforeEvolveCardId", 0) == 0) {
        cards.push_back(static_cast<std::int32_t>(NumberOr(record, "cardId", 0)));
      }
    }
  }
  // Reached when the card table is missing or has no unevolved card of the rolled rarity; indexing
  // the empty list below must not happen.
  if (cards.empty()) Fail(kServerError);
  return cards[c.random.Below(static_cast<std::uint32_t>(cards.size()))];
}

}  // namespace

// Lists the groups from the same catalogue file that the draws use, but without their pools, so
// the rarity weights stay on the server.
void GetGachaInfo(CommandContext& c) {
  c.answer["memberId"] = c.Int("memberId");
  c.answer["cardGachaTicketCnt"] = 0;
  c.answer["remainCnt"] = 0;
  json::array groups;
  for (const json::value& group : ArrayOr(c.catalogue.File("gacha"), "mstGachaGroupList")) {
    if (!group.is_object()) continue;
    // Works on a copy, because DrawCard still needs the pool in the catalogue's own group.
    json::object shown = group.as_object();
    shown.erase("pool");
    groups.push_back(std::move(shown));
  }
  c.answer["masterDataInfo"] = json::object{{"mstGachaGroupList", std::move(groups)}};
}

// The first draw of a new player, from the title page: one card of its group, once.
std::pair<const json::object*, const json::object*> TutorialDraw(const Catalogue& catalogue) {
  // Static, because the caller receives a pointer to it and reads it after this function has
  // returned. Only the group comes from the catalogue.
  static const json::object kOneFreeCard{{"lotCnt", 1}, {"cost", 0}};
  const json::object& gacha = catalogue.File("gacha");
  const std::int64_t groupId = NumberOr(gacha, "tutorialGachaGroupId", 0);
  for (const json::value& group : ArrayOr(gacha, "mstGachaGroupList")) {
    if (group.is_object() && NumberOr(group.as_object(), "gachaGroupId", 0) == groupId)
      return {&group.as_object(), &kOneFreeCard};
  }
  return {nullptr, nullptr};
}

// Finds the draw, adds its cards and bonuses to the store and lists them in the answer. It runs
// inside the transaction of GameServer::Run, which is committed only after the handler has
// returned, so a Fail in the middle of the draw leaves the earlier changes uncommitted.
void Gacha(CommandContext& c) {
  const std::int32_t gachaId = c.Int("gachaId");
  c.Int("memberId");
  const bool tutorial = c.store.UserValue(c.userId, "end_tutorial_gacha") == 0;
  // With no tutorialGachaId in the catalogue the default of -1 keeps ordinary positive ids from
  // being taken for the first draw.
  const bool first = gachaId == NumberOr(c.catalogue.File("gacha"), "tutorialGachaId", -1);
  // Once end_tutorial_gacha is set, the first draw's id is answered like an unknown one.
  if (first && !tutorial) Fail(kNotFound);
  const auto [group, draw] = first ? TutorialDraw(c.catalogue) : FindDraw(c.catalogue, gachaId);
  if (group == nullptr) Fail(kNotFound);

  // The first draw of a new player is free.
  if (!tutorial) {
    const std::int64_t cost = NumberOr(*draw, "cost", 0);
    const std::int64_t costType = NumberOr(*draw, "costType", kCostCoin);
    const std::string_view column = costType == kCostAzurite ? "kirameki_pt" : "coin";
    const std::int64_t held = c.store.UserValue(c.userId, column);
    if (held < cost)
      Fail(kNotEnough, costType == kCostAzurite ? "アズライトが足りません" : "コインが足りません");
    c.store.SetUserValue(c.userId, column, held - cost);
  }
  c.store.SetUserValue(c.userId, "end_tutorial_gacha", 1);

  json::array prizes;
  json::array growth;
  // A missing, zero or negative lotCnt still draws one card.
  const std::int64_t count = std::max<std::int64_t>(1, NumberOr(*draw, "lotCnt", 1));
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int32_t cardId = DrawCard(c, *group);
    // Ownership has to be asked before AddCard, or the new card itself could be found. As it is
    // asked again for each card, the second copy of a card within one draw of ten is no longer
    // new.
    auto owned = c.store.db().Prepare("SELECT 1 FROM cards WHERE user_id = ? AND card_id = ?");
    owned.Bind(1, c.userId).Bind(2, cardId);
    const bool isNew = !owned.Step();
    const std::int64_t serial = c.store.AddCard(c.userId, cardId);
    prizes.push_back(json::object{{"prizeId", cardId}, {"isNew", isNew}, {"expectationType", 1}});
    // The obtained-cards popup shows each drawn card as it now stands, with no growth.
    const json::object card = c.store.IdolCard(serial, c.catalogue);
    // The master record supplies only the levelUpType for maxExp; a card without a record uses
    // type 0.
    const json::object* master = c.catalogue.FindRecord("mstIdolCardList", "cardId", cardId);
    const std::int64_t level = NumberOr(card, "level", 1);
    const json::object step{
        {"level", level},
        {"exp", NumberOr(card, "exp", 0)},
        {"maxExp", CardMaxExp(c, master ? NumberOr(*master, "levelUpType", 0) : 0, level)},
        {"suicidePctg", NumberOr(card, "suicidePctg", 0)}};
    // The same step stands in the list twice, as the start and the end of a growth that did not
    // happen.
    growth.push_back(json::object{
        {"isNew", isNew}, {"cardId", cardId}, {"cardLevelUpList", json::array{step, step}}});
  }
  c.answer["prizeType"] = kPrizeCard;
  c.answer["winPrizeList"] = std::move(prizes);
  c.answer["getKiramekiPt"] = 0;
  // A draw's bonus, as its catalogue entry lists it, comes with the prizes.
  json::array omake;
  // Granted once for the whole draw, however many cards it has. A draw without an omakeList still
  // sends an empty list.
  for (const json::value& bonus : ArrayOr(*draw, "omakeList")) {
    if (!bonus.is_object()) continue;
    const json::object& reward = bonus.as_object();
    c.store.GrantReward(c.userId, static_cast<std::int32_t>(NumberOr(reward, "rewardType", 0)),
                        static_cast<std::int32_t>(NumberOr(reward, "rewardId", 0)),
                        static_cast<std::int32_t>(NumberOr(reward, "rewardCnt", 0)));
    omake.push_back(reward);
  }
  c.answer["omakeList"] = std::move(omake);
  c.answer["cardLevelUpInfoList"] = std::move(growth);
  c.answer["supportGoodsInfoList"] = json::array();
  c.answer["supportGoodsEvolutionInfoList"] = json::array();
  c.answer["overEvolvedKiramekiPt"] = 0;
  // Run builds userInfo after this handler returns, so it already includes the new cards and
  // bonuses.
  c.withUserInfo = true;
}

}  // namespace dobon::game_server::commands

/*
 * Computes a card deck's support total in integer steps and animates the number shown for it. The
 * goods deck becomes a multiplier in ten-thousandths, which is applied to the sum of the favourite
 * member's cards, followed by the intimacy multiplier and the rounding in GameData. The
 * CalculationTotalPctg forms all end in CalculationTotalPctgOfSum, so the arithmetic has one home.
 * The master tables are read anew on each call, and a missing table adds nothing.
 */
#include "cards/support_total.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"

namespace dobon::cards {

namespace {

// Holds a value at the limits instead of wrapping: 4000000000 becomes 2147483647.
std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

GoodsDeckBonus SupportTotal::GetGoodsDeckBonus(std::span<const std::int32_t> goodsIds) {
  const app::MasterData& master = app::MasterData::Instance();
  std::int64_t bonus = kBaseBonus;
  // Empty slots and goods without a master record keep category 0 and still count in the
  // comparison below.
  std::vector<std::int32_t> categories(goodsIds.size(), 0);
  for (std::size_t i = 0; i < goodsIds.size(); ++i) {
    if (goodsIds[i] == 0 || !master.mstSupportGoodsList) continue;
    if (auto goods = master.mstSupportGoodsList->FindById(goodsIds[i])) {
      // Only the part below 10000 is added, so 10200 and 200 both add 200.
      bonus += goods->upSuicidePctg % kBonusUnit;
      categories[i] = goods->categoryId;
    }
  }

  bool isCombo = false;
  if (const auto& combos = master.mstSupportGoodsComboBonusList) {
    std::sort(categories.begin(), categories.end());
    for (const auto& combo : *combos) {
      if (!combo) continue;
      // Sorted as a copy, because the master record is shared and must keep its order.
      auto comboCategories = combo->categoryIds;
      std::sort(comboCategories.begin(), comboCategories.end());
      // A deck of another size than a combination never matches it.
      if (!std::equal(categories.begin(), categories.end(), comboCategories.begin(),
                      comboCategories.end())) {
        continue;
      }
      bonus += combo->upSuicidePctg % kBonusUnit;
      isCombo = true;
      // Only the first match in table order counts; later ones are not added.
      break;
    }
  }
  // The cap comes last, so a combination can be reported even when the cap swallows its bonus.
  return {ClampToInt32(std::min<std::int64_t>(bonus, kMaxBonus)), isCombo};
}

GoodsDeckBonus SupportTotal::GetGoodsDeckBonus(const app::userSupportGoodsDeck* deck) {
  if (deck == nullptr) return {};
  return GetGoodsDeckBonus(std::span<const std::int32_t>(deck->goodsIds));
}

GoodsDeckBonus SupportTotal::SelectedGoodsDeckBonus() {
  const app::GameData& data = app::GameData::Instance();
  if (!data._userData || !data._userInfo || !data._userInfo->userSupportGoodsDeckList) return {};
  auto deck =
      data._userInfo->userSupportGoodsDeckList->FindById(data._userData->supportGoodsDeckId);
  return GetGoodsDeckBonus(deck.get());
}

std::int32_t SupportTotal::CalculationTotalPctg(
    std::span<const std::shared_ptr<app::userIdolCard>> cards, std::int32_t oshiMemberId,
    std::int32_t goodsBonus, std::int32_t intimacyLevel) {
  std::int64_t cardSum = 0;
  for (const auto& card : cards) {
    // Summed in 64 bits, so large percentages do not overflow before the clamp.
    if (card && card->memberId == oshiMemberId) cardSum += card->suicidePctgNum;
  }
  return CalculationTotalPctgOfSum(cardSum, goodsBonus, intimacyLevel);
}

std::int32_t SupportTotal::IntimacyLevel(const app::userData* user) {
  return user && user->intimacy ? user->intimacy->level : 1;
}

std::int32_t SupportTotal::CalculationTotalPctgOfSum(std::int64_t cardSum, std::int32_t goodsBonus,
                                                     std::int32_t intimacyLevel) {
  std::int64_t multiplier = kBaseIntimacy;
  const app::MasterData& master = app::MasterData::Instance();
  if (master.mstIdolIntimacyLvList) {
    if (auto level = master.mstIdolIntimacyLvList->FindByLevel(intimacyLevel)) {
      multiplier = level->upSuicidePctgNum;
    }
  }

  // The server computes in 32-bit integers, left to right, truncating; wider steps here keep
  // out-of-range master values from overflowing and give the same result inside the range.
  const std::int64_t boosted =
      ClampToInt32(ClampToInt32(cardSum) * std::int64_t{goodsBonus}) / std::int64_t{kBonusUnit};
  // A sum of 1234 with bonus 10450 gives 12895300 / 10000 = 1289; times 10500 that is 13534500,
  // which rounds to 135 in units of 100000.
  const std::int32_t raw = ClampToInt32(boosted * multiplier);
  return app::GameData::TotalSuicidePctgRound(raw);
}

std::int32_t SupportTotal::CalculationTotalPctg(const app::userIdolCardDeck* deck,
                                                std::int32_t oshiMemberId, std::int32_t goodsBonus,
                                                std::int32_t intimacyLevel) {
  if (deck == nullptr || !deck->userIdolCardList) {
    return CalculationTotalPctg(std::span<const std::shared_ptr<app::userIdolCard>>{}, oshiMemberId,
                                goodsBonus, intimacyLevel);
  }
  return CalculationTotalPctg(deck->userIdolCardList->Items(), oshiMemberId, goodsBonus,
                              intimacyLevel);
}

std::string SupportTotal::Format(float shown) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f", static_cast<double>(shown));
  return text.data();
}

void SupportTotalCountUp::SetTarget(float target, bool animate) {
  // A new target in mid-count starts from the value shown at that moment, with the time back at
  // zero.
  target_ = target;
  if (!animate) shown_ = target;
  timer_ = 0.0f;
}

bool SupportTotalCountUp::Step(float deltaTime) {
  // The exact comparison works because the last step assigns the target itself.
  if (shown_ == target_) return false;
  timer_ += deltaTime;
  if (timer_ < defTime) {
    // The factor timer_ / defTime stays below 1 here, so the value never overshoots, and it grows
    // from frame to frame, so the steps cover ever larger shares of the rest.
    shown_ += timer_ * (target_ - shown_) / defTime;
  } else {
    shown_ = target_;
    timer_ = 0.0f;
  }
  return true;
}

}  // namespace dobon::cards

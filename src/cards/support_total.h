#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "app/records/card_records.h"
#include "app/records/owned_records.h"

namespace dobon::app {
class userData;
}

namespace dobon::cards {

// What a support-goods deck adds to a card deck's support total.
struct GoodsDeckBonus {
  std::int32_t bonus = 10000;  // multiplier in ten-thousandths, 10000 to 12400
  bool isCombo = false;        // the deck's categories matched a combination bonus
};

// A card deck's support total: the support percentages of its cards of the favourite member,
// raised by the support goods and by the member's intimacy level. The deck editor, the deck
// proposal, the support goods editor and the item choice all compute it here, so that what
// the player sees is what the match is played with. Pure functions of their inputs and the
// master tables.
class SupportTotal {
 public:
  static constexpr std::int32_t kBaseBonus = 10000;
  static constexpr std::int32_t kMaxBonus = 12400;
  static constexpr std::int32_t kBaseIntimacy = 10000;  // a level without a master record
  static constexpr std::int32_t kBonusUnit = 10000;     // only the remainder below it counts
  static constexpr float changeTextNum = 1000.0f;       // golden text from here on
  static constexpr float showCrownNum = 1525.0f;        // the crown from here on

  // The bonus of one support-goods deck's goods ids (0 = empty slot).
  static GoodsDeckBonus GetGoodsDeckBonus(std::span<const std::int32_t> goodsIds);
  // The same for a deck that may be missing: none gives the base bonus without a combo.
  static GoodsDeckBonus GetGoodsDeckBonus(const app::userSupportGoodsDeck* deck);
  // The bonus of the player's selected support-goods deck (userData.supportGoodsDeckId).
  static GoodsDeckBonus SelectedGoodsDeckBonus();

  // The support total in tenths of a percent of the cards (empty slots and none allowed) for
  // the favourite member, with a bonus from GetGoodsDeckBonus and an intimacy level.
  static std::int32_t CalculationTotalPctg(
      std::span<const std::shared_ptr<app::userIdolCard>> cards, std::int32_t oshiMemberId,
      std::int32_t goodsBonus, std::int32_t intimacyLevel);
  // The same from the sum of the favourite member's card percentages (tenths of a percent).
  static std::int32_t CalculationTotalPctgOfSum(std::int64_t cardDeckPctg, std::int32_t goodsBonus,
                                                std::int32_t intimacyLevel);
  // The cards of a deck, which may be missing or have no card list (a total of 0).
  static std::int32_t CalculationTotalPctg(const app::userIdolCardDeck* deck,
                                           std::int32_t oshiMemberId, std::int32_t goodsBonus,
                                           std::int32_t intimacyLevel);

  // The favourite member's intimacy level for a total: 1 without an intimacy record, the level
  // the member panel shows then, so that what is sent at play is what the editor showed.
  static std::int32_t IntimacyLevel(const app::userData* user);

  // How the showing screens draw a total: the value in percent, one decimal.
  static float ShownValue(std::int32_t totalPctg) { return static_cast<float>(totalPctg) / 10.0f; }
  static std::string Format(float shown);
  static bool IsGolden(float shown) { return shown >= changeTextNum; }
  static bool ShowsCrown(float shown) { return shown >= showCrownNum; }
};

// The count-up of a shown support total: a new target is reached within defTime, each frame
// moving from the value shown in the frame before by the time since the count-up began.
class SupportTotalCountUp {
 public:
  static constexpr float defTime = 0.3f;

  // Animated: keeps showing the old value and counts towards the new; else jumps.
  void SetTarget(float target, bool animate);
  // One frame; true when the shown value changed (the screen then redraws it).
  bool Step(float deltaTime);

  float shown() const { return shown_; }
  float target() const { return target_; }

 private:
  float shown_ = 0.0f;
  float target_ = 0.0f;
  float timer_ = 0.0f;
};

}  // namespace dobon::cards

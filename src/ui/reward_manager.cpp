/*
 * Resolves a reward code through one table and shows the reward either as a card widget or as a
 * sprite on a UI image. The integer overload of SetReward drops codes missing from the table and
 * passes the rest to the typed overload. That one branches three ways: cards are instantiated
 * under a parent, three types go to the icon manager, and the remaining ones go by picture name to
 * the image loader. Both loaders get a callback that holds the image weakly, because the image may
 * be destroyed before the sprite arrives.
 */
#include "ui/reward_manager.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/master_data.h"
#include "app/utility.h"
#include "content/icon_manager.h"
#include "content/image_loder.h"
#include "engine/engine.h"
#include "engine/weak_ref.h"
#include "ui/common_card.h"

namespace dobon::ui {

namespace {

// Each name points to a string literal, so it is never null; GetRewardName relies on that when it
// builds a std::string from it.
struct RewardEntry {
  RewardType type;
  const char* name;
};

// The size must equal the number of rows. With a row too few, the last entry would be zero-filled,
// and Find(0) would match it and return a null name. A new RewardType needs a row here too, or the
// integer SetReward ignores it.
constexpr std::array<RewardEntry, 24> kRewards = {{
    {RewardType::reward_none, ""},
    {RewardType::reward_heartitem, "ハート全回復"},
    {RewardType::reward_heart, "ハート"},
    {RewardType::reward_coin, "コイン"},
    {RewardType::reward_azurite, ""},
    {RewardType::reward_card, "カード"},
    {RewardType::reward_icon, "アイコン"},
    {RewardType::reward_supportgoods, ""},
    {RewardType::reward_syougou, "称号"},
    {RewardType::reward_shutamp, "シュタンプ"},
    {RewardType::reward_cyalume, "サイリウム"},
    {RewardType::reward_ticket_exp, "育成ばいぞう券"},
    {RewardType::reward_ticket_coin, "コインばいぞう券"},
    {RewardType::reward_ticket_gacha, "ガチャチ券"},
    {RewardType::reward_diamond, ""},
    {RewardType::reward_ticket_lootery, ""},
    {RewardType::reward_shinmitudo, ""},
    {RewardType::reward_key_silver, ""},
    {RewardType::reward_key_gold, ""},
    {RewardType::reward_box_gold, ""},
    {RewardType::reward_box_rainbow, ""},
    {RewardType::reward_gp_item, ""},
    {RewardType::reward_oshimen_point, ""},
    {RewardType::reward_ticket_present, ""},
}};

// The result points into the constant table, so it stays valid for the whole run. Code -1 is found
// as well, because reward_none has its own row.
const RewardEntry* Find(std::int32_t code) {
  for (const RewardEntry& entry : kRewards) {
    if (static_cast<std::int32_t>(entry.type) == code) return &entry;
  }
  return nullptr;
}

// At least two digits, as the picture names are numbered: 1 → 01, 501 → 501.
std::string D2(std::int32_t n) {
  // Widening to 64 bits first keeps the absolute value of the smallest 32-bit number
  // representable. The sign is put back outside the padding: -5 becomes "-05".
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(n)));
  return (n < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

// The picture of a pile of coins or azurite grows with the amount.
std::int32_t AmountSize(std::int32_t count) {
  // Both limits belong to the smaller size: 100 gives 1, 101 and 200 give 2, 201 gives 3. Zero and
  // negative amounts give 1.
  return count <= 100 ? 1 : count <= 200 ? 2 : 3;
}

// Two tickets give 1, three to five give 2, six or more give 3.
std::int32_t TicketSize(std::int32_t count) {
  return count < 3 ? 1 : count <= 5 ? 2 : 3;
}

// Runs when a load finishes. A vanished image or an empty sprite changes nothing, so a hidden
// image stays hidden. The sprite is set before the object is activated, so the previous picture is
// not shown in between.
void ShowSprite(const engine::WeakRef<engine::Image>& target, const engine::AssetPtr& sprite) {
  engine::Image* image = target.Get();
  if (image == nullptr || !sprite) return;
  image->SetSprite(sprite);
  image->Owner().SetActive(true);
}

}  // namespace

void RewardManager::Awake() {
  engine::DontDestroyOnLoad(&Owner());
}

RewardType RewardManager::GetRewardType(std::int32_t reward) {
  const RewardEntry* entry = Find(reward);
  return entry ? entry->type : RewardType::reward_none;
}

std::string RewardManager::GetRewardName(std::int32_t reward) {
  const RewardEntry* entry = Find(reward);
  return entry ? entry->name : "";
}

// The amount picks only a size and the id only a variant; hearts and syougou use neither. In
// ticket names the id is unpadded and the size padded: reward_ticket_exp with id 3 and amount 4
// gives "icon_gticket_3_02".
std::optional<std::string> RewardManager::RewardImageName(RewardType reward, std::int32_t rewardCnt,
                                                          std::int32_t rewardId) {
  switch (reward) {
    case RewardType::reward_heartitem:
      return "icon_heart_full";
    case RewardType::reward_heart:
      return "icon_heart_" + D2(1);
    case RewardType::reward_coin:
      return "icon_coin_" + D2(AmountSize(rewardCnt));
    case RewardType::reward_azurite:
      return "icon_azurite_" + D2(AmountSize(rewardCnt));
    case RewardType::reward_syougou:
      return "icon_syougou_" + D2(1);
    case RewardType::reward_cyalume:
      return "icon_cyalume_" + D2(rewardId);
    case RewardType::reward_ticket_exp:
      return "icon_gticket_" + std::to_string(rewardId) + "_" + D2(TicketSize(rewardCnt));
    case RewardType::reward_ticket_coin:
      return "icon_cticket_" + std::to_string(rewardId) + "_" + D2(TicketSize(rewardCnt));
    case RewardType::reward_ticket_gacha:
      return "icon_gacha_01";
    case RewardType::reward_diamond:
      return "icon_diamond_01";
    case RewardType::reward_shinmitudo:
      return "icon_shinmitudo_" + D2(rewardId);
    case RewardType::reward_oshimen_point:
      return "icon_oshimenPt";
    case RewardType::reward_ticket_present:
      return "icon_tokubetuKen";
    default:
      return std::nullopt;
  }
}

void RewardManager::SetReward(std::int32_t reward, std::int32_t rewardCnt, std::int32_t rewardId,
                              engine::Image* image, std::string_view cardTemplate,
                              engine::GameObject* parent) {
  if (Find(reward) == nullptr) return;
  SetReward(static_cast<RewardType>(reward), rewardCnt, rewardId, image, cardTemplate, parent);
}

void RewardManager::SetReward(RewardType reward, std::int32_t rewardCnt, std::int32_t rewardId,
                              engine::Image* image, std::string_view cardTemplate,
                              engine::GameObject* parent) {
  // Cards are handled before the image check because they need no image; callers may pass null for
  // it.
  if (reward == RewardType::reward_card) {
    if (cardTemplate.empty() || parent == nullptr) return;
    const auto& cards = app::MasterData::Instance().mstIdolCardList;
    std::shared_ptr<app::mstIdolCard> card = cards ? cards->FindByCardId(rewardId) : nullptr;
    // The record is looked up before the template is instantiated, so an unknown card id leaves no
    // empty widget under the parent.
    if (!card) return;
    if (auto* widget = app::Utility::Instantiate<Common_Card>(cardTemplate, parent)) {
      widget->SetCardData(std::move(card), nullptr, nullptr, nullptr);
    }
    return;
  }
  if (image == nullptr) return;

  using Getter =
      void (content::IconManager::*)(std::int32_t, const content::IconManager::OnLoadSprite&) const;
  // The three icon getters share one signature, so a member pointer lets a single call and a
  // single callback serve them all.
  Getter icon = nullptr;
  if (reward == RewardType::reward_icon) icon = &content::IconManager::GetPlayerIcon;
  if (reward == RewardType::reward_supportgoods) icon = &content::IconManager::GetSupportGoodsIcon;
  if (reward == RewardType::reward_shutamp) icon = &content::IconManager::GetShutampIcon;
  if (icon != nullptr) {
    if (content::IconManager* icons = content::IconManager::Instance()) {
      (icons->*icon)(rewardId, [target = engine::WeakRef<engine::Image>(image)](
                                   engine::AssetPtr sprite) { ShowSprite(target, sprite); });
    }
    // Icon types end here even without an icon manager; they have no built-in picture to fall back
    // on.
    return;
  }
  if (std::optional<std::string> name = RewardImageName(reward, rewardCnt, rewardId)) {
    LoadLocalImage(folderIconItemPath, *name, image);
  }
}

void RewardManager::LoadLocalImage(const std::string& folder, const std::string& file,
                                   engine::Image* image) {
  content::ImageLoder* loader = content::ImageLoder::Instance();
  if (loader == nullptr || image == nullptr) return;
  loader->LoadLocalSprite(
      folder, file,
      [target = engine::WeakRef<engine::Image>(image)](engine::AssetPtr sprite) {
        ShowSprite(target, sprite);
      },
      true);
}

}  // namespace dobon::ui

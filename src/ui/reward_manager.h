#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/singleton.h"

namespace dobon::ui {

// The reward type codes of the server.
enum class RewardType : std::int32_t {
  reward_none = -1,
  reward_heartitem = 10,
  reward_heart = 11,
  reward_coin = 20,
  reward_azurite = 25,
  reward_card = 30,
  reward_icon = 40,
  reward_supportgoods = 41,
  reward_syougou = 50,
  reward_shutamp = 60,
  reward_cyalume = 65,
  reward_ticket_exp = 70,
  reward_ticket_coin = 71,
  reward_ticket_gacha = 74,
  reward_diamond = 80,
  reward_ticket_lootery = 99,
  reward_shinmitudo = 100,
  reward_key_silver = 1000,
  reward_key_gold = 1001,
  reward_box_gold = 1002,
  reward_box_rainbow = 1003,
  reward_gp_item = 2000,
  reward_oshimen_point = 10000,
  reward_ticket_present = 10001,
};

// Turns a reward of the server (type, amount, id) into a picture on a UI image, or a card
// widget for a card, and into a short name. A long-lived scene object: the first copy becomes
// Instance() when it wakes and is kept across scene loads; a later copy destroys itself.
class RewardManager : public engine::Singleton<RewardManager> {
 public:
  // The built-in folder of the reward pictures.
  const std::string folderIconItemPath = "iconItem";

  // The code itself when the table knows it, else reward_none.
  static RewardType GetRewardType(std::int32_t reward);
  // The short name of the reward; empty for codes the table does not know.
  static std::string GetRewardName(std::int32_t reward);
  // The name of the built-in picture of the reward, none for the types that have no such
  // picture (cards, icons from the icon loader, and those shown with nothing).
  static std::optional<std::string> RewardImageName(RewardType reward, std::int32_t rewardCnt,
                                                    std::int32_t rewardId);

  // Codes the table does not know show nothing.
  void SetReward(std::int32_t reward, std::int32_t rewardCnt, std::int32_t rewardId,
                 engine::Image* image, std::string_view cardTemplate, engine::GameObject* parent);
  // A card (with a card widget template and a parent) becomes a card widget under the parent;
  // the other types put their picture on the image, shown once it has arrived.
  void SetReward(RewardType reward, std::int32_t rewardCnt, std::int32_t rewardId,
                 engine::Image* image, std::string_view cardTemplate, engine::GameObject* parent);
  // The built-in sprite (cached) on the image, shown, if the image is still there.
  void LoadLocalImage(const std::string& folder, const std::string& file, engine::Image* image);

 protected:
  void Awake() override;
};

}  // namespace dobon::ui

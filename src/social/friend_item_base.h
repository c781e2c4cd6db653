#pragma once

#include <cstdint>
#include <string>

#include "app/records/social_records.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "items/title_badge.h"

namespace dobon::social {

// The colour of a player's name by account kind: 3 the third kind, 2 an idol account, else an
// ordinary player.
engine::Color NameColor(std::int32_t userType, engine::Color user, engine::Color idol,
                        engine::Color geininn);

// The row of another player that every friend list shares: name in the colour of the account
// kind, rank, last play, favourite member, favourite card, icon and title.
class FriendItemBase : public engine::Component {
 public:
  // Scene data.
  engine::WeakRef<engine::Text> txtName;
  engine::WeakRef<engine::Text> txtLastPlaye;
  engine::WeakRef<engine::Text> txtRank;
  engine::WeakRef<engine::Text> txtOshimen;
  engine::WeakRef<engine::Image> imgIcon;  // hidden until its sprite arrives
  engine::WeakRef<engine::GameObject> cardNode;
  engine::WeakRef<engine::GameObject> goSyougou;
  std::string cardTemplate = "ProfileCard";
  std::string syougouTemplate = "SyougouUI";
  engine::Color nameColorUser = engine::Color::White();
  engine::Color nameColoridol{1.0f, 0.55f, 0.8f, 1.0f};
  engine::Color nameColorGeininn{1.0f, 0.7f, 0.2f, 1.0f};

  void SetFriendData(const std::string& name, std::int32_t userType, std::int32_t rank,
                     std::int32_t memberId, const std::string& lastPlayMsg);
  // A card the master data lacks shows none.
  void SetCard(std::int32_t cardId);
  void SetIcon(std::int32_t iconId);
  // No title (0 or less) hides the badge.
  void SetSyogo(std::int32_t syogoId, std::int32_t syogoCnt);
  // All four from a friend record, with its title count.
  void SetRow(const app::FriendRow& row, std::int32_t syogoCnt);

  std::int32_t iconId() const { return iconId_; }

 private:
  std::int32_t iconId_ = 0;
  engine::WeakRef<items::SyougouUI> syougouUI_;
};

}  // namespace dobon::social

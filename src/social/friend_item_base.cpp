/*
 * Fills the widgets of a player's row from a friend record, with names and cards looked up in the
 * master data. Widgets a scene leaves unset are skipped, so lists can use different layouts.
 * Everything is set at once except the icon, whose sprite comes through a callback.
 */
#include "social/friend_item_base.h"

#include "app/const_language.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "content/icon_manager.h"
#include "social/server_call.h"
#include "ui/common_card.h"

namespace dobon::social {

engine::Color NameColor(std::int32_t userType, engine::Color user, engine::Color idol,
                        engine::Color geininn) {
  // Any kind other than 2 and 3, an unknown 4 for instance, gets the ordinary colour.
  if (userType == 3) return geininn;
  if (userType == 2) return idol;
  return user;
}

void FriendItemBase::SetFriendData(const std::string& name, std::int32_t userType,
                                   std::int32_t rank, std::int32_t memberId,
                                   const std::string& lastPlayMsg) {
  if (engine::Text* text = txtName.Get()) {
    text->SetText(name);
    text->SetColor(NameColor(userType, nameColorUser, nameColoridol, nameColorGeininn));
  }
  if (engine::Text* text = txtRank.Get()) text->SetText(std::to_string(rank));
  if (engine::Text* text = txtLastPlaye.Get()) {
    text->SetText(ui::FillText(app::ConstLanguage::friendLastPlay, {lastPlayMsg}));
  }
  const auto& members = app::MasterData::Instance().mstIdolMemberList;
  // A member id the master data lacks leaves the text as it was.
  if (const auto member = members ? members->FindById(memberId) : nullptr) {
    if (engine::Text* text = txtOshimen.Get()) text->SetText(member->memberName);
  }
}

void FriendItemBase::SetCard(std::int32_t cardId) {
  const auto& cards = app::MasterData::Instance().mstIdolCardList;
  const auto card = cards ? cards->FindByCardId(cardId) : nullptr;
  if (!card || !cardNode) return;
  if (auto* widget = app::Utility::Instantiate<ui::Common_Card>(cardTemplate, cardNode.Get())) {
    widget->SetCardData(card, nullptr, nullptr, nullptr);
  }
}

void FriendItemBase::SetIcon(std::int32_t id) {
  iconId_ = id;
  // Hidden before the request, so the previous player's picture never stands beside the new name.
  // It stays hidden when there is no icon manager or no sprite.
  if (engine::Image* image = imgIcon.Get()) image->Owner().SetActive(false);
  content::IconManager* icons = content::IconManager::Instance();
  if (icons == nullptr) return;
  icons->GetPlayerIcon(id,
                       [self = engine::WeakRef<FriendItemBase>(this), id](engine::AssetPtr sprite) {
                         FriendItemBase* row = self.Get();
                         // Drops late answers: after SetIcon(5) and then SetIcon(8), the sprite
                         // for 5 finds iconId_ at 8 and is ignored.
                         if (!row || !sprite || row->iconId_ != id) return;
                         if (engine::Image* image = row->imgIcon.Get()) {
                           image->SetSprite(sprite);
                           image->Owner().SetActive(true);
                         }
                       });
}

void FriendItemBase::SetSyogo(std::int32_t syogoId, std::int32_t syogoCnt) {
  engine::GameObject* node = goSyougou.Get();
  if (node == nullptr) return;
  node->SetActive(false);
  if (syogoId <= 0) return;
  // The badge is made for the first real title and reused by later calls, which only change its
  // data.
  if (!syougouUI_) {
    syougouUI_ = app::Utility::Instantiate<items::SyougouUI>(syougouTemplate, node);
  }
  if (items::SyougouUI* badge = syougouUI_.Get()) badge->SetData(syogoId, syogoCnt);
  // Shown last, once the badge has its data.
  node->SetActive(true);
}

// The title count is passed separately because callers read it from their own record type.
void FriendItemBase::SetRow(const app::FriendRow& row, std::int32_t syogoCnt) {
  SetFriendData(row.playerName, row.userType, row.playerRank, row.memberId, row.lastPlayMsg);
  SetCard(row.cardId);
  SetIcon(row.iconId);
  SetSyogo(row.syogoId, syogoCnt);
}

}  // namespace dobon::social

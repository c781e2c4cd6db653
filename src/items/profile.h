#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "items/title_badge.h"
#include "ui/abstract_popup.h"
#include "ui/common_card.h"
#include "ui/common_member_info.h"

namespace dobon::items {

// The player's profile: name, rank, coins, the favourite member's place in the event's member
// ranking, icon, title, the favourite member with the intimacy gauge and the favourite card.
// From it the player opens the editors of name, support goods, item decks, icon, title,
// stamps and glow sticks, and the play records. It follows what those editors change while
// it is open.
class Profile : public ui::AbstractPopup {
 public:
  static constexpr const char* kMemberTemplate = "ProfileMemberInfo";
  static constexpr const char* kCardTemplate = "ProfileCard";
  static constexpr const char* kBadgeTemplate = "SyougouUI";
  static constexpr std::int32_t kVoiceId = 3;

  // Scene data.
  engine::WeakRef<engine::Text> txtPlayerName;
  engine::WeakRef<engine::Text> txtRank;
  engine::WeakRef<engine::Text> txtRankingOshimen;
  engine::WeakRef<engine::Text> txtCoin;
  engine::WeakRef<engine::GameObject> goMemberInfo;
  engine::WeakRef<engine::GameObject> cardNode;
  engine::WeakRef<engine::Image> imgIcon;
  engine::WeakRef<engine::GameObject> goNodeSyougou;
  std::vector<engine::WeakRef<engine::Image>> imgGoods;

  engine::WeakRef<ui::Common_MemberInfo> commonMemberInfo;
  engine::WeakRef<ui::Common_Card> commonCard;
  engine::WeakRef<SyougouUI> syougouUI;
  std::int32_t iconId = 0;
  std::int32_t syogoId = 0;
  std::vector<std::int32_t> goodsIds;
  std::string playerName;
  bool isGraduate = false;
  engine::AudioClipPtr voice;
  std::string voiceBundleName;

  // Fills the popup from the user state; the popup host calls it once.
  void SetData();

  // Button handlers.
  void OnChangePlaterName();
  void OnChangeGoods();
  void OnChangeItem();
  void OnChangeIcon();
  void OnChangeSyogo();
  void OnChangeStamp();
  void OnCyalume();
  void OnRecord();
  void OnRecordHistory();
  void OnClose();
  void OnTapMember();
  void OnTapIncentive();
  void OnTapCard();

  void SetIcon(std::int32_t id);
  void SetSyogo(std::int32_t id, std::int32_t count);
  // Text of the favourite member's place: "ー" without a place, else the place and "位".
  static std::string RankingText(std::int32_t place);
  // Whether two goods decks hold the same ids in any order.
  static bool SameGoods(std::vector<std::int32_t> a, std::vector<std::int32_t> b);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void StopVoice();
  void ReleaseVoice();
  void SetGoods();
  template <class Open>
  void OpenFromHost(Open open);
};

}  // namespace dobon::items

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/goods_records.h"
#include "app/records/member_records.h"
#include "engine/asset_bundle.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/image_number.h"

namespace dobon::ui {

// The member panel: photo, team icon, name, school and grade, cast name and, when given, the
// player's intimacy with the member and the buttons for the member's voice and intimacy
// rewards.
class Common_MemberInfo : public engine::Component {
 public:
  using OnTapDelegate = std::function<void()>;

  struct IntimacyReward {
    engine::WeakRef<engine::Button> voice;
    engine::WeakRef<engine::Button> reward;
  };
  struct memberIntimacy {
    engine::WeakRef<engine::GameObject> goIntimacyParent;
    engine::WeakRef<ImageNumber> imgLevel;
    engine::WeakRef<ImageNumber> imgLevelShadow;
    engine::WeakRef<engine::Image> imgExpBar;  // a filled bar
    engine::WeakRef<engine::Text> txtExp;
  };

  // The bundle and the asset of a member's photo, by member id.
  const std::string folderMemberPath = "profMember";
  const std::string fileMember = "prof_member{0}";

  engine::WeakRef<engine::Image> imgMemberPhot;
  std::vector<engine::WeakRef<engine::Image>> imgTeamIcons;  // by team number − 1
  engine::WeakRef<engine::Text> txtCharaName;
  engine::WeakRef<engine::Text> txtSchool;
  engine::WeakRef<engine::Text> txtCastName;
  IntimacyReward intimacyReward;
  memberIntimacy intimacy;

  std::shared_ptr<app::mstIdolMember> idol;
  std::shared_ptr<app::Intimacy> userIntimacy;
  OnTapDelegate onTapMember;
  OnTapDelegate onTapIncentive;

  // Hides every team icon and the photo, empties the texts and hides the intimacy group.
  void Init();
  // The member with the player's intimacy (none: level 1 with nothing earned, the intimacy
  // group and the reward button hidden). The voice button shows when `tapMember` is given,
  // the reward button when it and the record both are.
  void SetMemberInfoData(std::shared_ptr<app::mstIdolMember> member,
                         std::shared_ptr<app::Intimacy> record, OnTapDelegate tapMember,
                         OnTapDelegate tapIncentive);
  // The member with a photo the caller already has (none: as above without a record); the
  // voice button shows when `enableReward` is set, the intimacy parts stay hidden.
  void SetMemberInfoData(std::shared_ptr<app::mstIdolMember> member, engine::AssetPtr photo,
                         bool enableReward, OnTapDelegate tapMember, OnTapDelegate tapIncentive);

  // Button handlers: the voice button and the intimacy reward button.
  void OnMemberTap();
  void OnIncentive();

 protected:
  void OnDestroy() override;

 private:
  void SetDetails();
  void ShowPhoto(const std::string& sprite);
  static void Show(const engine::WeakRef<engine::Button>& button, bool shown);

  std::uint64_t photoSerial_ = 0;  // answers of an earlier member's photo are dropped
};

}  // namespace dobon::ui

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/member_records.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/routine.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"
#include "ui/common_member_info.h"

namespace dobon::items {

// One member's cell of the favourite-member picker: portrait, name and nickname, and a frame
// while it is the chosen one.
class OshimenItem : public engine::Component {
 public:
  using OnClickDelegate = std::function<void(std::shared_ptr<app::mstIdolMember>)>;

  std::string folderMemberPath = "iconMemberList";
  engine::WeakRef<engine::Image> imgMember;
  engine::WeakRef<engine::Text> txtName;
  engine::WeakRef<engine::Text> txtRomajiName;
  engine::WeakRef<engine::GameObject> imgSelect;

  std::shared_ptr<app::mstIdolMember> mstIdol;
  bool isSelected = false;
  OnClickDelegate onClick;

  // The built-in portrait of a member ("photo_main_text_07_s").
  static std::string PortraitName(std::int32_t memberId);

  void SetMemberData(std::shared_ptr<app::mstIdolMember> member, OnClickDelegate click);
  void ActiveSelected(bool selected);
  void OnClick();
};

// One team of the picker: its emblem and the cells of its members.
class OshimenItemGroup : public engine::Component {
 public:
  engine::WeakRef<engine::GameObject> itemParent;
  engine::WeakRef<engine::Image> imgTeam;
  // Emblem sprites, one per member team, built in under this folder.
  std::string folderTeamPath = "iconTeam";
  std::vector<std::string> spTeams;
  std::string itemTemplate = "OshimenItem";
  std::int32_t team = 0;
  OshimenItem::OnClickDelegate onClick;

  // Fills the group with the team's members still offered and appends their cells to `items`.
  void SetOshimenItem(std::int32_t teamType, std::vector<engine::WeakRef<OshimenItem>>& items,
                      OshimenItem::OnClickDelegate click);
  // The emblem entry of a team: team − 1, except team 99, which takes the fourth.
  static int EmblemIndex(std::int32_t teamType);
};

// The favourite-member picker of the first start: the members team by team; a tapped member
// shows in the member panel and speaks, and the confirm button hands the chosen member's id
// back once. Sending the choice to the server belongs to the caller.
class OshimenSelect : public ui::AbstractPopup {
 public:
  using OnFinishDelegate = std::function<void(std::int32_t memberId)>;

  static constexpr std::int32_t voiceId = 3;  // played when a member is chosen
  static constexpr std::int32_t kTapVoiceFirst = 20;
  static constexpr int kTapVoiceCount = 6;

  // Scene data.
  std::vector<std::int32_t> teamTypes = {1, 2, 3, 4, 5};
  engine::WeakRef<engine::GameObject> goParent;
  std::string groupTemplate = "OshimenItemGroup";
  engine::WeakRef<engine::GameObject> goMemberInfo;
  std::string memberInfoTemplate = "OshimenMemberInfo";
  engine::WeakRef<engine::Button> btnSelect;
  engine::WeakRef<engine::GameObject> goSelectMsg;
  // Uniform in [0, bound) for bound > 0: picks the line spoken on a tap on the panel.
  std::function<int(int bound)> random;

  // State.
  std::vector<engine::WeakRef<OshimenItem>> oshimenItems;
  engine::WeakRef<ui::Common_MemberInfo> commonMemberInfo;
  std::shared_ptr<app::mstIdolMember> mstIdol;
  OnFinishDelegate onFinish;
  bool isFinished = false;

  void Show(OnFinishDelegate finish);
  void OnSelectMember(std::shared_ptr<app::mstIdolMember> member);
  void OnTapMember();
  void OnOK();

 protected:
  void Awake() override;

 private:
  engine::Routine PlayVoiceWhenLoaded(std::int32_t memberId);
  OshimenItem* CellOf(const std::shared_ptr<app::mstIdolMember>& member) const;
  engine::RoutineHandle voiceRoutine_;
};

}  // namespace dobon::items

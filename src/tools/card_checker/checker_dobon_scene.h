#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/member_records.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/dropdown.h"
#include "engine/image.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "match_scene/fx_view.h"
#include "match_scene/introduction_view.h"
#include "tools/card_checker/member_chooser.h"

namespace dobon::checker {

class CheckerDobonScene;

// The replay scene's guide navigator: the member's two guide pictures, chosen by the parity of
// the guide number. It holds the guide bundle of the member shown and gives it back when the
// member changes or the navigator goes; an answer for a member shown before is dropped.
class CheckerNavigationView : public engine::Singleton<CheckerNavigationView> {
 public:
  static constexpr std::size_t kSlots = 8;

  // Scene data.
  engine::WeakRef<engine::Image> image_guide;
  engine::WeakRef<engine::Text> text_guide;
  std::vector<std::string> types = {"A", "B"};

  engine::WeakRef<CheckerDobonScene> scene;
  std::int32_t memberId = 0;
  std::array<std::string, kSlots> guideSprites{};
  std::int32_t imageId = 0;
  std::int32_t guideIndex = 0;
  std::int32_t loadingCount = 0;
  std::string assetBundleName;
  bool holdsBundle = false;

  void Init(CheckerDobonScene* owner, std::int32_t member);
  void LoadResorce(std::int32_t member);
  void SetGuide(std::int32_t number);
  void OnNextGuide();
  bool IsReady() const { return loadingCount <= 0; }

 protected:
  void OnDestroy() override;

 private:
  void ReleaseBundle();
  void ShowSlot();
  std::uint64_t request_ = 0;
};

// The replay scene's introduction view: entrance, effect and name pictures with the team
// picture and emblem; it hides itself 5 s after it was shown.
class CheckerFxIntroHonnin : public engine::Component {
 public:
  static constexpr double kShowSec = 5.0;

  // Scene data.
  engine::WeakRef<engine::Image> member;
  engine::WeakRef<engine::Image> member_sh;
  engine::WeakRef<engine::Image> member_ef1;
  engine::WeakRef<engine::Image> member_ef2;
  engine::WeakRef<engine::Image> member_name;
  engine::WeakRef<engine::Image> team;
  engine::WeakRef<engine::Image> emblem_team;
  std::vector<std::string> spr_team;
  std::vector<std::string> spr_emblem_team;

  std::function<void()> onFinish;

  void Show(const std::string& entrance, const std::string& effect, const std::string& name,
            std::int32_t teamType, std::function<void()> finish);
  // Runs the finish callback of the showing, then hides the view.
  void Hide();
  void OnStopHonnin();
  bool IsShowing() const { return Owner().ActiveSelf(); }

 private:
  engine::Routine HideLater();
  engine::RoutineHandle hide_{};
};

// The replay scene's controller: a member list, the eight cut-ins of the match with their
// sounds and guide pictures, and the member's introduction. One replay and one introduction
// run at a time: a new one ends the one before first.
class CheckerDobonScene : public engine::Component, public MemberChooser {
 public:
  static constexpr std::int32_t kHonninVoice = 53;
  static constexpr double kHonninWaitSec = 0.5;
  static constexpr double kHonninVoiceDelaySec = 0.6;

  // Scene data.
  engine::WeakRef<engine::Dropdown> d_member;
  engine::WeakRef<CheckerNavigationView> navigationView;
  engine::WeakRef<match_scene::FxView> fxView;
  engine::WeakRef<CheckerFxIntroHonnin> fxHonnin;

  // The member's name, or the red graduation mark, a blank and the name.
  static std::string MemberOptionText(const app::mstIdolMember& member);

  void SetMemberList();
  void SetMember(const Member& member);
  void OnChangeMember(engine::Dropdown& list);
  void OnListMemberChange(bool isNext);
  void OnSelectMember();
  void ShowHonnin(std::int32_t memberId);
  // Replays effect 0 to 7; any other type does nothing.
  void OnFxDebug(int type);
  void OnChangeScene();
  void OnClickTitle();

  // The introduction's data while one is loading or shown (tests).
  const match_scene::HonninData* honnin() const { return honnin_.get(); }
  bool IsReplaying() const { return replaying_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Replay(int type);
  engine::Routine waitFxHonnin(double wait, std::shared_ptr<match_scene::HonninData> data);

  engine::RoutineHandle replay_{};
  bool replaying_ = false;
  engine::RoutineHandle honninRoutine_{};
  // The introduction being loaded; the one shown is held by the view's finish callback.
  std::shared_ptr<match_scene::HonninData> honnin_;
};

}  // namespace dobon::checker

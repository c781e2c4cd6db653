#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/asset_bundle.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/input_field.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"
#include "ui/common_member_info.h"

namespace dobon::home {

// A decorative member shown beside the name input (scene data).
struct TargetMember {
  engine::AssetPtr spMember;  // photo
  std::int32_t id = 0;
  std::string name;
  std::string castName;
  std::int32_t schoolYear = 0;
  std::int32_t schoolType = 0;  // team number, from 1
};

// The name input of a new player: hands the accepted name back to the title page, which
// creates the user with it. It accepts one name.
class PlayerNameInput : public ui::AbstractPopup {
 public:
  using OnFinishDelegate = std::function<void(const std::string& name)>;
  static constexpr const char* kTemplate = "PlayerNameInput";

  // Scene data.
  engine::WeakRef<engine::InputField> input;
  engine::WeakRef<engine::Button> btnOk;
  engine::WeakRef<engine::GameObject> goMemberInfo;
  static constexpr const char* kMemberInfoTemplate = "PlayerNameMemberInfo";
  std::string memberInfoTemplate = kMemberInfoTemplate;
  std::vector<TargetMember> targetMembers;
  // A whole number from 0 to 9999 that picks the decorative member.
  std::function<int()> random;

  engine::WeakRef<ui::Common_MemberInfo> commonMemberInfo;
  OnFinishDelegate onFinish;
  bool isFinished = false;
  const std::array<std::string, 5> schoolName = {"星空学園", "月光学園", "陽花学園", "風見学園",
                                                 "雪原学園"};

  // Prefills `name` and keeps the callback, which gets the accepted name after the popup has
  // closed.
  void Show(const std::string& name, OnFinishDelegate onFinish);
  void OnOK();
  void EndEdit();

 protected:
  void Update() override;

 private:
  void ShowTargetMember();
};

}  // namespace dobon::home

/*
 * Asks a new player for a name and passes it on through a callback. Show stores the callback, adds
 * the member panel and prefills the field; after that Update keeps the OK button in step with the
 * text. OnOK validates once more, marks the popup finished and closes it before calling back.
 */
#include "home/player_name_input.h"

#include <memory>
#include <random>
#include <utility>

#include "app/records/member_records.h"
#include "app/utility.h"
#include "home/player_name_rule.h"
#include "ui/button_sound.h"

namespace dobon::home {
namespace {

int DefaultRandom() {
  // The engine is seeded on the first call and kept, so later calls continue one sequence.
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 9999)(engine);
}

}  // namespace

void PlayerNameInput::Show(const std::string& name, OnFinishDelegate finish) {
  onFinish = std::move(finish);
  if (engine::GameObject* parent = goMemberInfo.Get()) {
    commonMemberInfo = app::Utility::Instantiate<ui::Common_MemberInfo>(memberInfoTemplate, parent);
  }
  ShowTargetMember();
  isFinished = false;
  if (engine::InputField* field = input.Get()) field->SetText(name);
  if (engine::Button* ok = btnOk.Get()) ok->SetInteractable(false);
  Owner().SetActive(true);
}

void PlayerNameInput::ShowTargetMember() {
  ui::Common_MemberInfo* info = commonMemberInfo.Get();
  // An empty list shows no member rather than picking from nothing.
  if (info == nullptr || targetMembers.empty()) return;
  const int roll = random ? random() : DefaultRandom();
  // Adding 1 before negating folds negative rolls without overflow: -1 becomes 0 and the lowest
  // int becomes the highest. With three members, a roll of 10 picks index 1.
  const TargetMember& target =
      targetMembers[static_cast<std::size_t>(roll < 0 ? -(roll + 1) : roll) % targetMembers.size()];
  auto member = std::make_shared<app::mstIdolMember>();
  member->memberId = target.id;
  member->memberName = target.name;
  member->nickname = target.castName;
  member->teamType = target.schoolType;
  // Team 2 reads schoolName[1], while 0 or 5 falls back to schoolName[0].
  const std::size_t team =
      target.schoolType >= 1 && target.schoolType <= 3 ? target.schoolType - 1 : 0;
  member->teamTypeName = schoolName[team];
  member->grade = std::to_string(target.schoolYear) + "年";
  info->SetMemberInfoData(member, target.spMember, false, {}, {});
}

void PlayerNameInput::Update() {
  UpdateNameOkButton(input.Get(), btnOk.Get());
}

void PlayerNameInput::EndEdit() {
  CutNameField(input.Get());
}

void PlayerNameInput::OnOK() {
  if (isFinished) return;
  ui::PlayButtonSE();
  std::string name;
  if (!ReadPlayerName(input.Get(), name)) return;
  isFinished = true;
  // Moved into a local so that the call after Close needs nothing from the popup.
  OnFinishDelegate finish = std::move(onFinish);
  Close();
  if (finish) finish(name);
}

}  // namespace dobon::home

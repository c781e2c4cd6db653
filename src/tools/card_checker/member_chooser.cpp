/*
 * Keeps the member records and their option texts in one ordered map, so that a list position as
 * well as a shown text leads back to a member.
 */
#include "tools/card_checker/member_chooser.h"

#include "app/master_data.h"

namespace dobon::checker {

MemberChooser::Member MemberChooser::MemberAt(int position) const {
  const auto& entries = dicMembers.Entries();
  if (position < 0 || static_cast<std::size_t>(position) >= entries.size()) return nullptr;
  return entries[static_cast<std::size_t>(position)].second;
}

MemberChooser::Member MemberChooser::FillMembers(
    engine::Dropdown* list, std::string (*optionText)(const app::mstIdolMember&)) {
  dicMembers = {};
  if (const auto& members = app::MasterData::Instance().mstIdolMemberList) {
    for (const auto& member : *members)
      if (member) dicMembers.Insert(optionText(*member), member);
  }
  if (list) {
    list->ClearOptions();
    list->AddOptions(dicMembers.Texts());
    list->RefreshShownValue();
  }
  // Without a drop-down the position is 0, so the first member, if there is one, is still
  // returned.
  memberIndex = list ? list->Value() : 0;
  return MemberAt(memberIndex);
}

MemberChooser::Member MemberChooser::ChangedMember(const engine::Dropdown& list) {
  memberIndex = list.Value();
  const Member* member = dicMembers.Find(ChosenText(list));
  return member ? *member : nullptr;
}

void MemberChooser::StepMember(engine::Dropdown* list, bool isNext) {
  if (!list) return;
  // At either end StepInside gives -1 and the drop-down stays put: from position 0, a step back
  // changes nothing.
  const int next = StepInside(*list, memberIndex, isNext ? 1 : -1);
  if (next >= 0) list->SetValue(next);
  memberIndex = list->Value();
}

}  // namespace dobon::checker

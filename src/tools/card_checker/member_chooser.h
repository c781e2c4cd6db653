#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/records/member_records.h"
#include "engine/dropdown.h"
#include "tools/card_checker/ordered_options.h"

namespace dobon::checker {

// The member drop-down both scenes of the tool have: every record of the member table under
// its option text, and the position of the member chosen.
class MemberChooser {
 public:
  using Member = std::shared_ptr<app::mstIdolMember>;

  OrderedOptions<Member> dicMembers;
  std::int32_t memberIndex = 0;

  // The member at the position; none outside the list.
  Member MemberAt(int position) const;

 protected:
  // Fills the map from the member table and the drop-down from the map; the member at the
  // drop-down's position, which memberIndex takes, or none.
  Member FillMembers(engine::Dropdown* list, std::string (*optionText)(const app::mstIdolMember&));
  // After a change of the drop-down's choice: the member chosen, or none.
  Member ChangedMember(const engine::Dropdown& list);
  // The previous or next member: the drop-down moves when that lies inside the list (its
  // change handler then runs), and memberIndex follows the drop-down in every case.
  void StepMember(engine::Dropdown* list, bool isNext);
};

}  // namespace dobon::checker

#pragma once

#include <cstdint>
#include <string>

#include "app/records/owned_records.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/weak_ref.h"
#include "social/record_item.h"
#include "ui/abstract_popup.h"

namespace dobon::social {

// One page of the play-record popup: twelve rows of one record type. A page lives inside the
// popup and is never stacked on the popup host itself.
class RecordPageBase : public ui::AbstractPopup {
 public:
  std::string unitPercent = "％";
  engine::WeakRef<engine::ScrollRect> scrollRecord;  // its content holds the rows
  std::string recordItemTemplate = RecordItem::kTemplate;
  std::int32_t pageType = 0;

  // Replaces the rows with those of the record.
  virtual void SetRecordData(const app::userGameRecord& record, std::int32_t type);
  // One row under `parent`; nothing when the row template cannot be made.
  void AddRecordItem(engine::GameObject* parent, const std::string& title, const std::string& value,
                     const std::string& unit);
};

// The three pages fill themselves alike; they differ only in the record they are handed.
class RecordPageSynthesis final : public RecordPageBase {};
class RecordPageSingle final : public RecordPageBase {};
class RecordPageMulti final : public RecordPageBase {};

}  // namespace dobon::social

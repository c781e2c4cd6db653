/*
 * Turns one play record into the rows of a page. SetRecordData removes the old rows, then adds the
 * new ones through AddRecordItem, which makes a row from the template and hands it the finished
 * texts.
 */
#include "social/record_page_base.h"

#include <string_view>

#include "app/const_language.h"
#include "app/utility.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "social/record_item.h"

namespace dobon::social {

void RecordPageBase::SetRecordData(const app::userGameRecord& record, std::int32_t type) {
  engine::ScrollRect* scroll = scrollRecord.Get();
  engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
  // Leaves before pageType is changed, so a page without scroll content keeps its earlier type.
  if (content == nullptr) return;
  engine::GameObject& parent = content->Owner();
  for (engine::GameObject* row : parent.Children()) engine::Destroy(row);
  pageType = type;

  using L = app::ConstLanguage;
  const std::string times(L::unitTimes);
  const auto add = [&](std::string_view title, const std::string& value, const std::string& unit) {
    AddRecordItem(&parent, std::string(title), value, unit);
  };
  // The order of these calls is the order of the rows, which the record test compares position by
  // position.
  add(L::recordPlayCnt, std::to_string(record.playCnt), times);
  // Unlike the counts, aveAgari is passed on as it is. Nothing is rounded here: "33" gives "33％".
  add(L::recordAveWin, record.aveAgari, unitPercent);
  add(L::recordUseHeartCnt, std::to_string(record.useHeartCnt), std::string(L::unitNumber));
  add(L::recordSkipCnt, std::to_string(record.skipCnt), times);
  add(L::recordReverseCnt, std::to_string(record.reverseCnt), times);
  add(L::recordEightCnt, std::to_string(record.eightCnt), times);
  add(L::recordDraw2Cnt, std::to_string(record.draw2Cnt), times);
  add(L::recordDraw3Cnt, std::to_string(record.draw3Cnt), times);
  add(L::recordDobonCnt, std::to_string(record.dobonCnt), times);
  add(L::recordDobonGaeshiCnt, std::to_string(record.dobonGaeshiCnt), times);
  add(L::recordBurstCnt, std::to_string(record.burstCnt), times);
  add(L::recordMaxStraingAgariCnt, std::to_string(record.maxStraightAgariCnt), times);
}

void RecordPageBase::AddRecordItem(engine::GameObject* parent, const std::string& title,
                                   const std::string& value, const std::string& unit) {
  // When no row can be made, this one is left out and the caller goes on with the next.
  if (auto* item = app::Utility::Instantiate<RecordItem>(recordItemTemplate, parent)) {
    item->SetData(title, value, unit);
  }
}

}  // namespace dobon::social

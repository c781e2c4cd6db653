#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/records/item_records.h"
#include "app/records/owned_records.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "ui/abstract_popup.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::home {

class MissionItem;

// The player's missions on two tabs (weekly and regular), 20 rows a page, each with its
// reward, progress and claim button; a claim takes one mission or every claimable one of the
// page.
class Mission : public ui::AbstractPopup {
 public:
  enum PageType : std::int32_t { page_weekly = 0, page_regular = 1, page_max = 2 };
  static constexpr std::int32_t kRowsPerPage = 20;
  // The mission that always leads its tab.
  static constexpr std::int32_t kFirstMissionId = 99004001;

  struct MissionData {
    std::int64_t missionSeq = 0;  // the weekly record's; 0 on the regular tab
    std::int32_t missionId = 0;
    std::int32_t progressValue = 0;
    std::int32_t targetValue = 0;
    std::int32_t status = 0;  // 0 running, 1 claimable, 2 claimed
    std::string receiveLimitMsg;
    std::shared_ptr<app::mstMission> mst;
  };
  struct MissionPage {
    engine::WeakRef<engine::GameObject> scroll;
    std::vector<MissionData> missionDatas;
    std::int32_t page = 0;  // from 1; 0 when the tab is empty
    std::int32_t maxPage = 0;
    std::int32_t count = 0;
  };

  // Scene data.
  std::string scrollTemplate;
  engine::WeakRef<engine::GameObject> scrollParent;
  std::string itemTemplate;
  engine::WeakRef<engine::Button> btnForward;
  engine::WeakRef<engine::Button> btnNext;
  engine::WeakRef<engine::Button> btnReceive;
  engine::WeakRef<engine::Text> txtPageNow;
  engine::WeakRef<engine::Text> txtPageMax;
  engine::WeakRef<engine::GameObject> goNothing;
  std::array<engine::WeakRef<engine::GameObject>, 2> goExclamations;
  std::string presentBoxAlertTemplate;  // opened over the list when the box is nearly full

  std::vector<MissionPage> missionPages;
  PageType pageType = page_weekly;

  // The rows of one tab from the player's lists, in their order on the page.
  static std::vector<MissionData> BuildRows(PageType type);
  // The order of the rows: the leading mission, claimed, then claimable, then the higher
  // progress, then the lower id. A target of 0 or less counts as no progress.
  static bool ShowsBefore(const MissionData& a, const MissionData& b);
  static float Ratio(std::int32_t progressValue, std::int32_t targetValue);

  void OnChangePageType(int tab);
  void OnForward();
  void OnNext();
  void OnAllReceive();
  void OnClose();
  void OnReceive(const MissionData& data);

 protected:
  void Start() override;

 private:
  // The fetch's answer: the nearly-full warning, then the tabs.
  void OnFetched(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p);
  // The answer of the fetch or of a claim: the tabs from the refreshed lists.
  void OnAnswer(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p);
  void BuildPages();
  void ShowPage();
  void Receive(const std::string& missionSeqs, const std::string& missionIds);
  MissionPage* Current();
  // The rows of the current tab's page, as index range [first, last).
  std::pair<std::size_t, std::size_t> PageRange() const;
};

// One mission row.
class MissionItem : public engine::Component {
 public:
  using OnReceiveItem = std::function<void(const Mission::MissionData&)>;
  std::string expFormat = "{0} <color=#e6e6e6>/ {1}</color>";
  engine::WeakRef<engine::Image> imgReward;
  engine::WeakRef<engine::Text> txtTitle;
  engine::WeakRef<engine::Text> txtCount;
  engine::WeakRef<engine::Text> txtBody;
  engine::WeakRef<engine::Text> txtReceiveLimitMsg;
  engine::WeakRef<engine::GameObject> goAchievement;
  engine::WeakRef<engine::GameObject> goExp;
  engine::WeakRef<engine::GameObject> cardNode;
  std::string cardTemplate;
  engine::WeakRef<engine::Text> txtExp;
  engine::WeakRef<engine::Image> imgExp;  // its fill amount is the progress
  engine::WeakRef<engine::GameObject> btnReceive;
  engine::WeakRef<engine::GameObject> btnReceived;
  Mission::MissionData data;
  OnReceiveItem onReceiveItem;

  void SetData(const Mission::MissionData& row, OnReceiveItem onReceive);
  void OnReceive();
};

// The weekly missions' short dialog: fetches them and reports its close.
class DialogWeeklyMission : public ui::AbstractPopup {
 public:
  ui::OnOkDelegate onOK;
  void ShowDailyMission(ui::OnOkDelegate callback);
  void OnClose();

 private:
  bool closed_ = false;
};

}  // namespace dobon::home

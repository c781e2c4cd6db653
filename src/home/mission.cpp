/*
 * Runs the mission popup with its weekly and regular tabs, the rows inside it, and the separate
 * weekly dialog. Start creates a page per tab and asks the server for the missions; the answer
 * passes through OnFetched and OnAnswer to BuildPages, which reads the lists from GameData, and
 * ShowPage, which draws the current tab. A claim from a row or for a whole page ends in Receive,
 * whose answer goes through OnAnswer again and rebuilds everything. The tabs share missionPages,
 * indexed by the PageType value, and pageType selects the one in view.
 */
#include "home/mission.h"

#include <algorithm>
#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "engine/engine.h"
#include "engine/scroll_rect.h"
#include "home/present_box.h"
#include "home/screen_helpers.h"
#include "net/api/client.h"
#include "net/api/protocol.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/reward_manager.h"

namespace dobon::home {
namespace {

using namespace screen;

constexpr std::int32_t kAllMissions = 1;  // getMissionInfo "type": the mission screen
constexpr std::int32_t kWeeklyOnly = 2;   // and the weekly dialog

// A button that is not set or already destroyed is passed over.
void SetUsable(const engine::WeakRef<engine::Button>& button, bool usable) {
  if (engine::Button* b = button.Get()) b->SetInteractable(usable);
}

// Fills the first "{0}" and the first "{1}"; a placeholder the format lacks is skipped. With 3 and
// 10, "{0}/{1}" becomes "3/10".
std::string Replace(std::string format, const std::string& a, const std::string& b) {
  for (const auto& [key, value] : {std::pair<std::string, const std::string&>{"{0}", a},
                                   std::pair<std::string, const std::string&>{"{1}", b}}) {
    const std::size_t at = format.find(key);
    if (at != std::string::npos) format.replace(at, key.size(), value);
  }
  return format;
}

// Values 4 and 9 give "4|9", and an empty list gives an empty string.
std::string Joined(const std::vector<std::int64_t>& values) {
  std::string text;
  for (const std::int64_t value : values) {
    if (!text.empty()) text += '|';
    text += std::to_string(value);
  }
  return text;
}

}  // namespace

// ---- rows of a tab

float Mission::Ratio(std::int32_t progressValue, std::int32_t targetValue) {
  // Guards the division and treats a mission without a target as not begun. The result is not
  // capped: 12 of 10 gives 1.2.
  if (targetValue <= 0) return 0.0f;
  return static_cast<float>(progressValue) / static_cast<float>(targetValue);
}

// Sort order of a tab: kFirstMissionId leads, then the higher status, then the larger share of
// progress, then the lower id. With equal status, 5 of 10 comes before 3 of 10. The final
// comparison by id gives a fixed order where the ratios are equal.
bool Mission::ShowsBefore(const MissionData& a, const MissionData& b) {
  const bool aFirst = a.missionId == kFirstMissionId;
  const bool bFirst = b.missionId == kFirstMissionId;
  if (aFirst != bFirst) return aFirst;
  if (a.status != b.status) return a.status > b.status;
  const float ra = Ratio(a.progressValue, a.targetValue);
  const float rb = Ratio(b.progressValue, b.targetValue);
  if (ra != rb) return ra > rb;
  return a.missionId < b.missionId;
}

// Joins the player's records with the master data and sorts them. Without user info or the mission
// table the tab is simply empty.
std::vector<Mission::MissionData> Mission::BuildRows(PageType type) {
  std::vector<MissionData> rows;
  const auto& info = app::GameData::Instance()._userInfo;
  const auto& table = app::MasterData::Instance().mstMissionList;
  if (!info || !table) return rows;
  auto add = [&](const auto& record, std::int64_t seq) {
    auto mst = table->FindById(record.missionId);
    if (!mst) return;  // a mission the master data does not know is not shown
    rows.push_back({seq,
                    record.missionId,
                    record.progressValue,
                    record.targetValue,
                    record.status,
                    {},
                    std::move(mst)});
  };
  if (type == page_weekly && info->userMissionWeeklyList) {
    for (const auto& record : *info->userMissionWeeklyList) add(*record, record->missionSeq);
  } else if (type == page_regular && info->userMissionNormalList) {
    // Regular missions are claimed by missionId, so their sequence number stays 0 and is not sent.
    for (const auto& record : *info->userMissionNormalList) add(*record, 0);
  }
  std::stable_sort(rows.begin(), rows.end(), ShowsBefore);
  return rows;
}

// ---- popup

void Mission::Start() {
  // Each tab gets an entry even if its scroll view could not be created, because the vector's
  // index must equal the tab's value.
  missionPages.clear();
  for (int tab = 0; tab < page_max; ++tab) {
    MissionPage page;
    if (auto* scroll = app::Utility::Instantiate(scrollTemplate, scrollParent.Get())) {
      scroll->SetName(tab == page_weekly ? "scrollWeekly" : "scrollRegular");
      page.scroll = scroll;
      // Stays hidden until the answer arrives and ShowPage reveals the current tab.
      scroll->SetActive(false);
    }
    missionPages.push_back(std::move(page));
  }
  pageType = page_weekly;
  api::Client* client = api::Client::Instance();
  // The popup can be closed while the request runs. The weak reference then yields null, and only
  // the indicator is taken down.
  auto onResult = [self = engine::WeakRef<Mission>(this)](api::RESULTTYPE result,
                                                          const std::shared_ptr<api::Protocol>& p) {
    HideIndicator();
    if (Mission* popup = self.Get()) popup->OnFetched(result, p);
  };
  if (client && client->GetMissionInfo(kAllMissions, std::move(onResult))) ShowIndicator();
}

// Handles the first fetch only. Receive goes straight to OnAnswer, so the present box alert is not
// repeated after every claim.
void Mission::OnFetched(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
  if (result == api::RESULTTYPE::SUCCESS && PresentBoxNearlyFull()) {
    if (ui::MenuPopup* host = ui::MenuPopup::Instance())
      host->AddChild<PresentBoxAlert>(nullptr, presentBoxAlertTemplate);
  }
  OnAnswer(result, p);
}

void Mission::OnAnswer(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
  // On failure the pages stay as they were, and the player sees the error over the previous
  // content.
  if (result != api::RESULTTYPE::SUCCESS) {
    ShowError(result, p);
    return;
  }
  BuildPages();
  ShowPage();
}

// Rebuilds both the rows and the paging of each tab. Every tab returns to its first page, also
// after a claim made further on.
void Mission::BuildPages() {
  for (int tab = 0; tab < page_max && tab < static_cast<int>(missionPages.size()); ++tab) {
    MissionPage& page = missionPages[static_cast<std::size_t>(tab)];
    page.missionDatas = BuildRows(static_cast<PageType>(tab));
    // Status 1 is the claimable state, the same one that enables the receive buttons. One such row
    // anywhere in the tab lights its mark, even if it is on another page.
    const bool claimable = std::any_of(page.missionDatas.begin(), page.missionDatas.end(),
                                       [](const MissionData& row) { return row.status == 1; });
    SetShown(goExclamations[static_cast<std::size_t>(tab)], claimable);
    page.count = static_cast<std::int32_t>(page.missionDatas.size());
    // Pages count from 1, and 0 means an empty tab; PageRange and ShowPage both rely on that.
    page.page = page.count > 0 ? 1 : 0;
    // Rounds up: a full page of rows gives 1, one row more gives 2, and none gives 0.
    page.maxPage = (page.count + kRowsPerPage - 1) / kRowsPerPage;
  }
}

Mission::MissionPage* Mission::Current() {
  const auto tab = static_cast<std::size_t>(pageType);
  // Null until Start has filled missionPages, so callers check it.
  return tab < missionPages.size() ? &missionPages[tab] : nullptr;
}

// The half-open range of row indices on the current page, used both to draw and to claim a page.
// The end is clipped to the row count, so a last page may be short. An empty tab gives {0, 0}.
std::pair<std::size_t, std::size_t> Mission::PageRange() const {
  const auto tab = static_cast<std::size_t>(pageType);
  if (tab >= missionPages.size()) return {0, 0};
  const MissionPage& page = missionPages[tab];
  if (page.page <= 0) return {0, 0};
  const auto first = static_cast<std::size_t>(page.page - 1) * kRowsPerPage;
  const std::size_t last =
      std::min(static_cast<std::size_t>(page.page) * kRowsPerPage, page.missionDatas.size());
  return {std::min(first, last), last};
}

// Draws the current tab from missionPages without asking the server, so it can be called after
// every change of tab or page.
void Mission::ShowPage() {
  for (std::size_t tab = 0; tab < missionPages.size(); ++tab) {
    SetShown(missionPages[tab].scroll, tab == static_cast<std::size_t>(pageType));
  }
  MissionPage* page = Current();
  if (page == nullptr) return;
  SetShown(goNothing, page->count <= 0);
  // An empty tab has page 0 of 0 but reads 1 of 1.
  SetText(txtPageNow, std::to_string(page->page == 0 ? 1 : page->page));
  SetText(txtPageMax, std::to_string(page->maxPage == 0 ? 1 : page->maxPage));

  // The rows go into the page's scrolled content, or straight into a page without one.
  engine::GameObject* list = page->scroll.Get();
  if (auto* view = list ? list->GetComponentInChildren<engine::ScrollRect>() : nullptr) {
    if (engine::RectTransform* content = view->Content()) list = &content->Owner();
  }
  const auto [first, last] = PageRange();
  bool claimable = false;
  std::size_t used = 0;
  if (list != nullptr) {
    // Taken before new rows are added, so the clean-up after the loop looks only at rows that were
    // there already.
    const std::vector<engine::GameObject*> rows = list->Children();
    engine::WeakRef<Mission> self(this);
    for (std::size_t i = first; i < last; ++i) {
      const MissionData& row = page->missionDatas[i];
      claimable = claimable || row.status == 1;
      // Existing rows are refilled in order before new ones are made. Going from five rows to
      // three reuses three and destroys two.
      MissionItem* item = used < rows.size() ? rows[used]->GetComponent<MissionItem>() : nullptr;
      if (item == nullptr) item = app::Utility::Instantiate<MissionItem>(itemTemplate, list);
      if (item == nullptr) continue;
      ++used;
      // The row holds this callback, so it takes a weak reference to the popup instead of a plain
      // pointer.
      item->SetData(row, [self](const MissionData& claimed) {
        if (Mission* popup = self.Get()) popup->OnReceive(claimed);
      });
    }
    for (std::size_t i = used; i < rows.size(); ++i) engine::Destroy(rows[i]);
  }
  // Forward leads to the lower page number and next to the higher, so on a single page or an empty
  // tab both are off.
  SetUsable(btnForward, page->page > 1);
  SetUsable(btnNext, page->page < page->maxPage);
  SetUsable(btnReceive, claimable);
}

void Mission::OnChangePageType(int tab) {
  // Rejects values outside the enum before the cast, and ignores a tap on the tab already shown.
  // The page number of each tab is kept when switching.
  if (tab < 0 || tab >= page_max || tab == pageType) return;
  ui::PlayButtonSE();
  pageType = static_cast<PageType>(tab);
  ShowPage();
}

void Mission::OnForward() {
  MissionPage* page = Current();
  // Repeats the button's condition, so the page number cannot fall below 1 whatever calls this.
  if (page == nullptr || page->page <= 1) return;
  ui::PlayButtonSE();
  --page->page;
  ShowPage();
}

void Mission::OnNext() {
  MissionPage* page = Current();
  if (page == nullptr || page->page >= page->maxPage) return;
  ui::PlayButtonSE();
  ++page->page;
  ShowPage();
}

void Mission::OnReceive(const MissionData& data) {
  if (data.status != 1) return;
  ui::PlayButtonSE();
  // A weekly mission is claimed by its sequence number, a regular one by its mission id. The other
  // argument stays empty.
  if (pageType == page_weekly) {
    Receive(std::to_string(data.missionSeq), "");
  } else {
    Receive("", std::to_string(data.missionId));
  }
}

void Mission::OnAllReceive() {
  MissionPage* page = Current();
  if (page == nullptr) return;
  ui::PlayButtonSE();
  std::vector<std::int64_t> seqs;
  std::vector<std::int64_t> ids;
  // Claims only what the current page shows; claimable rows on other pages are left alone.
  const auto [first, last] = PageRange();
  for (std::size_t i = first; i < last; ++i) {
    const MissionData& row = page->missionDatas[i];
    if (row.status != 1) continue;
    seqs.push_back(row.missionSeq);
    ids.push_back(row.missionId);
  }
  // With nothing to claim no request is sent, since both lists would be empty.
  if (ids.empty()) return;
  if (pageType == page_weekly) {
    Receive(Joined(seqs), "");
  } else {
    Receive("", Joined(ids));
  }
}

void Mission::Receive(const std::string& missionSeqs, const std::string& missionIds) {
  api::Client* client = api::Client::Instance();
  if (client == nullptr) return;
  auto onResult = [self = engine::WeakRef<Mission>(this)](api::RESULTTYPE result,
                                                          const std::shared_ptr<api::Protocol>& p) {
    HideIndicator();
    if (Mission* popup = self.Get()) popup->OnAnswer(result, p);
  };
  // The indicator appears only if the call returns true; the handler above takes it down again.
  if (client->ReceiveMissionReward(missionSeqs, missionIds, "", std::move(onResult))) {
    ShowIndicator();
  }
}

void Mission::OnClose() {
  ui::PlayButtonSE();
  Close();
}

// ---- row

void MissionItem::SetData(const Mission::MissionData& row, OnReceiveItem onReceive) {
  // The row keeps its own copy, since BuildPages replaces the popup's rows and OnReceive needs the
  // data later.
  data = row;
  onReceiveItem = std::move(onReceive);
  if (const auto& mst = data.mst) {
    // A reused row may still show its former reward, so the image is switched off before the
    // reward manager gets it.
    if (engine::Image* image = imgReward.Get()) image->Owner().SetActive(false);
    if (ui::RewardManager* rewards = ui::RewardManager::Instance()) {
      rewards->SetReward(mst->rewardType, mst->rewardCnt, mst->rewardId, imgReward.Get(),
                         cardTemplate, cardNode.Get());
    }
    SetText(txtTitle, mst->missionName);
    SetText(txtCount, "x" + std::to_string(mst->rewardCnt));
    SetText(txtBody, mst->description);
    if (!data.receiveLimitMsg.empty()) SetText(txtReceiveLimitMsg, data.receiveLimitMsg);
    if (engine::Image* bar = imgExp.Get()) {
      // The bar uses the same ratio as the sort order: 3 of 4 fills it to 0.75.
      bar->SetFillAmount(Mission::Ratio(data.progressValue, data.targetValue));
    }
    SetText(txtExp, Replace(expFormat, std::to_string(data.progressValue),
                            std::to_string(data.targetValue)));
  }
  // Status 0 shows the progress bar. Any other status shows the achievement part, with the receive
  // button at 1 and the received mark at 2.
  SetShown(goAchievement, data.status != 0);
  SetShown(goExp, data.status == 0);
  SetShown(btnReceive, data.status == 1);
  SetShown(btnReceived, data.status == 2);
}

void MissionItem::OnReceive() {
  // The status is checked here as well as in Mission::OnReceive, so a row that is not claimable
  // never reaches the popup.
  if (data.status != 1 || !onReceiveItem) return;
  onReceiveItem(data);
}

// ---- weekly dialog

void DialogWeeklyMission::ShowDailyMission(ui::OnOkDelegate callback) {
  onOK = std::move(callback);
  api::Client* client = api::Client::Instance();
  // Captures nothing from the dialog, so the answer can arrive after it has closed. The callback
  // waits for OnClose, whatever the result.
  auto onResult = [](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
    HideIndicator();
    if (result != api::RESULTTYPE::SUCCESS) ShowError(result, p);
  };
  if (client && client->GetMissionInfo(kWeeklyOnly, std::move(onResult))) ShowIndicator();
}

void DialogWeeklyMission::OnClose() {
  // A second tap while the dialog is closing must not run the callback twice.
  if (closed_) return;
  closed_ = true;
  ui::PlayButtonSE();
  // Moved into a local so that the call after Close does not depend on the dialog's members.
  ui::OnOkDelegate callback = std::move(onOK);
  Close();
  if (callback) callback();
}

}  // namespace dobon::home

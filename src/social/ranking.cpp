/*
 * Runs the rankings popup as a loop of request and answer. Start asks for the list of rankings;
 * OnAnswer keeps it in requestDataList, starts loading the banners and shows the choice view.
 * Picking a banner or a member sends a further Request, and its answer comes back through
 * OnAnswer, which hides the old view and fills the one that fits the type. requestType holds the
 * last ranking type answered, and OnMember and OnReturn derive their next request from it. The
 * views hold callbacks with weak references to the popup, so a late call does nothing once it is
 * gone.
 */
#include "social/ranking.h"

#include <utility>

#include "app/utility.h"
#include "engine/engine.h"
#include "engine/layout_element.h"
#include "net/api/commands/social_protocols.h"
#include "platform/browser.h"
#include "social/friend_applications.h"
#include "social/server_call.h"
#include "ui/button_sound.h"

namespace dobon::social {

namespace {

constexpr std::int32_t kMemberStep = 10;  // a member ranking's type + 10: its player rankings

void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// The name under which a banner picture is drawn.
std::string BannerName(std::int32_t type) {
  return "rankingBanner_" + std::to_string(type);
}

}  // namespace

std::optional<std::int32_t> EventPage(std::int32_t rankingType) {
  // The remainder keeps the sign in C++: -1 % 2 is -1, which would index outside the two pages.
  // Type 4 gives page 0 and type 7 gives page 1.
  if (rankingType < 0) return std::nullopt;
  return rankingType % 2;
}

// ---- RankingEventItem

void RankingEventItem::SetData(const std::string&, const std::string& openDt, std::int32_t type,
                               bool isTallying, const BannerPicture& image,
                               std::function<void(std::int32_t)> onSelect) {
  // Stored before SetTexture runs, which builds the picture's name from it.
  rankingType = type;
  onSelectEvent = std::move(onSelect);
  if (engine::Button* button = btnSelect.Get()) button->SetInteractable(!isTallying);
  SetShown(goTallying, isTallying);
  if (engine::Text* text = txtOpenDt.Get()) text->SetText(openDt);
  // Null until LoadBanners has fetched the picture; RankingEvent::SetTexture then hands it to the
  // row.
  if (image) SetTexture(image);
}

void RankingEventItem::SetTexture(const BannerPicture& image) {
  engine::RawImage* banner = imgBanner.Get();
  if (!image || !banner) return;
  banner->SetPicture(BannerName(rankingType), *image);
  banner->SetColor(engine::Color::White());
  engine::GameObject& object = banner->Owner();
  // The row's preferred size follows the picture, so banners of different sizes keep their
  // proportions in the layout.
  if (auto* layout = object.GetComponent<engine::LayoutElement>()) {
    layout->SetPreferredWidth(static_cast<float>(image->width));
    layout->SetPreferredHeight(static_cast<float>(image->height));
  }
  object.SetActive(true);
}

void RankingEventItem::OnSelect() {
  if (onSelectEvent) onSelectEvent(rankingType);
}

// ---- RankingEvent

void RankingEvent::Show(const std::vector<RequestRankingData>& rows,
                        std::function<void(std::int32_t)> onSelect) {
  // Drops only the references. The row objects go in Hide, which ShowChoice runs through HideAll
  // before it calls Show.
  eventItems.clear();
  for (const auto& toggle : toggles) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(false);
  }
  SetShown(goComment, true);
  page = PAGE_NONE;
  // Marks the pages that really got a row. A page left empty gets a toggle that cannot be pressed.
  std::array<bool, PAGE_MAX> filled{};
  for (const RequestRankingData& row : rows) {
    const std::optional<std::int32_t> index = EventPage(row.type);
    if (!index) continue;  // a type of no page
    engine::ScrollRect* view = scroll[*index].Get();
    engine::GameObject* parent = view && view->Content() ? &view->Content()->Owner() : nullptr;
    auto* item =
        parent ? app::Utility::Instantiate<RankingEventItem>(itemTemplate, parent) : nullptr;
    if (item == nullptr) continue;
    item->SetData(row.eventName, row.openDt, row.type, row.isTallying, row.texture, onSelect);
    eventItems.emplace_back(item);
    filled[*index] = true;
    // Running rankings win whatever the order of the rows: types 1, 0, 3 open page 0, while 1 and
    // 3 alone open page 1 below. With no rows the page stays PAGE_NONE and the comment stays
    // visible.
    if (*index == PAGE_EVENT_NOW) page = PAGE_EVENT_NOW;
  }
  for (std::int32_t i = 0; i < PAGE_MAX; ++i) {
    if (engine::Toggle* t = toggles[i].Get()) t->SetInteractable(filled[i]);
  }
  if (filled[PAGE_EVENT_NOW] || filled[PAGE_EVENT_OLD]) {
    SetShown(goComment, false);
    if (page == PAGE_NONE) page = PAGE_EVENT_OLD;
    if (engine::Toggle* t = toggles[page].Get()) t->SetIsOnWithoutNotify(true);
  }
  ShowPage();
  Owner().SetActive(true);
}

void RankingEvent::ShowPage() {
  // PAGE_NONE is -1 and equals no index, so it hides both pages.
  for (std::int32_t i = 0; i < PAGE_MAX; ++i) SetShown(pageNode[i], i == page);
}

void RankingEvent::OnToggle(std::int32_t index) {
  if (index < 0 || index >= PAGE_MAX || index == page) return;
  ui::PlayButtonSE();
  page = index;
  ShowPage();
}

void RankingEvent::SetTexture(std::int32_t rankingType, const BannerPicture& image) {
  // Matches by type, not by position, because rows that could not be made leave no entry here.
  for (const auto& entry : eventItems) {
    RankingEventItem* item = entry.Get();
    if (item && item->rankingType == rankingType) item->SetTexture(image);
  }
}

void RankingEvent::Hide() {
  for (std::int32_t i = 0; i < PAGE_MAX; ++i) {
    engine::ScrollRect* view = scroll[i].Get();
    DestroyRows(view && view->Content() ? &view->Content()->Owner() : nullptr);
  }
  eventItems.clear();
  Owner().SetActive(false);
}

// ---- Ranking

void Ranking::Start() {
  Request(api::getGameRanking::ShowFirst, 0);
}

void Ranking::Request(std::int32_t type, std::int32_t memberId) {
  // The handler gets the popup and the answer only; OnAnswer reads the type from the answer, not
  // from this call.
  CallServer(
      this,
      [type, memberId](api::Client& client, api::OnResultDelegate done) {
        return client.GetGameRanking(type, memberId, std::move(done));
      },
      [](Ranking& popup, const std::shared_ptr<api::Protocol>& protocol) {
        popup.OnAnswer(protocol);
      },
      // A failed ranking leaves nothing to show: dismissing the error closes the popup.
      [self = engine::WeakRef<Ranking>(this)](int) {
        if (Ranking* popup = self.Get()) popup->Close();
      });
}

// Runs before a view is shown, so one view at most is visible. Hiding also removes the rows, which
// the list views rely on because their Show only appends.
void Ranking::HideAll() {
  // Only views made so far are there to hide.
  if (RankingList* view = normalRankingList.Get()) view->Hide();
  if (RankingList* view = specialRankingList.Get()) view->Hide();
  if (RankingOshimen* view = oshimenRankingList.Get()) view->Hide();
  if (RankingEvent* view = eventRankingList.Get()) view->Hide();
}

template <class View>
View* Ranking::ViewOf(engine::WeakRef<View>& view, const std::string& templateName) {
  // The reference is empty before the first use and again if the view has been destroyed; in both
  // cases a new one is made. Callers still check the result for null.
  if (!view) {
    engine::GameObject* parent = rankingNode.Get() ? rankingNode.Get() : &Owner();
    view = app::Utility::Instantiate<View>(templateName, parent);
  }
  return view.Get();
}

std::string Ranking::EventName(std::int32_t type) const {
  // The first row of the type gives the name; an unknown type gives an empty one.
  for (const RequestRankingData& row : requestDataList) {
    if (row.type == type) return row.eventName;
  }
  return {};
}

void Ranking::OnAnswer(const std::shared_ptr<api::Protocol>& protocol) {
  HideAll();
  const auto answer = std::dynamic_pointer_cast<api::getGameRanking>(protocol);
  if (!answer) return;
  engine::WeakRef<Ranking> self(this);
  auto backToChoice = [self] {
    if (Ranking* popup = self.Get()) popup->ShowChoice();
  };
  const std::int32_t type = answer->rankingType;
  if (type == api::getGameRanking::ShowFirst) {
    requestDataList.clear();
    if (answer->canRequestRankingTypeList) {
      for (const auto& row : *answer->canRequestRankingTypeList) {
        if (!row) continue;
        // The picture starts as null and is filled in by LoadBanners.
        requestDataList.push_back(RequestRankingData{row->rankingType, row->imageUrl,
                                                     row->eventName, row->openDt, nullptr,
                                                     row->isTallying});
      }
    }
    // The old loader must stop first: both would use request_ and write to requestDataList by
    // index. The choice is then shown at once, without waiting for the pictures.
    StopCoroutine(banners_);
    banners_ = StartCoroutine(LoadBanners());
    ShowChoice();
    return;
  }
  // Set before the views are filled, since showMembers looks up the name with it.
  requestType = type;
  // Both player lists are made from normalRankingTemplate but kept as two instances. These helpers
  // capture by reference because they run only within this call; the callbacks stored in the views
  // capture the weak self instead.
  auto showPlayers = [&](engine::WeakRef<RankingList>& view, const auto& ranking,
                         const std::string& name, std::function<void()> onBack) {
    if (RankingList* list = ViewOf(view, normalRankingTemplate)) {
      list->Show(ranking, name, answer->memberId, std::move(onBack));
    }
  };
  auto showMembers = [&](const std::shared_ptr<app::IdolRnkingList>& list) {
    if (RankingOshimen* view = ViewOf(oshimenRankingList, oshimenRankingTemplate)) {
      view->Show(
          list, EventName(requestType),
          [self](std::int32_t memberId) {
            if (Ranking* popup = self.Get()) popup->OnMember(memberId);
          },
          backToChoice);
    }
  };
  // Returning to the members asks the server again, whereas backToChoice redraws from the rows
  // already held.
  auto backToMembers = [self] {
    if (Ranking* popup = self.Get()) popup->OnReturn();
  };
  switch (type) {
    case api::getGameRanking::CurrentNormal:
      showPlayers(normalRankingList, answer->currentNormalRanking, EventName(type), backToChoice);
      break;
    case api::getGameRanking::PastNormal:
      showPlayers(normalRankingList, answer->pastNormalRanking, EventName(type), backToChoice);
      break;
    case api::getGameRanking::CurrentIdol:
      showMembers(answer->currentIdolRankingList);
      break;
    case api::getGameRanking::PastIdol:
      showMembers(answer->pastIdolRankingList);
      break;
    case api::getGameRanking::CurrentSpecial:
      // The step is taken off because the name is listed under the member ranking's type: type 13
      // would look up the name of type 3.
      showPlayers(specialRankingList, answer->currentSpecialRanking, EventName(type - kMemberStep),
                  backToMembers);
      break;
    case api::getGameRanking::PastSpecial:
      showPlayers(specialRankingList, answer->pastSpecialRanking, EventName(type - kMemberStep),
                  backToMembers);
      break;
    default:
      break;  // nothing to show for other kinds
  }
}

void Ranking::ShowChoice() {
  // The choice is rebuilt each time from requestDataList, including the pictures fetched so far,
  // with no server call.
  HideAll();
  engine::WeakRef<Ranking> self(this);
  if (RankingEvent* view = ViewOf(eventRankingList, eventRankingTemplate)) {
    view->Show(requestDataList, [self](std::int32_t type) {
      if (Ranking* popup = self.Get()) popup->OnSelectEvent(type);
    });
  }
}

void Ranking::OnSelectEvent(std::int32_t rankingType) {
  ui::PlayButtonSE();
  Request(rankingType, 0);
}

void Ranking::OnMember(std::int32_t memberId) {
  ui::PlayButtonSE();
  // With requestType 3 this asks for type 13. Its answer sets requestType to 13, and OnReturn
  // takes the step off again to reach 3.
  Request(requestType + kMemberStep, memberId);
}

void Ranking::OnReturn() {
  ui::PlayButtonSE();
  Request(requestType - kMemberStep, 0);
}

void Ranking::OnOtherRanking() {
  ui::PlayButtonSE();
  ShowChoice();
}

void Ranking::OnClose() {
  // A press on a popup that is no longer alive is ignored, sound included.
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  Close();
}

engine::Routine Ranking::LoadBanners() {
  // Loads one picture at a time in row order. A row without a usable address or with a failed
  // download is passed over and the next one is tried.
  for (std::size_t i = 0; i < requestDataList.size(); ++i) {
    const std::string url = requestDataList[i].imgUrl;
    if (url.empty() || !platform::DesktopBrowser::IsWebUrl(url)) continue;
    request_ = engine::WebRequest::Get(url);
    request_->ReceiveImage();
    request_->Send();
    // Clearing request_ also ends the wait, and the check after it then ends the whole loading.
    co_await engine::WaitUntil([this] { return request_ == nullptr || request_->isDone(); });
    if (request_ == nullptr) co_return;
    // Moving the request out leaves request_ null between pictures, while the local pointer keeps
    // the response alive until its image is copied.
    std::shared_ptr<engine::WebRequest> done = std::move(request_);
    // The list may have been replaced meanwhile: the index is checked again.
    if (done->errorKind() != engine::WebError::kNone || done->image() == nullptr ||
        i >= requestDataList.size()) {
      continue;
    }
    // Copied because the image belongs to the request, which is released at the end of this pass.
    // The list and the row then share this one copy.
    auto picture = std::make_shared<const engine::WebImage>(*done->image());
    // Kept in the list for later builds of the choice view; the call below updates the rows that
    // exist now.
    requestDataList[i].texture = picture;
    if (RankingEvent* view = eventRankingList.Get()) {
      view->SetTexture(requestDataList[i].type, picture);
    }
  }
}

}  // namespace dobon::social

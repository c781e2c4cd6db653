/*
 * Shows the news lists and the detail of a single entry. A popup queues its command, turns the
 * answer into NewsEntry values through the subclass, creates one row per entry and then fetches
 * the rows' pictures one after another in a coroutine. The flags isDownLoad (loading is wanted)
 * and loading_ (a loader is running), together with nextPicture_, let that work stop when the
 * popup is hidden and resume later. A tapped row hands its entry and any loaded picture to a
 * NoticeSub, which needs no request of its own.
 */
#include "home/news_notice.h"

#include <utility>

#include "app/game_data.h"
#include "app/records/catalogue_records.h"
#include "app/utility.h"
#include "engine/color.h"
#include "net/api/commands/home_protocols.h"
#include "platform/browser.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::home {
namespace {

// The part may be missing from a template or already gone; the write is then skipped, as in the
// helpers below.
void SetText(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetActive(const engine::WeakRef<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void HideBanner(const engine::WeakRef<engine::RawImage>& banner) {
  if (engine::RawImage* image = banner.Get()) image->Owner().SetActive(false);
}

void HideIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
}

}  // namespace

// Goes by position and compares ids only for equality, so it relies on the newest entry coming
// first. With ids 7, 5, 3 and a last id of 5 the marks are true, false, false: once the id is met,
// `seen` stays true for the rest.
std::vector<bool> NewNoticeMarks(const std::vector<NewsEntry>& entries, std::int32_t lastNoticeId) {
  std::vector<bool> marks;
  marks.reserve(entries.size());
  bool seen = false;
  for (const NewsEntry& entry : entries) {
    seen = seen || entry.noticeId == lastNoticeId;
    marks.push_back(!seen);
  }
  return marks;
}

// A null picture changes nothing, so a banner hidden earlier stays hidden. An existing layout
// element is reused, and one is added only when the banner has none.
void ShowNewsPicture(engine::RawImage& banner, const NewsPicture& picture,
                     const std::string& name) {
  if (picture == nullptr) return;
  banner.SetPicture(name, *picture);
  banner.SetColor(engine::Color::White());
  engine::GameObject& object = banner.Owner();
  engine::LayoutElement* layout = object.GetComponent<engine::LayoutElement>();
  if (layout == nullptr) layout = object.AddComponent<engine::LayoutElement>();
  layout->SetPreferredWidth(static_cast<float>(picture->width));
  layout->SetPreferredHeight(static_cast<float>(picture->height));
  object.SetActive(true);
}

// ---- detail row

void NoticeItemSub::Set(const NewsEntry& e) {
  entry = e;
  // A row starts without its picture; SetPicture shows the banner again if there is one.
  HideBanner(banner);
  SetText(text_title, entry.title);
  if (NewsLinkText* body = text_body.Get()) body->SetText(entry.body);
  SetText(text_postingDate, entry.date);
  if (engine::LayoutElement* layout = layoutElement.Get()) layout->SetPreferredHeight(-1.0f);
  Owner().SetActive(true);
}

void NoticeItemSub::SetPicture(const NewsPicture& picture) {
  if (engine::RawImage* image = banner.Get()) ShowNewsPicture(*image, picture, entry.imageUrl);
}

// ---- list row

void NoticeItem::Set(const NewsEntry& e, bool isNew) {
  // Stored first because the picture loader, SetPicture and OnExpand read the entry from the row
  // later.
  entry = e;
  const bool hasPicture = !entry.imageUrl.empty();
  SetText(text_postingDate, entry.date);
  HideBanner(banner);  // until its picture arrives
  // The event form leaves the title text untouched and turns off both headers and the new mark,
  // whatever `isNew` says.
  if (dateAndBanner) {
    SetActive(goHeader, false);
    SetActive(goBannerHeader, false);
    SetActive(goNew, false);
  } else {
    SetText(text_title, entry.title);
    SetActive(goHeader, !hasPicture);
    SetActive(goBannerHeader, hasPicture);
    SetActive(goNew, isNew);
  }
  Owner().SetActive(true);
}

void NoticeItem::SetPicture(NewsPicture loaded) {
  // Kept even when the row has no banner, so that OnExpand can still pass it on.
  picture = std::move(loaded);
  if (engine::RawImage* image = banner.Get()) ShowNewsPicture(*image, picture, entry.imageUrl);
}

void NoticeItem::OnExpand() {
  ui::PlayButtonSE();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  // If the picture has not arrived yet, `picture` is null and the detail opens without one; a
  // later arrival goes to the list row only.
  if (auto* sub = host->AddChild<NoticeSub>(nullptr, subTemplate)) sub->Show(entry, picture);
}

// ---- detail popup

void NoticeSub::Show(const NewsEntry& e, const NewsPicture& picture) {
  auto* row = app::Utility::Instantiate<NoticeItemSub>(itemTemplate, goParent.Get());
  if (row == nullptr) return;
  // Set must come before SetPicture: it hides the banner and stores the entry whose imageUrl names
  // the picture.
  row->Set(e);
  row->SetPicture(picture);
}

void NoticeSub::OnClose() {
  // A second tap during closing gets neither a sound nor another Close.
  if (closing_) return;
  closing_ = true;
  ui::PlayButtonSE();
  Close();
}

// ---- list popup

void NewsPopup::Show(ui::OnOkDelegate onClose) {
  onOK = std::move(onClose);
  noticeItemList.clear();
  // The answer can arrive after the popup is gone, so the callback holds a weak reference. The
  // indicator is hidden on both paths, since it belongs to the whole screen and not to this popup.
  const bool queued =
      Request([self = engine::WeakRef<NewsPopup>(this)](
                  api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
        if (NewsPopup* popup = self.Get()) {
          popup->OnList(result, protocol);
        } else {
          HideIndicator();  // the popup went while its list was on the way
        }
      });
  // Shown only for a queued request, because it is the answer that hides it again.
  if (queued) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(1.0f);
  }
}

void NewsPopup::OnList(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
  HideIndicator();
  if (result != api::RESULTTYPE::SUCCESS || protocol == nullptr) {
    ui::MenuPopup* host = ui::MenuPopup::Instance();
    if (host == nullptr) {
      Finish();
      return;
    }
    // The popup stays open beneath the error dialog and finishes when that is dismissed; without a
    // host to show the dialog it finishes at once.
    host->ShowAPIErrorDialog(result, protocol, [self = engine::WeakRef<NewsPopup>(this)](int) {
      if (NewsPopup* popup = self.Get()) popup->Finish();
    });
    return;
  }
  const std::vector<NewsEntry> entries = Entries(*protocol);
  std::int32_t lastNoticeId = 0;
  if (const auto& user = app::GameData::Instance()._userData) lastNoticeId = user->lastNoticeId;
  // Both branches give one mark per entry, which keeps marks[i] in range below; the second is all
  // false.
  const std::vector<bool> marks =
      MarksNew() ? NewNoticeMarks(entries, lastNoticeId) : std::vector<bool>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* row = app::Utility::Instantiate<NoticeItem>(itemTemplate, goParent.Get());
    if (row == nullptr) continue;
    row->subTemplate = subTemplate;
    // Set reads dateAndBanner, so the form has to be chosen before the row is filled.
    row->dateAndBanner = DateAndBannerRows();
    row->Set(entries[i], marks[i]);
    noticeItemList.emplace_back(row);
  }
  StartPictures();
}

void NewsPopup::Show_2(bool listMode, std::string title, std::string body, std::string imgUrl,
                       std::string dispDt) {
  if (listMode) {
    Show(nullptr);
    return;
  }
  auto* row = app::Utility::Instantiate<NoticeItemSub>(itemSubTemplate, goParent.Get());
  if (row == nullptr) return;
  row->Set(NewsEntry{0, std::move(title), std::move(body), std::move(imgUrl), std::move(dispDt)});
  // Update picks the loader by this reference, so it is assigned before StartPictures.
  noticeItemSub = row;
  StartPictures();
}

void NewsPopup::StartPictures() {
  nextPicture_ = 0;
  isDownLoad = true;
  // Called directly so that loading can begin without waiting for the next frame.
  Update();
}

void NewsPopup::Update() {
  // Routines stop while the popup is covered, so the loader starts again, where it left
  // off, each time the popup is shown.
  if (!isDownLoad || loading_ || !Owner().ActiveInHierarchy()) return;
  // Both flags change before the coroutine starts: a routine with nothing to fetch never waits,
  // and if it ended inside StartCoroutine, setting loading_ afterwards would leave it true for
  // good.
  isDownLoad = false;
  loading_ = true;
  if (noticeItemSub.Get() != nullptr) {
    StartCoroutine(LoadSubPicture());
  } else {
    StartCoroutine(LoadPictures());
  }
}

void NewsPopup::OnDisable() {
  if (!loading_) return;
  // The picture in flight is asked for again when the popup is shown next.
  loading_ = false;
  // Dropping the request is also the signal to a routine still waiting on it. nextPicture_ has not
  // moved yet, as it advances only after a download ends, so the same row comes first on resuming.
  request_.reset();
  isDownLoad = true;
}

namespace {

// The picture at the address, or none after any failure.
NewsPicture TakePicture(const engine::WebRequest& request) {
  if (request.errorKind() != engine::WebError::kNone || request.image() == nullptr) return nullptr;
  // Copies the image, so the picture outlives the request, which is released right after.
  return std::make_shared<const engine::WebImage>(*request.image());
}

// Pictures come from the server's addresses; only web addresses are fetched.
bool IsPictureAddress(const std::string& url) {
  return !url.empty() && platform::DesktopBrowser::IsWebUrl(url);
}

std::shared_ptr<engine::WebRequest> RequestPicture(const std::string& url) {
  auto request = engine::WebRequest::Get(url);
  request->ReceiveImage();
  request->Send();
  return request;
}

}  // namespace

engine::Routine NewsPopup::LoadPictures() {
  while (nextPicture_ < noticeItemList.size()) {
    NoticeItem* row = noticeItemList[nextPicture_].Get();
    if (row == nullptr || !IsPictureAddress(row->entry.imageUrl)) {
      ++nextPicture_;
      continue;
    }
    request_ = RequestPicture(row->entry.imageUrl);
    // The null test comes first because OnDisable may have cleared request_ during the wait.
    co_await engine::WaitUntil([this] { return request_ == nullptr || request_->isDone(); });
    // Leaves loading_ alone: OnDisable has already cleared it, and a newer loader may have set it
    // since.
    if (request_ == nullptr) co_return;  // given up while hidden
    NewsPicture picture = TakePicture(*request_);
    request_.reset();
    // Advanced whatever the outcome, so a failed picture is not tried again; the row just handled
    // is therefore at nextPicture_ - 1.
    ++nextPicture_;
    // The row may have gone while its picture was on the way.
    if (picture != nullptr) {
      if (NoticeItem* loaded = noticeItemList[nextPicture_ - 1].Get()) {
        loaded->SetPicture(std::move(picture));
      }
    }
  }
  loading_ = false;
}

engine::Routine NewsPopup::LoadSubPicture() {
  NoticeItemSub* row = noticeItemSub.Get();
  if (row != nullptr && IsPictureAddress(row->entry.imageUrl)) {
    request_ = RequestPicture(row->entry.imageUrl);
    co_await engine::WaitUntil([this] { return request_ == nullptr || request_->isDone(); });
    if (request_ == nullptr) co_return;  // given up while hidden
    NewsPicture picture = TakePicture(*request_);
    request_.reset();
    // The reference is read again because the row may have gone during the wait; `row` is not used
    // after it.
    if (NoticeItemSub* loaded = noticeItemSub.Get()) loaded->SetPicture(picture);
  }
  loading_ = false;
}

void NewsPopup::OnClose() {
  if (closing_) return;
  ui::PlayButtonSE();
  Finish();
}

void NewsPopup::Finish() {
  if (closing_) return;
  closing_ = true;
  // The callback is moved out before Close, so calling it afterwards does not touch the popup's
  // own fields.
  ui::OnOkDelegate callback = std::move(onOK);
  Close();
  if (callback) callback();
}

// ---- the two lists

bool Notice::Request(api::OnResultDelegate onResult) {
  api::Client* client = api::Client::Instance();
  return client != nullptr && client->GetMstNotice(std::move(onResult));
}

std::vector<NewsEntry> Notice::Entries(const api::Protocol& answer) const {
  std::vector<NewsEntry> entries;
  const auto* list = dynamic_cast<const api::getMstNotice*>(&answer);
  // An answer of another type, or one without a list, counts as an empty list and not as an error.
  if (list == nullptr || list->mstNoticeList == nullptr) return entries;
  for (const auto& n : *list->mstNoticeList) {
    if (n == nullptr) continue;
    entries.push_back({n->noticeId, n->title, n->body, n->imageUrl, n->postingBeginDt});
  }
  return entries;
}

bool EventNotice::Request(api::OnResultDelegate onResult) {
  api::Client* client = api::Client::Instance();
  return client != nullptr && client->GetMstEventNotice(0, std::move(onResult));
}

std::vector<NewsEntry> EventNotice::Entries(const api::Protocol& answer) const {
  std::vector<NewsEntry> entries;
  const auto* list = dynamic_cast<const api::getMstEventNotice*>(&answer);
  if (list == nullptr || list->mstEventNoticeList == nullptr) return entries;
  for (const auto& n : *list->mstEventNoticeList) {
    // Besides null records, the one reserved id is dropped here, so it never gets a row. The date
    // comes from dispDt, where Notice uses postingBeginDt.
    if (n == nullptr || n->noticeId == kHiddenNoticeId) continue;
    entries.push_back({n->noticeId, n->title, n->body, n->imageUrl, n->dispDt});
  }
  return entries;
}

}  // namespace dobon::home

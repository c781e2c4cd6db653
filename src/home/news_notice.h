#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/layout_element.h"
#include "engine/raw_image.h"
#include "engine/routine.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "engine/web_image.h"
#include "engine/web_request.h"
#include "home/news_link_text.h"
#include "net/api/client.h"
#include "ui/abstract_popup.h"

namespace dobon::home {

// One posted entry as the news screens show it; `date` is the posting date of a news entry
// and the display date of an event-news entry.
struct NewsEntry {
  std::int32_t noticeId = 0;
  std::string title;
  std::string body;
  std::string imageUrl;  // empty: no picture
  std::string date;
};

// A downloaded banner picture, shared by the row that loaded it and the detail that shows it.
using NewsPicture = std::shared_ptr<const engine::WebImage>;

// Puts a downloaded picture on a banner: full white tint, the picture's own size as the
// preferred size, shown.
void ShowNewsPicture(engine::RawImage& banner, const NewsPicture& picture, const std::string& name);

// The detail of one entry: title, body with tappable links, date and its picture.
class NoticeItemSub : public engine::Component {
 public:
  engine::WeakRef<engine::Text> text_title;
  engine::WeakRef<NewsLinkText> text_body;
  engine::WeakRef<engine::Text> text_postingDate;
  engine::WeakRef<engine::RawImage> banner;
  engine::WeakRef<engine::LayoutElement> layoutElement;  // the row's height
  NewsEntry entry;

  void Set(const NewsEntry& e);
  // A picture already loaded, or none (the banner stays hidden).
  void SetPicture(const NewsPicture& picture);
};

// One row of a news list. An event-news row shows only its date and its picture.
class NoticeItem : public engine::Component {
 public:
  engine::WeakRef<engine::Text> text_title;
  engine::WeakRef<engine::Text> text_postingDate;
  engine::WeakRef<engine::GameObject> goNew;
  engine::WeakRef<engine::GameObject> goHeader;        // entry without a picture
  engine::WeakRef<engine::GameObject> goBannerHeader;  // entry with a picture
  engine::WeakRef<engine::RawImage> banner;
  std::string subTemplate;     // the detail popup the row opens
  bool dateAndBanner = false;  // the event-news form
  NewsEntry entry;
  NewsPicture picture;

  void Set(const NewsEntry& e, bool isNew);
  void SetPicture(NewsPicture loaded);
  // The tap: opens the entry's detail above the list with the picture already loaded.
  void OnExpand();
};

// The detail popup opened from a row.
class NoticeSub : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::GameObject> goParent;
  std::string itemTemplate;  // the detail row

  void Show(const NewsEntry& e, const NewsPicture& picture);
  void OnClose();

 private:
  bool closing_ = false;
};

// The news list (and, opened on one entry, its detail): fetched from the game server when
// opened, one row per entry, the rows' pictures loaded one at a time while the popup is shown.
// `Notice` and `EventNotice` differ in the command, the rows and the new marks.
class NewsPopup : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::GameObject> goParent;
  std::string itemTemplate;     // a row
  std::string itemSubTemplate;  // the detail row of the one-entry form
  std::string subTemplate;      // the detail popup a row opens
  std::vector<engine::WeakRef<NoticeItem>> noticeItemList;
  engine::WeakRef<NoticeItemSub> noticeItemSub;
  bool isDownLoad = false;  // pictures wait until the popup is shown
  ui::OnOkDelegate onOK;

  // The list.
  void Show(ui::OnOkDelegate onClose);
  // With `listMode` false: the one given entry.
  void Show_2(bool listMode, std::string title, std::string body, std::string imgUrl,
              std::string dispDt);
  // Button sound, close, then the close callback.
  void OnClose();

 protected:
  // Queues the list's command; false when it could not be queued.
  virtual bool Request(api::OnResultDelegate onResult) = 0;
  // The answer's entries that are listed, in answer order.
  virtual std::vector<NewsEntry> Entries(const api::Protocol& answer) const = 0;
  // Whether rows carry new marks.
  virtual bool MarksNew() const = 0;
  virtual bool DateAndBannerRows() const = 0;

  void Update() override;
  void OnDisable() override;

 private:
  void OnList(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  void StartPictures();
  engine::Routine LoadPictures();
  engine::Routine LoadSubPicture();
  // Closes once and calls the close callback.
  void Finish();

  std::shared_ptr<engine::WebRequest> request_;
  std::size_t nextPicture_ = 0;  // the first row whose picture was not tried
  bool loading_ = false;
  bool closing_ = false;
};

class Notice : public NewsPopup {
 protected:
  bool Request(api::OnResultDelegate onResult) override;
  std::vector<NewsEntry> Entries(const api::Protocol& answer) const override;
  bool MarksNew() const override { return true; }
  bool DateAndBannerRows() const override { return false; }
};

class EventNotice : public NewsPopup {
 public:
  // The entry that the event list never shows.
  static constexpr std::int32_t kHiddenNoticeId = 1000;

 protected:
  bool Request(api::OnResultDelegate onResult) override;
  std::vector<NewsEntry> Entries(const api::Protocol& answer) const override;
  bool MarksNew() const override { return false; }
  bool DateAndBannerRows() const override { return true; }
};

// Which rows are new: every row before the first entry whose id is the last one the player
// saw; all of them when it is not in the list.
std::vector<bool> NewNoticeMarks(const std::vector<NewsEntry>& entries, std::int32_t lastNoticeId);

}  // namespace dobon::home

/*
 * Tests the news screens at two levels. The plain tests call NewNoticeMarks, Linkify and
 * LinkOnLine directly with small inputs. The NoticeTest cases script the server's answer and the
 * pictures on a fake backend, open a popup through the host, step the engine frame by frame and
 * then look at rows, banners, sent requests and the popup stack. Answers have to be scripted
 * before the popup is opened, and nothing arrives until frames are stepped.
 */
#include "home/news_notice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/user_data.h"
#include "home/news_link_text.h"
#include "home/terms_support_news_test_fixture.h"
#include "testing/bundle_fixture.h"
#include "ui/text_lines.h"

namespace dobon::home {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Fake = testing::FakeWebBackend;

// The .invalid domain is reserved and never resolves, so these addresses mean something only to
// the fake backend.
constexpr const char* kPictureA = "https://cdn.example.invalid/a.png";
constexpr const char* kPictureB = "https://cdn.example.invalid/b.png";

// The ids run 40, 30, 20, 10. A last id of 20 is met at the third entry, so two are new; 40 is met
// at once, so none is; 0 is never met, so all are.
TEST(NewNoticeMarks, EveryEntryBeforeTheLastSeenOneIsNew) {
  std::vector<NewsEntry> entries(4);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].noticeId = 40 - 10 * static_cast<int>(i);
  }
  EXPECT_THAT(NewNoticeMarks(entries, 20), ElementsAre(true, true, false, false));
  EXPECT_THAT(NewNoticeMarks(entries, 40), ElementsAre(false, false, false, false));
  EXPECT_THAT(NewNoticeMarks(entries, 0), ElementsAre(true, true, true, true)) << "not listed";
}

// Appends whole pieces, so the result can be longer than `size` by up to one piece less a byte.
// `piece` must not be empty, or the loop would not end.
std::string Repeated(std::string_view piece, std::size_t size) {
  std::string body;
  while (body.size() < size) body += piece;
  return body;
}

TEST(NewsLinkText, WebAddressesAreColouredAndTheTextAroundThemStays) {
  struct Case {
    std::string body;
    std::string shown;
    std::vector<std::string> links;
  };
  const std::string on = "<color=#00ACEEFF>";
  const std::vector<Case> cases = {
      {"詳細は https://example.com/a?b=1 をご覧ください",
       "詳細は " + on + "https://example.com/a?b=1</color> をご覧ください",
       {"https://example.com/a?b=1"}},
      {"http://a.jp\nhttps://b.jp/x",
       on + "http://a.jp</color>\n" + on + "https://b.jp/x</color>",
       {"http://a.jp", "https://b.jp/x"}},
      {"no dot http://localhost and ftp://x.y and https://x.",
       "no dot http://localhost and "
       "ftp://x.y and https://x.",
       {}},
      {"全角の後https://example.com。終わり",
       "全角の後" + on + "https://example.com</color>。終わり",
       {"https://example.com"}},
      // The dot needs something before and after it; the address runs to the end of its run.
      {"https://.a http://a. https://a.b. https://https://x.y",
       "https://.a http://a. " + on + "https://a.b.</color> " + on + "https://https://x.y</color>",
       {"https://a.b.", "https://https://x.y"}},
      {Repeated("https://", 128 << 10), Repeated("https://", 128 << 10), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::vector<std::string> links;
    EXPECT_EQ(NewsLinkText::Linkify(c.body, &links), c.shown);
    EXPECT_EQ(links, c.links);
  }
  // A long run that the pattern would backtrack on is scanned in one pass.
  const std::string run = "http://" + std::string(20000, 'a') + "." + std::string(20000, 'b');
  std::vector<std::string> links;
  NewsLinkText::Linkify(run + " x", &links);
  // All 40008 characters form one link, and the space ends it before the x.
  EXPECT_THAT(links, ElementsAre(run));
}

// The player has last seen entry 30, which the tests of the new marks build on. The user data sits
// in a global instance, so the destructor clears it for the tests that follow.
class NoticeTest : public ServiceScreenTest {
 protected:
  NoticeTest() {
    auto user = std::make_shared<app::userData>();
    user->lastNoticeId = 30;
    app::GameData::Instance()._userData = user;
  }
  ~NoticeTest() override { app::GameData::Instance()._userData = nullptr; }

  // Gives null once the popup has closed, which the tests use to check that it went.
  NewsPopup* Popup(const char* name) {
    engine::GameObject* object = engine.Find(std::string("Canvas/MenuPopup/") + name);
    return object ? object->GetComponent<NewsPopup>() : nullptr;
  }
  // The pointers are in entry order and hold only while the popup's rows exist.
  std::vector<NoticeItem*> Rows(NewsPopup& popup) {
    std::vector<NoticeItem*> rows;
    for (const auto& row : popup.noticeItemList) rows.push_back(row.Get());
    return rows;
  }
  static bool BannerShown(const engine::WeakRef<engine::RawImage>& banner) {
    // Looks at the whole hierarchy, so a banner under a hidden parent counts as not shown.
    return banner.Get() && banner.Get()->Owner().ActiveInHierarchy();
  }
};

TEST(NewsLinkText, ATapFindsTheAddressOnItsLineOrTheOneNextToIt) {
  // 20 units a full-width character, 11 any other: the last address goes to a line of its own.
  const std::string body = "一行目の文字です。\nhttp://a.jp\n三行目\n四行目\n五行目 https://b.jp/x";
  struct Case {
    int line;
    std::optional<std::size_t> link;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{3, {}}, Case{4, 1}, Case{5, 1},
                        Case{6, 1}, Case{7, {}}, Case{-1, {}}}) {
    EXPECT_EQ(NewsLinkText::LinkOnLine(body, 220.0f, 20.0f, c.line), c.link) << c.line;
  }
  // An address that does not fit after the text before it starts the next line.
  EXPECT_EQ(ui::EstimatedLineOf("あ https://b.jp/x", 4, 120.0f, 20.0f), 1);
  EXPECT_EQ(ui::EstimatedLineCount("あ https://b.jp/x", 120.0f, 20.0f), 3);
}

// Covers one row of each kind: a picture that loads, no picture, a picture that fails and an
// address that is not a web address.
TEST_F(NoticeTest, TheListMarksNewEntriesAndLoadsPicturesOneAtATime) {
  ServerAnswers("getMstNotice", R"({"resultType":0,"resultCode":0,"mstNoticeList":[
      {"noticeId":40,"title":"t40","postingBeginDt":"d40","imageUrl":"https://cdn.example.invalid/a.png"},
      {"noticeId":30,"title":"t30","postingBeginDt":"d30"},
      {"noticeId":20,"title":"t20","postingBeginDt":"d20","imageUrl":"https://cdn.example.invalid/b.png"},
      {"noticeId":10,"title":"t10","postingBeginDt":"d10","imageUrl":"file:///etc/passwd"}]})");
  backend->Script(kPictureA, Fake::Ok(testing::TinyPng(), 2));
  backend->Script(kPictureB, Fake::Status(404, "", 2));
  host->isShowDispDialog = true;
  host->ShowNotice();
  EXPECT_TRUE(indicator->show);
  NewsPopup* popup = Popup("Notice");
  ASSERT_NE(popup, nullptr);
  std::size_t mostAtOnce = 0;
  // The count of running requests is sampled after every frame, so two downloads overlapping at a
  // frame's end would show up in the maximum.
  for (int i = 0; i < 12; ++i) {
    engine.Step(kFrame);
    mostAtOnce = std::max(mostAtOnce, backend->running());
  }
  EXPECT_FALSE(indicator->show);
  EXPECT_EQ(mostAtOnce, 1u);

  const std::vector<NoticeItem*> rows = Rows(*popup);
  ASSERT_EQ(rows.size(), 4u);
  std::vector<bool> marks;
  for (NoticeItem* row : rows) marks.push_back(row->goNew.Get()->ActiveSelf());
  // Entry 30 is the last one seen, so only entry 40 before it is new.
  EXPECT_THAT(marks, ElementsAre(true, false, false, false));
  EXPECT_EQ(rows[1]->text_title.Get()->GetText(), "t30");
  EXPECT_EQ(rows[1]->text_postingDate.Get()->GetText(), "d30");
  EXPECT_TRUE(rows[0]->goBannerHeader.Get()->ActiveSelf());
  EXPECT_TRUE(rows[1]->goHeader.Get()->ActiveSelf());

  EXPECT_TRUE(BannerShown(rows[0]->banner));
  // The preferred width is taken from the picture itself, which is 2 pixels wide.
  EXPECT_EQ(rows[0]->banner.Get()->GetComponent<engine::LayoutElement>()->PreferredWidth(), 2.0f);
  EXPECT_FALSE(BannerShown(rows[2]->banner)) << "a failed picture stays hidden";
  // The second address is asked for even though the entry between has no picture, and the order is
  // that of the rows.
  EXPECT_THAT(SentTo("cdn.example.invalid"), ElementsAre(kPictureA, kPictureB))
      << "only web addresses are fetched";
  EXPECT_THAT(SentTo("passwd"), IsEmpty());

  Tap("Canvas/MenuPopup/Notice/btnClose");
  EXPECT_EQ(Popup("Notice"), nullptr);
  EXPECT_FALSE(host->isShowDispDialog) << "the next entry dialog may open";
}

TEST_F(NoticeTest, ARowOpensItsDetailWithTheLoadedPictureAndLiveLinks) {
  ServerAnswers("getMstNotice", R"({"resultType":0,"resultCode":0,"mstNoticeList":[
      {"noticeId":40,"title":"t40","body":"見る https://example.com/e 今すぐ","postingBeginDt":"d40",
       "imageUrl":"https://cdn.example.invalid/a.png"}]})");
  backend->Script(kPictureA, Fake::Ok(testing::TinyPng()));
  host->ShowNotice();
  StepFrames(8);
  NewsPopup* popup = Popup("Notice");
  ASSERT_NE(popup, nullptr);
  // Counted before the detail opens, so that any request it made would raise the number.
  const std::size_t sent = backend->sent().size();
  Rows(*popup)[0]->OnExpand();
  engine.Step(kFrame);

  const std::string detail = "Canvas/MenuPopup/NoticeSub/Scroll/goParent/NoticeItemSub";
  EXPECT_EQ(TextAt(detail + "/text_title"), "t40");
  EXPECT_EQ(TextAt(detail + "/text_postingDate"), "d40");
  EXPECT_EQ(TextAt(detail + "/text_body"),
            "見る <color=#00ACEEFF>https://example.com/e</color> 今すぐ");
  EXPECT_TRUE(Shown(detail + "/banner"));
  EXPECT_EQ(backend->sent().size(), sent) << "no new request for the picture";
  // Index 0 is the only address in the body; the fake browser records what would have been opened.
  engine.Find(detail + "/text_body")->GetComponent<NewsLinkText>()->OnLinkTap(0);
  EXPECT_THAT(platform.browser->opened, ElementsAre("https://example.com/e"));

  Tap("Canvas/MenuPopup/NoticeSub/btnClose");
  // Only the list is left on the stack, and it is shown again.
  EXPECT_EQ(host->Stack().size(), 1u);
  EXPECT_TRUE(Shown("Canvas/MenuPopup/Notice"));
}

TEST_F(NoticeTest, PicturesLeftWhileCoveredLoadWhenTheListIsShownAgain) {
  ServerAnswers("getMstNotice", R"({"resultType":0,"resultCode":0,"mstNoticeList":[
      {"noticeId":40,"imageUrl":"https://cdn.example.invalid/a.png"}]})");
  backend->Script(kPictureA, Fake::Ok(testing::TinyPng(), 4));
  host->ShowNotice();
  NewsPopup* popup = Popup("Notice");
  ASSERT_NE(popup, nullptr);
  // Stops at the first frame with rows, so that the detail opens while the picture is still
  // loading; the limit of 20 keeps a list that never comes from looping forever.
  for (int i = 0; i < 20 && popup->noticeItemList.empty(); ++i) engine.Step(kFrame);
  ASSERT_EQ(popup->noticeItemList.size(), 1u);  // the list is in, its picture on the way
  NoticeItem* row = Rows(*popup)[0];
  // Opening the detail covers the list, which drops the request in flight. Closing it below lets
  // the loader start again at the same row.
  row->OnExpand();
  StepFrames(8);
  EXPECT_FALSE(BannerShown(row->banner));
  Tap("Canvas/MenuPopup/NoticeSub/btnClose");
  StepFrames(8);
  EXPECT_TRUE(BannerShown(row->banner));
}

TEST_F(NoticeTest, EventNewsLeavesOutItsHiddenEntryAndShowsDateAndPictureOnly) {
  ServerAnswers("getMstEventNotice", R"({"resultType":0,"resultCode":0,"mstEventNoticeList":[
      {"noticeId":1000,"dispDt":"hidden"},{"noticeId":5,"title":"e5","dispDt":"5/1"}]})");
  host->ShowEvent();
  StepFrames(4);
  NewsPopup* popup = Popup("EventNotice");
  ASSERT_NE(popup, nullptr);
  const std::vector<NoticeItem*> rows = Rows(*popup);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->text_postingDate.Get()->GetText(), "5/1");
  // The answer does carry the title "e5", but the event form never writes it to the row.
  EXPECT_EQ(rows[0]->text_title.Get()->GetText(), "");
  EXPECT_FALSE(rows[0]->goNew.Get()->ActiveSelf()) << "no new marks";
  EXPECT_FALSE(rows[0]->goHeader.Get()->ActiveSelf());
  EXPECT_FALSE(rows[0]->goBannerHeader.Get()->ActiveSelf());
  EXPECT_EQ(rows[0]->subTemplate, "EventNoticeSub");
}

TEST_F(NoticeTest, AFailedListClosesThePopupAndOpensTheGateWhenTheErrorIsDismissed) {
  // A result other than success sends the popup down its error path, with no rows created.
  ServerAnswers("getMstNotice", R"({"resultType":1,"resultCode":10,"nextSceneType":1})");
  host->isShowDispDialog = true;
  host->ShowNotice();
  StepFrames(4);
  EXPECT_FALSE(indicator->show);
  ASSERT_TRUE(Shown("Canvas/MenuPopup/DialogNetError"));
  engine.Step(kFrame);  // the indicator's mask goes in the frame after it was hidden
  // The popup closes on this tap and not when the error arrives.
  Tap("Canvas/MenuPopup/DialogNetError/OK");
  EXPECT_EQ(Popup("Notice"), nullptr);
  EXPECT_FALSE(host->isShowDispDialog);
  EXPECT_TRUE(host->Stack().empty());
}

// No list answer is scripted, because this form builds its single row from the arguments and takes
// the loader for one entry.
TEST_F(NoticeTest, OneEntryFormShowsTheGivenEntryAndFetchesItsPicture) {
  backend->Script(kPictureB, Fake::Ok(testing::TinyPng()));
  host->ShowEventDetail("題", "本文", kPictureB, "6/1");
  StepFrames(4);
  const std::string detail = "Canvas/MenuPopup/EventNotice/Scroll/goParent/EventNoticeItemSub";
  EXPECT_EQ(TextAt(detail + "/text_title"), "題");
  EXPECT_EQ(TextAt(detail + "/text_body"), "本文");
  EXPECT_EQ(TextAt(detail + "/text_postingDate"), "6/1");
  EXPECT_TRUE(Shown(detail + "/banner"));
  // The time request is the only server command sent, so opening the entry did not queue the event
  // list.
  EXPECT_THAT(SentTo(".twl"), ElementsAre(ServerUrl("timeProc"))) << "no list is fetched";
  EXPECT_THAT(SentTo(".png"), ElementsAre(kPictureB));
}

}  // namespace
}  // namespace dobon::home

#include <gtest/gtest.h>

#include "app/app_config.h"

#include <chrono>
#include <string>

#include "app/game_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "content/audio_manager.h"
#include "engine/engine.h"
#include "engine/input_field.h"
#include "items/ads_manager.h"
#include "platform/rewarded_video_ads.h"
#include "social/friend_applications.h"
#include "social/friend_list.h"
#include "social/friend_menu.h"
#include "social/social_test_fixture.h"
#include "testing/scripted_game_server.h"

namespace dobon::social {
namespace {

TEST(FriendCoolDown, CountsWholeSecondsAndShowsMinutesAndSeconds) {
  // The cases lie around whole-second edges: 0.99 s takes nothing off 3725 and 1.0 s takes one.
  // Results stop at 0 when time has run over or the server sent a negative value, and a negative
  // elapsed time does not lengthen the wait.
  const struct {
    std::int32_t remainSec;
    double elapsed;
    std::int32_t remaining;
  } cases[] = {
      {3725, 0.0, 3725}, {3725, 0.99, 3725}, {3725, 1.0, 3724}, {5, 5.0, 0},
      {5, 7.5, 0},       {0, 0.0, 0},        {-3, 0.0, 0},      {10, -4.0, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FriendList::Remaining(c.remainSec, c.elapsed), c.remaining)
        << c.remainSec << " after " << c.elapsed;
  }
  // Minutes are not split into hours: 3725 = 62 * 60 + 5. Two digits are the minimum, not the
  // limit, as the 6000 minutes show.
  EXPECT_EQ(FriendList::CoolDownText(3725), "62:05");
  EXPECT_EQ(FriendList::CoolDownText(59), "00:59");
  EXPECT_EQ(FriendList::CoolDownText(6000 * 60 + 1), "6000:01");
}

// A cool-down of 3 s is short enough to step through, and the one row is both allowed to get coins
// and marked new, so the cool-down alone holds the send button back.
constexpr const char* kOneFriend = R"({"resultType":0,"resultCode":0,
  "userData":{"maxFriendCnt":30,"remainSecH":3},
  "userInfo":{"userFriendList":[{"userId":"123456789","playerName":"Mika","playerRank":4,
    "canSendHeart":true,"isNew":true}]}})";

class FriendListTest : public SocialTest {
 protected:
  // Opens the list as the menu does, with a finish callback that closes the whole host, and counts
  // its calls. The six frames give the scripted answer time to arrive and the rows time to be
  // built.
  FriendList* Open() {
    FriendList* list = host->AddChild<FriendList>(nullptr, "FriendList");
    if (list == nullptr) return nullptr;
    list->Show([this] {
      ++finished;
      host->CloseAll();
    });
    StepFrames(6);
    return list;
  }
  std::size_t Sent(std::string_view command) const {
    return testing::ScriptedGameServer(backend).Count(command);
  }
  int finished = 0;
};

TEST_F(FriendListTest, TheCoolDownRunsOnTheEngineClockNotOnTheWallClock) {
  Answer("getFriendInfo", kOneFriend);
  FriendList* list = Open();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->friendListItems.size(), 1u);
  EXPECT_EQ(list->txtListCount.Get()->GetText(), "フレンド一覧 1/30");
  FriendListItem* row = list->friendListItems[0].Get();
  // The friend may get coins, so the disabled button comes from the running cool-down.
  EXPECT_FALSE(row->btnHeartSend.Get()->Interactable());
  // Fewer than a second's worth of frames has passed, so all 3 s are still shown.
  EXPECT_EQ(list->txtAdTime.Get()->GetText(),
            "CMを見てコインを送れるまであと<color=#FFE400FF>00:03</color>");

  // The device's clock jumps an hour ahead: nothing is skipped.
  engine.GetClock().SetNow(engine.GetClock().Now() + std::chrono::hours(1));
  StepFrames(2);
  EXPECT_FALSE(row->btnHeartSend.Get()->Interactable());
  EXPECT_FALSE(list->enableAd);

  // Three seconds of frames outlast the cool-down; the two extra ones absorb rounding in the
  // division and the frame that redraws.
  StepFrames(static_cast<int>(3.0 / kFrame) + 2);
  EXPECT_TRUE(list->enableAd);
  EXPECT_TRUE(row->btnHeartSend.Get()->Interactable());
  EXPECT_TRUE(list->goAdText.Get()->ActiveSelf());
  EXPECT_FALSE(list->txtAdTime.Get()->Owner().ActiveSelf());
}

TEST_F(FriendListTest, TheCoolDownCountsFromTheAnswerNotFromTheOpening) {
  // The late answer separates the two possible starting points: counted from the opening, the 3 s
  // would be over by the time the text is read below.
  testing::ScriptedGameServer(backend).Answer("getFriendInfo", kOneFriend, 120);  // after 2 s
  FriendList* list = host->AddChild<FriendList>(nullptr, "FriendList");
  ASSERT_NE(list, nullptr);
  list->Show([] {});
  StepFrames(124);
  ASSERT_EQ(list->friendListItems.size(), 1u);
  // 4.5 s after the opening, 2.5 s after the answer: half a second of the 3 s is left.
  StepFrames(static_cast<int>(2.5 / kFrame));
  EXPECT_FALSE(list->enableAd);
  // With 2.5 s gone two whole seconds are taken off, 3 - 2 = 1, so the half second left still
  // reads as 00:01.
  EXPECT_EQ(list->txtAdTime.Get()->GetText(),
            "CMを見てコインを送れるまであと<color=#FFE400FF>00:01</color>");
  // 3.5 s after the answer three whole seconds are gone and nothing remains.
  StepFrames(static_cast<int>(1.0 / kFrame));
  EXPECT_TRUE(list->enableAd);
}

TEST_F(FriendListTest, ClosingFromInsideTheCloseAllOfTheMenuClosesOnceAndClearsTheNewMarks) {
  Answer("getFriendInfo", kOneFriend);
  Answer("resetNewFlg", R"({"resultType":0,"resultCode":0})");
  FriendList* list = Open();
  ASSERT_NE(list, nullptr);
  // The reset command depends on this flag, which comes from isNew in the answer.
  ASSERT_TRUE(list->hasNew);
  // The finish callback calls CloseAll, which comes back to the list while it is still closing.
  list->OnClose();
  list->OnClose();  // a second tap in the same frame reaches a list that is gone
  StepFrames(6);
  // One callback and one reset for two taps show that the second call had no effect.
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(host->Stack().empty());
  EXPECT_EQ(Sent("resetNewFlg"), 1u);
}

// The send goes through a permission check, a rewarded video and then sendFriendHeart. That last
// call is refused here, and the music must return all the same.
TEST_F(FriendListTest, AFailedSendStillBringsTheMusicBack) {
  Answer("getFriendInfo", R"({"resultType":0,"resultCode":0,
    "userData":{"maxFriendCnt":30,"remainSecH":0,"adType":1},
    "userInfo":{"userFriendList":[{"userId":"123456789","playerName":"Mika","canSendHeart":true}]}})");
  Answer("checkSendFriendHeart", R"({"resultType":0,"resultCode":0})");
  Answer("sendFriendHeart", R"({"resultType":2,"resultCode":1005})");
  // An audio player that knows the menu music.
  engine::DestroyImmediate(&audio->Owner());
  engine::GameObject* audioObject = engine.CreateObject("AudioWithMusic");
  // Held inactive until bgmList is filled, so the manager becomes active with its music already
  // known.
  audioObject->SetActive(false);
  audio = audioObject->AddComponent<content::AudioManager>();
  auto bgm = std::make_shared<content::AudioBgmInfo>();
  bgm->bgmName = "BGM_01";
  bgm->loopClip = engine::AudioClip::Silent("BGM_01", 60.0);
  audio->bgmList = {bgm};
  audioObject->SetActive(true);
  engine.CreateObject("Ads")->AddComponent<items::AdsManager>();
  FriendList* list = Open();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->friendListItems.size(), 1u);
  list->friendListItems[0].Get()->OnHeartSend();
  StepFrames(6);
  // The receiver is remembered in the list, because the coins are sent only after the video has
  // ended.
  EXPECT_EQ(list->sendCoinUserId, "123456789");
  using Event = platform::RewardedVideoAds::Event;
  ASSERT_TRUE(platform.adNetworkA->Emit(Event::kLoaded));
  StepFrames(2);
  ASSERT_EQ(platform.adNetworkA->shows.size(), 1u);
  // Silences the menu as a video would. Without this the check at the end could pass on music that
  // had never stopped.
  audio->StopBGM();
  // The reward comes before the close, as an ad that was watched to its end reports it.
  for (Event e : {Event::kOpened, Event::kRewarded, Event::kClosed}) platform.adNetworkA->Emit(e);
  StepFrames(8);
  // Proves that the refused request was really made, so the music is checked after a failure and
  // not after a video that led nowhere.
  EXPECT_EQ(Sent("sendFriendHeart"), 1u);
  ASSERT_NE(audio->currentBGM(), nullptr) << "the music stays off";
  EXPECT_EQ(audio->currentBGM()->bgmName, "BGM_01");
}

TEST_F(FriendListTest, RemovingAFriendAsksFirstAndRebuildsFromTheAnswer) {
  Answer("getFriendInfo", kOneFriend);
  Answer("breakFriend", R"({"resultType":0,"resultCode":0,
    "userData":{"maxFriendCnt":30,"remainSecH":0},"userInfo":{"userFriendList":[]}})");
  FriendList* list = Open();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->friendListItems.size(), 1u);
  list->friendListItems[0].Get()->OnRelease();
  StepFrames(1);
  // The question is the newest popup, so it is at the back of the stack.
  auto* question = dynamic_cast<FriendRelease*>(host->Stack().back());
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->txtMsg.Get()->GetText(), "Mikaさんを\nフレンドから解除しますか？");
  // Cancel must leave the friendship alone: no command is sent, and the same row can ask again.
  question->OnCancel();
  StepFrames(6);
  EXPECT_EQ(Sent("breakFriend"), 0u);
  list->friendListItems[0].Get()->OnRelease();
  StepFrames(1);
  question = dynamic_cast<FriendRelease*>(host->Stack().back());
  ASSERT_NE(question, nullptr);
  question->OnOK();
  StepFrames(8);
  EXPECT_EQ(Sent("breakFriend"), 1u);
  // The answer to breakFriend carries an empty friend list, while getFriendInfo would still give
  // Mika. Empty rows and the count 0/30 therefore come from the removal's own answer.
  EXPECT_TRUE(list->friendListItems.empty());
  EXPECT_TRUE(list->goNothing.Get()->ActiveSelf());
  EXPECT_EQ(list->txtListCount.Get()->GetText(), "フレンド一覧 0/30");
}

class FriendSearchTest : public SocialTest {};

TEST_F(FriendSearchTest, OnlyAnIdOfNineCharactersIsSearched) {
  Answer("getFriendInfo", R"({"resultType":0,"resultCode":0})");
  FriendSearch* search = host->AddChild<FriendSearch>(nullptr, "FriendSearch");
  ASSERT_NE(search, nullptr);
  search->Show({});
  StepFrames(4);
  // One character short, one too long, and empty.
  for (const char* id : {"12345678", "1234567890", ""}) {
    search->input.Get()->SetText(id);
    // The button follows the text on the next frame, not inside SetText.
    StepFrames(1);
    EXPECT_FALSE(search->btnSearch.Get()->Interactable()) << id;
    // Called directly, past the disabled button, to show that the handler checks the length
    // itself.
    search->OnSearch();
  }
  // Time for a wrongly queued request to go out before the count is read.
  StepFrames(3);
  EXPECT_EQ(testing::ScriptedGameServer(backend).Count("searchFriend"), 0u);
  search->input.Get()->SetText("123456789");
  StepFrames(1);
  EXPECT_TRUE(search->btnSearch.Get()->Interactable());
}

TEST_F(FriendSearchTest, AnIdolAccountCannotApplyOrPostAnInvitation) {
  // The account type lives in the shared GameData, so it is set back at the end of the test.
  app::GameData::Instance()._userData->userType = app::userData::idolAccount;
  FriendSearchItem* item = host->AddChild<FriendSearchItem>(nullptr, FriendSearchItem::kTemplate);
  ASSERT_NE(item, nullptr);
  int applied = 0;
  auto row = std::make_shared<app::recommendedFriend>();
  row->userId = "123456789";
  item->SetData(row, 0, [&](const std::string&) { ++applied; });
  // The refusal comes before the callback, so a list would never hear of the application.
  item->OnRequest();
  EXPECT_EQ(applied, 0);
  FriendMenu* menu = host->AddChild<FriendMenu>(nullptr, "FriendMenu");
  ASSERT_NE(menu, nullptr);
  // The menu stops before asking the server for a link, which is why the command count stays 0.
  menu->OnLine();
  StepFrames(3);
  EXPECT_EQ(testing::ScriptedGameServer(backend).Count("createSnsInviteUrl"), 0u);
  app::GameData::Instance()._userData->userType = app::userData::userAccount;
}

class FriendMenuTest : public SocialTest {
 protected:
  // RequestSNSUrl turns idol accounts away, so these tests begin with an ordinary one.
  FriendMenuTest() { app::GameData::Instance()._userData->userType = app::userData::userAccount; }
  // Opens the menu through the host, as the game does. One frame is enough for Start to draw the
  // badges.
  FriendMenu* Open() {
    host->ShowFriendMenu();
    StepFrames(1);
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<FriendMenu*>(stack.back());
  }
  // Changes the row of this type or adds it when there is none, so that a type never has two rows
  // with different counts.
  void Badge(std::int32_t type, std::int32_t count) {
    auto& badges = app::GameData::Instance()._userInfo->userIconBudgeList;
    if (!badges) badges = std::make_shared<app::userIconBudgeList>();
    for (const auto& row : *badges) {
      if (row->budgeType == type) {
        row->dispCnt = count;
        return;
      }
    }
    auto row = std::make_shared<app::userIconBudge>();
    row->budgeType = type;
    row->dispCnt = count;
    badges->Add(row);
  }
};

TEST_F(FriendMenuTest, BadgesFollowTheUserStateWithinAFrame) {
  Badge(FriendMenu::budge_friend, 2);
  // The pending row exists with 0, which must hide its badge just as a positive count shows one.
  Badge(FriendMenu::budge_pending, 0);
  FriendMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->txtUserId.Get()->GetText(), "pub-7");
  EXPECT_TRUE(menu->goNewFriend.Get()->ActiveSelf());
  EXPECT_EQ(menu->newFriendNum.Get()->value(), 2);
  EXPECT_FALSE(menu->goWaitNums.Get()->ActiveSelf());
  // Both counts change between two frames, one up from 0 and one down to it, and a single Update
  // has to catch both.
  Badge(FriendMenu::budge_pending, 3);
  Badge(FriendMenu::budge_friend, 0);
  StepFrames(1);
  EXPECT_TRUE(menu->goWaitNums.Get()->ActiveSelf());
  EXPECT_EQ(menu->waitnum.Get()->value(), 3);
  EXPECT_FALSE(menu->goNewFriend.Get()->ActiveSelf());
}

TEST_F(FriendMenuTest, InvitationsGoToTheServiceAndWithoutTwitterToItsWebPage) {
  app::AppConfig config = app::AppConfig::Current();
  config.shareHostTwitter = "https://share.example.invalid";
  app::AppConfig::Install(config);
  // The menu must be on the stack for the popup count further down: menu plus notice makes 2.
  ASSERT_NE(Open(), nullptr);
  FriendMenu::SendTwitter("遊ぼう dobon://invite?a=1");
  ASSERT_EQ(platform.socialShare->posts.size(), 1u);
  EXPECT_EQ(platform.socialShare->posts[0].service, platform::SocialService::kTwitter);
  // The share callback runs here, after SendTwitter has returned, and still needs the text to
  // build the page's address.
  platform.socialShare->Answer(platform::SocialShare::Result::kNotAvailable);
  ASSERT_EQ(platform.browser->opened.size(), 1u);
  // rfind with position 0 tests for a prefix, so the encoding of the text after it is left open.
  EXPECT_EQ(platform.browser->opened[0].rfind("https://share.example.invalid/intent/tweet?text=", 0),
            0u);

  FriendMenu::SendLine("遊ぼう");
  ASSERT_EQ(platform.socialShare->posts.size(), 2u);
  EXPECT_EQ(platform.socialShare->posts[1].service, platform::SocialService::kLine);
  platform.socialShare->Answer(platform::SocialShare::Result::kNotAvailable);
  StepFrames(1);
  EXPECT_EQ(host->Stack().size(), 2u) << "the notice that LINE is missing";
  // Still the one page opened for Twitter: a missing LINE app opens none.
  EXPECT_EQ(platform.browser->opened.size(), 1u);

  // An empty text posts nothing.
  FriendMenu::SendLine("");
  FriendMenu::SendTwitter("");
  EXPECT_EQ(platform.socialShare->posts.size(), 2u);
}

TEST_F(FriendMenuTest, TheButtonsPostTheServersInvitationTextAfterTheKeepAliveThatWentFirst) {
  Answer("createSnsInviteUrl",
         R"({"resultType":0,"resultCode":0,"urlMessage":"遊ぼう dobon://invite?a=1"})");
  FriendMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  testing::ScriptedGameServer server(backend);
  // Makes sure the tap really meets a busy client; otherwise the order tested below would prove
  // nothing.
  ASSERT_TRUE(client->IsInFlight() || client->QueuedCount() == 1)
      << "the keep-alive has not ended when the player taps";

  menu->OnLine();
  ASSERT_TRUE(StepUntilIdle());
  // The keep-alive and the invitation request, in that order: the tap waits for its turn and is
  // not dropped.
  ASSERT_EQ(backend->sent().size(), 2u);
  EXPECT_EQ(backend->sent()[0].spec.url, testing::ScriptedGameServer::Url("timeProc"));
  ASSERT_EQ(platform.socialShare->posts.size(), 1u);
  EXPECT_EQ(platform.socialShare->posts[0].service, platform::SocialService::kLine);
  EXPECT_EQ(platform.socialShare->posts[0].text, "遊ぼう dobon://invite?a=1");

  menu->OnTwitter();
  ASSERT_TRUE(StepUntilIdle());
  ASSERT_EQ(platform.socialShare->posts.size(), 2u);
  EXPECT_EQ(platform.socialShare->posts[1].service, platform::SocialService::kTwitter);
  EXPECT_EQ(platform.socialShare->posts[1].text, "遊ぼう dobon://invite?a=1");
  // A new link is asked for at each tap; the text of the first answer is not used again.
  EXPECT_EQ(server.Count("createSnsInviteUrl"), 2u);
  EXPECT_EQ(host->Stack().size(), 1u);

  // A refusal shows the error dialog and posts nothing.
  Answer("createSnsInviteUrl", R"({"resultType":1,"resultCode":5})");
  menu->OnLine();
  ASSERT_TRUE(StepUntilIdle());
  StepFrames(1);
  EXPECT_EQ(platform.socialShare->posts.size(), 2u);
  EXPECT_EQ(host->Stack().size(), 2u);
}

TEST_F(FriendMenuTest, CopyingWithoutAnIdDoesNothing) {
  FriendMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  auto* copy = menu->Owner().GetComponentInChildren<CopyClipboard>();
  ASSERT_NE(copy, nullptr);
  // The dash stands for an id that has not been received, so neither the clipboard nor the copied
  // mark may change.
  app::GameData::Instance().encryptUserId = "-";
  copy->OnCopyUserId();
  EXPECT_TRUE(platform.clipboard->copied.empty());
  EXPECT_FALSE(copy->goAnimation.Get()->ActiveSelf());
  app::GameData::Instance().encryptUserId = "123456789";
  copy->OnCopyUserId();
  EXPECT_EQ(platform.clipboard->copied, std::vector<std::string>{"123456789"});
  EXPECT_TRUE(copy->goAnimation.Get()->ActiveSelf());
}

}  // namespace
}  // namespace dobon::social

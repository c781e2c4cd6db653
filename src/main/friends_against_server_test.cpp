// Friends against the reference game server with two accounts, each in its own data folder:
// one finds the other by public id and applies, the other accepts, the first sends coins after
// a rewarded video, and both see each other in their friend lists; the rankings then list them
// by their event points.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/game_data.h"
#include "app/user_data.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "net/api/client.h"
#include "platform/rewarded_video_ads.h"
#include "shell/title_scene.h"
#include "social/friend_applications.h"
#include "social/friend_invitation.h"
#include "social/friend_list.h"
#include "social/friend_menu.h"
#include "social/ranking.h"
#include "testing/app/test_app.h"
#include "testing/game_server/game_server.h"
#include "testing/temp_data_folder.h"
#include "testing/test_game_server.h"
#include "ui/dialog_net_error.h"
#include "ui/menu_popup.h"

namespace dobon {
namespace {

using testing::TestApp;
using R = api::RESULTTYPE;

// One player: a data folder that outlives the app runs, so each run logs the same player in.
struct Account {
  explicit Account(std::string n) : name(std::move(n)) {}
  std::string name;
  testing::TempDataFolder folder;
  // Open fills both ids after login. The public id is the text players see and search by; the
  // numeric userId is what the tests use to address the server's store. A userId of 0 means this
  // account has no player yet, and that is how Open decides whether to create one.
  std::string publicId;
  std::int64_t userId = 0;
};

// One server lasts for the whole test while the two accounts take turns in a single app slot.
// Whatever one player does reaches the other only through the server, so a change becomes visible
// by opening the other account.
class FriendsAgainstServer : public ::testing::Test {
 protected:
  // Starts the app on the account's folder, logs the player in (making the player the first
  // time) and opens the home page.
  void Open(Account& account, const std::string& launchLink = {}) {
    // The previous run ends here, and with it each menu, list and row pointer a test took from it.
    // Tests have to fetch their screens again after each Open.
    app.reset();
    app.emplace();
    // Link, data folder and server are set before Start, so the start-up already runs with them.
    // The link is written even when empty, which is the ordinary launch.
    app->platform.launchLinks->url = launchLink;
    app->environment.dataDir = account.folder.path();
    app->UseGameServer(server);
    ASSERT_TRUE(app->Start());
    ASSERT_TRUE(app->RunUntilScene("menu", 10.0));
    api::Client& client = *api::Client::Instance();
    // Only the first opening makes a device key and a player. Later openings skip this and go
    // straight to Login with what the account's folder has kept.
    if (account.userId == 0) {
      ASSERT_EQ(app->RunCommand([&](auto cb) { return client.CreateDeviceKey(cb); }), R::SUCCESS);
      ASSERT_EQ(app->RunCommand([&](auto cb) { return client.CreateUser(account.name, cb); }),
                R::SUCCESS);
    }
    int error = 0;
    ASSERT_EQ(app->RunCommand([&](auto cb) { return client.Login(error, cb); }), R::SUCCESS);
    // Each group has to succeed before the next is asked for, and all three are in before the home
    // page is shown.
    for (int group = 1; group <= 3; ++group) {
      ASSERT_EQ(app->RunCommand([&](auto cb) { return client.GetMasterData(group, {}, cb); }),
                R::SUCCESS);
    }
    account.publicId = app::GameData::Instance().encryptUserId;
    account.userId = app::GameData::Instance().userId;
    shell::TitleScene::Instance()->ShowHome();
    app->StepFrames(2);
  }

  // Null when the screen does not exist and also when it or a parent is inactive, so the tests use
  // it both to wait for a screen and to check that one has closed.
  template <class T>
  T* Shown() {
    engine::GameObject* canvas = app->Find("Canvas");
    T* found = canvas ? canvas->GetComponentInChildren<T>() : nullptr;
    return found && found->Owner().ActiveInHierarchy() ? found : nullptr;
  }

  // Taps the child `name` of `screen` where it is drawn (rows of one list share their names,
  // so a path would not tell them apart).
  bool TapIn(const engine::Component& screen, std::string_view name) {
    // True means the finger went down on a visible child, not that a button reacted; a disabled
    // button would still give true. Callers check the effect themselves.
    engine::GameObject* child = screen.Owner().FindDescendant(name);
    if (!child || !child->ActiveInHierarchy()) return false;
    const auto* rect = child->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    // Rows and texts may have changed since the last layout, so the canvases are laid out first;
    // otherwise ScreenRect could give an old place and the tap would miss.
    engine::Canvas::LayOutRootCanvases(app->engine());
    app->finger().Tap(rect->ScreenRect().Center());
    app->StepFrames(1);
    return true;
  }

  // Opens the friend menu from the home page.
  social::FriendMenu* OpenMenu() {
    if (!app->Tap("Canvas/TitleScene/Home/btnFriend")) return nullptr;
    app->StepFrames(2);
    return Shown<social::FriendMenu>();
  }

  // Taps a list button of the menu and waits for the list's first answer.
  template <class List>
  List* OpenList(social::FriendMenu& menu, std::string_view button) {
    if (!TapIn(menu, button)) return nullptr;
    List* list = nullptr;
    // Both conditions are needed: the list can be on screen while its request is still running,
    // and its rows would then be missing. The pointer is looked up anew on each try, and after 10
    // seconds the result is null.
    if (!app->RunUntil(
            [&] {
              list = Shown<List>();
              return list && !api::Client::Instance()->IsInFlight();
            },
            10.0)) {
      return nullptr;
    }
    app->StepFrames(2);
    return list;
  }

  // Waits for the running request to end, whatever its result. It is true at once when nothing is
  // in flight, so it does not prove that a request was sent or succeeded. TapIn steps a frame
  // first, which gives a tap the chance to send one.
  bool Idle() {
    return app->RunUntil([] { return !api::Client::Instance()->IsInFlight(); }, 10.0);
  }

  social::DialogFriendInvitation* OpenBobThroughAlicesInvitation();

  testing::TestGameServer server;
  std::optional<TestApp> app;
  Account alice{"Alice"};
  Account bob{"Bobby"};
};

TEST_F(FriendsAgainstServer, ApplyAcceptSendCoinsAndSeeEachOther) {
  // Bob goes first because Alice needs his public id for her search, and it is known only after
  // his login.
  Open(bob);
  // A failed ASSERT inside Open leaves only Open, not the test. Without this check the test would
  // go on with an app that is not logged in.
  ASSERT_FALSE(HasFatalFailure());
  Open(alice);
  ASSERT_FALSE(HasFatalFailure());

  // Alice finds Bob by his public id and applies.
  social::FriendMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->txtUserId.Get()->GetText(), alice.publicId);
  auto* search = OpenList<social::FriendSearch>(*menu, "btnFriendSearch");
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(search->btnSearch.Get()->Interactable()) << "no id typed yet";
  search->input.Get()->SetText(bob.publicId);
  app->StepFrames(1);
  ASSERT_TRUE(search->btnSearch.Get()->Interactable());
  ASSERT_TRUE(TapIn(*search, "btnSearch"));
  ASSERT_TRUE(Idle());
  app->StepFrames(1);
  social::FriendSearchItem* hit = search->searchItem.Get();
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->txtName.Get()->GetText(), "Bobby");
  ASSERT_TRUE(hit->btnRequest.Get()->Interactable());
  ASSERT_TRUE(TapIn(*hit, "btnRequest"));
  ASSERT_TRUE(Idle());
  EXPECT_FALSE(hit->btnRequest.Get()->Interactable()) << "applied once";
  // Return to the menu: the sent applications hold Bob.
  ASSERT_TRUE(TapIn(*search, "btnReturn"));
  app->StepFrames(1);
  auto* sent = OpenList<social::FriendRequest>(*menu, "btnFriendRequest");
  ASSERT_NE(sent, nullptr);
  ASSERT_EQ(sent->friendRequestItems.size(), 1u);
  // The entry's userId is compared with the public id, not with the numeric Account::userId.
  EXPECT_EQ(sent->friendRequestItems[0].Get()->friend_->userId, bob.publicId);
  ASSERT_TRUE(TapIn(*sent, "btnClose"));
  app->StepFrames(2);
  EXPECT_EQ(Shown<social::FriendMenu>(), nullptr) << "the close button leaves the menu too";

  // Bob sees the application on his badge and accepts it.
  Open(bob);
  ASSERT_FALSE(HasFatalFailure());
  menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  // The one application Alice sent above.
  EXPECT_EQ(menu->waitCount, 1);
  EXPECT_TRUE(menu->goWaitNums.Get()->ActiveSelf());
  auto* received = OpenList<social::FriendApproval>(*menu, "btnFriendWait");
  ASSERT_NE(received, nullptr);
  ASSERT_EQ(received->friendApprovalItems.size(), 1u);
  EXPECT_TRUE(received->hasNew);
  ASSERT_TRUE(TapIn(*received->friendApprovalItems[0].Get(), "btnAccept"));
  ASSERT_TRUE(Idle());
  app->StepFrames(1);
  EXPECT_TRUE(received->friendApprovalItems.empty());
  ASSERT_TRUE(TapIn(*received, "btnReturn"));  // clears the marks, back to the menu
  ASSERT_TRUE(Idle());
  app->StepFrames(1);
  // This is the same menu object as before the list was opened, so the count must have been
  // refreshed in place, without a new login.
  EXPECT_EQ(menu->waitCount, 0) << "the badge follows the server at once";
  auto* friends = OpenList<social::FriendList>(*menu, "btnFriendList");
  ASSERT_NE(friends, nullptr);
  ASSERT_EQ(friends->friendListItems.size(), 1u);
  EXPECT_EQ(friends->friendListItems[0].Get()->txtName.Get()->GetText(), "Alice");
  EXPECT_EQ(friends->txtListCount.Get()->GetText(), "フレンド一覧 1/30");

  // Alice sends Bob coins after a video.
  Open(alice);
  ASSERT_FALSE(HasFatalFailure());
  menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->newFriendCount, 1);
  friends = OpenList<social::FriendList>(*menu, "btnFriendList");
  ASSERT_NE(friends, nullptr);
  ASSERT_EQ(friends->friendListItems.size(), 1u);
  social::FriendListItem* row = friends->friendListItems[0].Get();
  EXPECT_EQ(row->txtName.Get()->GetText(), "Bobby");
  EXPECT_TRUE(row->goNew.Get()->ActiveSelf());
  ASSERT_TRUE(row->btnHeartSend.Get()->Interactable());
  ASSERT_TRUE(TapIn(*row, "btnHeartSend"));
  ASSERT_TRUE(Idle());
  // The receiver is remembered before the video runs, since the coins are sent only after it.
  EXPECT_EQ(friends->sendCoinUserId, bob.publicId);
  using Event = platform::RewardedVideoAds::Event;
  ASSERT_TRUE(app->platform.adNetworkA->Emit(Event::kLoaded));
  app->StepFrames(2);
  ASSERT_EQ(app->platform.adNetworkA->shows.size(), 1u);
  // The events come in the order of a video watched to its end: opened, rewarded, closed.
  for (Event e : {Event::kOpened, Event::kRewarded, Event::kClosed})
    app->platform.adNetworkA->Emit(e);
  // Waits for the server's own record of the gift. The store can change before the app has read
  // the answer, so Idle must still follow before the user data and the row are checked.
  ASSERT_TRUE(app->RunUntil(
      [&] {
        return server->WithStore([&](game_server::Store& store) {
          return store.UserValue(alice.userId, "friend_coin_at") > 0;
        });
      },
      10.0));
  ASSERT_TRUE(Idle());
  app->StepFrames(2);
  EXPECT_GT(app::GameData::Instance()._userData->remainSecH, 0);
  // Taken from the list again, as the answer may have replaced the rows and the earlier pointer
  // could be stale.
  row = friends->friendListItems[0].Get();
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->btnHeartSend.Get()->Interactable()) << "the cool-down runs";
  EXPECT_FALSE(friends->goAdText.Get()->ActiveSelf());
  EXPECT_NE(friends->txtAdTime.Get()->GetText().find("CMを見てコインを送れるまであと"),
            std::string::npos);
  ASSERT_TRUE(TapIn(*friends, "btnClose"));
  app->StepFrames(2);

  // Bob's friend present box holds the coins.
  Open(bob);
  ASSERT_FALSE(HasFatalFailure());
  // Gives the count of the first matching present, or 0 when there is none, so the check below
  // fails in both cases.
  const int coins = server->WithStore([&](game_server::Store& store) {
    auto statement = store.db().Prepare(
        "SELECT reward_cnt FROM presents WHERE user_id = ? AND box_type = 2 AND reward_type = 20");
    statement.Bind(1, bob.userId);
    return statement.Step() ? statement.Int(0) : 0;
  });
  EXPECT_GT(coins, 0);

  // The rankings: Bob has more event points than Alice; both are fans of one member.
  server->WithStore([&](game_server::Store& store) {
    store.SetUserValue(alice.userId, "event_point", 50);
    store.SetUserValue(bob.userId, "event_point", 120);
    store.SetUserValue(alice.userId, "member_id", 2);
    store.SetUserValue(bob.userId, "member_id", 2);
    return 0;
  });
  Open(alice);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(app->Tap("Canvas/TitleScene/Home/btnRanking"));
  ASSERT_TRUE(Idle());
  app->StepFrames(2);
  auto* ranking = Shown<social::Ranking>();
  ASSERT_NE(ranking, nullptr);
  social::RankingEvent* choice = ranking->eventRankingList.Get();
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->eventItems.size(), 2u);
  EXPECT_EQ(choice->page, social::RankingEvent::PAGE_EVENT_NOW);
  EXPECT_FALSE(choice->toggles[1].Get()->Interactable()) << "no past event";
  ASSERT_TRUE(TapIn(*choice->eventItems[0].Get(), "btnSelect"));
  ASSERT_TRUE(Idle());
  app->StepFrames(2);
  social::RankingList* players = ranking->normalRankingList.Get();
  ASSERT_NE(players, nullptr);
  ASSERT_EQ(players->items[0].size(), 2u);
  // Rows are ordered by points, highest first: Bobby with 120, then Alice with 50.
  EXPECT_EQ(players->items[0][0].Get()->txtUserName.Get()->GetText(), "Bobby");
  EXPECT_EQ(players->items[0][1].Get()->txtUserName.Get()->GetText(), "Alice");
  EXPECT_EQ(players->items[0][1].Get()->txtpoint.Get()->GetText(), "50");
  EXPECT_TRUE(players->items[0][1].Get()->goOwn.Get()->ActiveSelf()) << "Alice's own row";
  EXPECT_FALSE(players->items[0][0].Get()->goOwn.Get()->ActiveSelf());
  EXPECT_EQ(players->page, social::RankingList::PAGE_TOP100);
  ASSERT_EQ(players->items[1].size(), 2u);
  // Alice is second of two, so 1 is her place counted from zero.
  EXPECT_EQ(players->myNo, 1);

  // Back to the choice, then the member ranking and that member's players.
  ASSERT_TRUE(TapIn(*players, "btnReturn"));
  app->StepFrames(2);
  choice = ranking->eventRankingList.Get();
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->eventItems.size(), 2u);
  ASSERT_TRUE(TapIn(*choice->eventItems[1].Get(), "btnSelect"));
  ASSERT_TRUE(Idle());
  app->StepFrames(2);
  social::RankingOshimen* members = ranking->oshimenRankingList.Get();
  ASSERT_NE(members, nullptr);
  ASSERT_EQ(members->items.size(), 1u);
  EXPECT_EQ(members->items[0].Get()->memberId, 2);
  // Both players are fans of member 2, so there is one row and it holds their sum, 50 + 120 = 170.
  EXPECT_EQ(members->items[0].Get()->point.Get()->value(), 170);
  ASSERT_TRUE(TapIn(*members->items[0].Get(), "btnSelect"));
  ASSERT_TRUE(Idle());
  app->StepFrames(2);
  social::RankingList* fans = ranking->specialRankingList.Get();
  ASSERT_NE(fans, nullptr);
  EXPECT_EQ(ranking->requestType, 210);
  ASSERT_EQ(fans->items[0].size(), 2u);
  EXPECT_EQ(fans->items[0][0].Get()->txtUserName.Get()->GetText(), "Bobby");
  ASSERT_TRUE(TapIn(*fans, "btnReturn"));  // asks for the member ranking again
  ASSERT_TRUE(Idle());
  app->StepFrames(2);
  // The type was 210 while one member's players were listed. The change back shows that the return
  // button asked for the member ranking anew and did not just swap the pages.
  EXPECT_EQ(ranking->requestType, 200);
  EXPECT_TRUE(ranking->oshimenRankingList.Get()->Owner().ActiveSelf());
  EXPECT_FALSE(fans->Owner().ActiveSelf());
}

// Alice posts an invitation to LINE; Bob's app opens through its link and the home page offers
// it. The dialog, or null with a test failure.
social::DialogFriendInvitation* FriendsAgainstServer::OpenBobThroughAlicesInvitation() {
  // Bob's player is made before the invitation, so his later opening through the link is a plain
  // login. This function returns a value, which rules out ASSERT; it uses EXPECT with explicit
  // null returns instead.
  Open(bob);
  if (HasFatalFailure()) return nullptr;
  Open(alice);
  if (HasFatalFailure()) return nullptr;
  social::FriendMenu* menu = OpenMenu();
  EXPECT_NE(menu, nullptr);
  if (!menu) return nullptr;
  EXPECT_TRUE(TapIn(*menu, "btnCopyUserId"));
  EXPECT_EQ(app->platform.clipboard->copied, std::vector<std::string>{alice.publicId});
  EXPECT_TRUE(TapIn(*menu, "btnLine"));
  EXPECT_TRUE(Idle());
  app->StepFrames(1);
  EXPECT_EQ(app->platform.socialShare->posts.size(), 1u);
  if (app->platform.socialShare->posts.empty()) return nullptr;
  EXPECT_EQ(app->platform.socialShare->posts[0].service, platform::SocialService::kLine);
  // A copy, because opening Bob's app destroys the one that took the post.
  const std::string text = app->platform.socialShare->posts[0].text;
  const std::size_t link = text.find("dobon://");
  EXPECT_NE(link, std::string::npos) << text;
  if (link == std::string::npos) return nullptr;

  // Everything from the scheme to the end of the post is used as the link, so the link has to be
  // the last thing in the text.
  Open(bob, text.substr(link));
  if (HasFatalFailure()) return nullptr;
  social::DialogFriendInvitation* dialog = nullptr;
  // The assignment inside the condition is intended: it keeps the dialog once found, and leaves
  // null if the time runs out.
  EXPECT_TRUE(app->RunUntil(
      [&] { return (dialog = Shown<social::DialogFriendInvitation>()) != nullptr; }, 10.0));
  return dialog;
}

TEST_F(FriendsAgainstServer, AnInvitationPostedToLineBecomesAFriendshipWhenItsLinkOpensTheApp) {
  social::DialogFriendInvitation* dialog = OpenBobThroughAlicesInvitation();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtComment.Get()->GetText(),
            "Aliceさんから\nフレンドの招待があります。\n承認しますか？");
  EXPECT_EQ(dialog->row.Get()->txtName.Get()->GetText(), "Alice");
  ASSERT_TRUE(TapIn(*dialog, "btnAccept"));
  ASSERT_TRUE(Idle());
  app->StepFrames(2);
  EXPECT_EQ(Shown<social::DialogFriendInvitation>(), nullptr);
  // A successful reply clears the stored invitation; the next test checks that a failed one keeps
  // it.
  EXPECT_EQ(app::GameData::Instance()._userData->inviteFriend, nullptr);
  EXPECT_TRUE(server->WithStore(
      [&](game_server::Store& store) { return store.AreFriends(alice.userId, bob.userId); }));
}

TEST_F(FriendsAgainstServer, AFailedReplyKeepsTheInvitationAndTheHomePageGoesOn) {
  social::DialogFriendInvitation* dialog = OpenBobThroughAlicesInvitation();
  ASSERT_NE(dialog, nullptr);
  // Set only now, after both players' start-up requests are done, so that the accept tap meets the
  // fault.
  server->ForceNext(game_server::GameServer::Fault::ResultCode(1007, "replyFriend"));
  ASSERT_TRUE(TapIn(*dialog, "btnAccept"));
  ASSERT_TRUE(Idle());
  app->StepFrames(2);
  // The dialog closes on failure too, so the stored invitation is what tells the two outcomes
  // apart.
  EXPECT_EQ(Shown<social::DialogFriendInvitation>(), nullptr);
  EXPECT_NE(app::GameData::Instance()._userData->inviteFriend, nullptr);
  ui::DialogNetError* error = Shown<ui::DialogNetError>();
  ASSERT_NE(error, nullptr);
  ASSERT_TRUE(TapIn(*error, "OK"));
  app->StepFrames(2);
  EXPECT_EQ(Shown<ui::DialogNetError>(), nullptr);

  // A later entry dialog still opens; the failed invitation waits for the next visit.
  app::GameData::Instance().isDispReview = true;
  // If the failed invitation still held up the home page, the review dialog would not open and
  // this wait would end after 5 seconds.
  ASSERT_TRUE(
      app->RunUntil([&] { return app->Find("Canvas/MenuPopup/DialogReview") != nullptr; }, 5.0));
  EXPECT_EQ(Shown<social::DialogFriendInvitation>(), nullptr);
  EXPECT_FALSE(server->WithStore(
      [&](game_server::Store& store) { return store.AreFriends(alice.userId, bob.userId); }));
}

}  // namespace
}  // namespace dobon

/*
 * Exercises the menu scene's root in a loaded scene: the page it starts on, how pages and bars
 * switch, and how it reacts to popups, changed records, app pauses and banner taps. Menu()
 * registers a scene built the normal way, with the exchange page and the header swapped for
 * recorders, and the tests then read the recorders, the shown objects, the top popup and the
 * requests sent. The user state is shared by the whole process, so what a test writes there before
 * Menu() decides how the scene starts.
 */
#include "shell/title_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/user_data.h"
#include "shell/shell_test_fixture.h"
#include "ui/common_footer.h"
#include "ui/common_header.h"
#include "ui/dialog_ok.h"

namespace dobon::shell {
namespace {

using SCENE = TitleScene::SCENE;

// Notes the type of each opening and then runs the real page, so its visibility still changes.
// Calls with `active` false leave no entry, and the list therefore holds openings only, in order.
class RecordingExchange : public ExchangePage {
 public:
  void Show(bool active, std::int32_t exchangeType) override {
    if (active) shownTypes.push_back(exchangeType);
    ExchangePage::Show(active, exchangeType);
  }
  std::vector<std::int32_t> shownTypes;
};

class RecordingHeader : public ui::MenuHeaderBar {
 public:
  void SetData(const app::userData&) override { ++refreshes; }
  int refreshes = 0;
};

AdItemData Banner(std::int32_t type, std::string webUrl = "") {
  AdItemData banner;
  banner.bannerType = type;
  banner.webUrl = std::move(webUrl);
  return banner;
}

class TitleSceneTest : public ShellTest {
 protected:
  // The menu scene with a recording exchange page and header in place of the plain ones.
  TitleScene* Menu() {
    // The swap has to happen inside the builder: by the time LoadMenu() returns, the root has
    // already picked and shown its first page.
    engine.Scenes().Register("menu", [this](engine::Engine& e) {
      BuildMenuScene(e);
      TitleScene* root = e.Find("Canvas/TitleScene")->GetComponent<TitleScene>();
      // The recorder goes onto the object that already carries the plain page, so the path
      // ShownPages() looks up stays the same. Only the root's reference is redirected.
      exchange = root->exchange.Get()->Owner().AddComponent<RecordingExchange>();
      root->exchange = exchange;
      header = root->header.Get()->Owner().AddComponent<RecordingHeader>();
      root->header = header;
    });
    return LoadMenu();
  }
  // The page objects shown, by name.
  std::vector<std::string> ShownPages() const {
    // The result follows the order of the name list, not the order of showing, so expected lists
    // name the page first, then header and footer. All seven objects must exist, as each pointer
    // is used directly.
    std::vector<std::string> shown;
    for (const char* name :
         {"Title", "Home", "Gacha", "Collection", "Exchange", "Common_header", "Common_footer"})
      if (engine.Find(std::string("Canvas/TitleScene/") + name)->ActiveSelf())
        shown.push_back(name);
    return shown;
  }
  // Serves as a marker: whether this dialog is still on top tells if an action closed the popups.
  void OpenDialog() { ui::MenuPopup::Instance()->ShowDialogOK("", "x"); }

  RecordingExchange* exchange = nullptr;
  RecordingHeader* header = nullptr;
};

TEST_F(TitleSceneTest, TheSceneStartsOnThePageTheUserStateNames) {
  struct Case {
    const char* name;
    bool loggedIn;
    bool needLogin;
    int selectScene;
    SCENE page;
  };
  // A missing or needed login wins over the page asked for: the fourth row asks for 1 and still
  // gets the title. With a login, -1 (nothing asked) and 4 (no SCENE value) both end on Home.
  const Case cases[] = {
      {"not logged in", false, false, 1, SCENE::TITLE},
      {"default page", true, false, -1, SCENE::HOME},
      {"title asked for", true, false, 0, SCENE::TITLE},
      {"login needed", true, true, 1, SCENE::TITLE},
      {"gacha", true, false, 2, SCENE::GACHA},
      {"collection", true, false, 3, SCENE::COLLECTION},
      {"exchange", true, false, 5, SCENE::EXCHANGE},
      {"unknown page", true, false, 4, SCENE::HOME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::GameData& data = app::GameData::Instance();
    if (c.loggedIn)
      LogIn();
    else
      LogOut();
    // Written after LogIn() or LogOut(), so the row's values hold whatever those helpers set.
    data._userData->needLogin = c.needLogin;
    data.selectScene = c.selectScene;
    TitleScene* root = Menu();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->scene(), c.page);
    // The request is good for one start. It goes back to -1 even in the rows where it was
    // overruled.
    EXPECT_EQ(data.selectScene, -1);
  }
}

TEST_F(TitleSceneTest, EachPageShowsAloneWithTheBarsToMatch) {
  TitleScene* root = Menu();
  EXPECT_EQ(ShownPages(), (std::vector<std::string>{"Home", "Common_header", "Common_footer"}));
  root->ShowCollection();
  EXPECT_EQ(ShownPages(), (std::vector<std::string>{"Collection", "Common_header", "Common_footer"}));
  root->ShowTitle(false);
  EXPECT_EQ(ShownPages(), std::vector<std::string>{"Title"});
}

TEST_F(TitleSceneTest, TheSceneBuildsTheCommonBarsAndTheirTabsReachIt) {
  TitleScene* root = Menu();
  EXPECT_EQ(ui::MenuRoot::Current(), root);
  ASSERT_NE(root->header.Get()->Owner().GetComponent<ui::Common_header>(), nullptr);
  auto* footer = dynamic_cast<ui::Common_footer*>(root->footer.Get());
  ASSERT_NE(footer, nullptr);
  // The handler is called on the footer alone, with no root passed, so the page change shows that
  // the bar finds the root itself.
  footer->OnClickGacha();
  EXPECT_EQ(root->scene(), SCENE::GACHA);
  engine.Destroy(&root->Owner());
  StepFrames(1);
  EXPECT_EQ(ui::MenuRoot::Current(), nullptr);
}

TEST_F(TitleSceneTest, TheHomePageComesFromTheBuilderWhenOneIsSet) {
  HomePage* built = nullptr;
  SetHomePageBuilder([&built](engine::GameObject& parent) -> HomePage* {
    built = parent.GetEngine().CreateObject("Home", &parent)->AddComponent<HomePage>();
    return built;
  });
  TitleScene* root = Menu();
  // The builder outlives the load and refers to a local variable of this test, so it is removed
  // before the test can end.
  SetHomePageBuilder(nullptr);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(root->home.Get(), built);
  EXPECT_EQ(ShownPages(), (std::vector<std::string>{"Home", "Common_header", "Common_footer"}));
}

TEST_F(TitleSceneTest, HomeAgainDoesNothingAndTheTitleAlwaysClosesThePopups) {
  app::GameData::Instance()._userData->memberId = 4;
  TitleScene* root = Menu();
  root->ShowHome();
  EXPECT_TRUE(calls.empty()) << "no voice reload on the home page";
  OpenDialog();
  root->ShowHome();
  EXPECT_NE(TopPopup<ui::DialogOK>(), nullptr);

  root->ShowTitle(false);
  EXPECT_EQ(TopPopup<ui::DialogOK>(), nullptr);
  OpenDialog();
  // Unlike Home, the title closes the popups even when it is already the page shown.
  root->ShowTitle(false);
  EXPECT_EQ(TopPopup<ui::DialogOK>(), nullptr);

  // Home's voices are the home card's member when there is one, else the favourite's.
  root->ShowHome();
  auto& user = *app::GameData::Instance()._userData;
  user.oshiIdolCardHome = std::make_shared<app::userIdolCard>();
  user.oshiIdolCardHome->memberId = 9;
  // Home has to be left first, because asking for the page already shown reloads no voices.
  root->ShowTitle(false);
  root->ShowHome();
  EXPECT_EQ(calls, (std::vector<std::string>{"voices 4", "voices 9"}));
}

TEST_F(TitleSceneTest, ExchangeTypeZeroTakesTheStoredTypeAndResetsIt) {
  TitleScene* root = Menu();
  app::GameData::Instance().selectExchangeType = 3;
  root->ShowExchange(0);
  root->ShowHome();
  root->ShowExchange(2);
  // The first call passed 0 and got the stored 3; the second named 2 itself.
  EXPECT_EQ(exchange->shownTypes, (std::vector<std::int32_t>{3, 2}));
  EXPECT_EQ(app::GameData::Instance().selectExchangeType, 0);
}

TEST_F(TitleSceneTest, TheHeaderIsRefreshedOnTheFirstFrameAndWhenTheRecordChanged) {
  Menu();
  StepFrames(3);
  EXPECT_EQ(header->refreshes, 1);
  // The flag is cleared by the refresh it causes. If it stayed set, the two frames below would
  // bring the count to 3 instead of 2.
  app::GameData::Instance()._userData->updated = true;
  StepFrames(2);
  EXPECT_EQ(header->refreshes, 2);
  EXPECT_FALSE(app::GameData::Instance()._userData->updated);
}

TEST_F(TitleSceneTest, KeepAliveOnReturnOpensTheDialogOnlyForAWipedAccount) {
  struct Case {
    const char* name;
    bool timeOut;
    bool dialog;
  };
  for (const Case& c : {Case{"wiped account", false, true}, Case{"time-out", true, false}}) {
    SCOPED_TRACE(c.name);
    LogIn();  // the wiped account of the first case logged the player out
    TitleScene* root = Menu();
    StepSeconds(1.0);  // the client's own first keep-alive, unanswered
    ASSERT_EQ(TopPopup<ui::DialogNetError>(), nullptr);
    if (c.timeOut) {
      backend_->Script(Url("timeProc"), testing::FakeWebBackend::Never());
    } else {
      Answer("timeProc", R"({"resultCode":302})");
    }
    // The client has already sent this request on its own, so the test checks differences from
    // this count: none on pausing, one on resuming.
    const std::size_t before = SentTo("timeProc");
    root->OnApplicationPause(true);
    StepFrames(1);
    EXPECT_EQ(SentTo("timeProc"), before) << "not on the way to the background";
    root->OnApplicationPause(false);
    StepSeconds(0.6);
    EXPECT_EQ(SentTo("timeProc"), before + 1);
    EXPECT_EQ(TopPopup<ui::DialogNetError>() != nullptr, c.dialog);
  }
}

TEST_F(TitleSceneTest, BannersOpenTheirPagesOrLinks) {
  TitleScene* root = Menu();
  OpenDialog();
  root->OpenAdBunner(Banner(4));
  EXPECT_EQ(root->scene(), SCENE::GACHA);
  EXPECT_EQ(TopPopup<ui::DialogOK>(), nullptr);

  // The banner names no exchange kind, so the stored 1 decides what the page opens with.
  app::GameData::Instance().selectExchangeType = 1;
  root->OpenAdBunner(Banner(5));
  EXPECT_EQ(root->scene(), SCENE::EXCHANGE);
  EXPECT_EQ(exchange->shownTypes, std::vector<std::int32_t>{1});

  root->OpenAdBunner(Banner(6, "https://example.com/event"));
  EXPECT_EQ(platform_.browser->opened, std::vector<std::string>{"https://example.com/event"});

  // A known banner closed such a dialog above. Here it must survive, which shows that an unknown
  // type touches neither the page nor the popups.
  OpenDialog();
  root->OpenAdBunner(Banner(3));
  root->OpenAdBunner(Banner(99));
  EXPECT_EQ(root->scene(), SCENE::EXCHANGE);
  EXPECT_NE(TopPopup<ui::DialogOK>(), nullptr) << "unknown types do nothing";
}

}  // namespace
}  // namespace dobon::shell

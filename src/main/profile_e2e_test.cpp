// The profile against the reference game server: the app, built through its own start-up,
// logs a new player in, opens the profile from the home page and changes what it offers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/game_data.h"
#include "app/user_data.h"
#include "engine/game_object.h"
#include "items/exchange.h"
#include "items/icon_select.h"
#include "items/item_deck.h"
#include "items/profile.h"
#include "net/api/client.h"
#include "shell/title_scene.h"
#include "testing/app/test_app.h"
#include "testing/test_game_server.h"
#include "ui/common_header.h"

namespace dobon {
namespace {

using testing::TestApp;

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::GameObject* p = object.Parent(); p; p = p->Parent()) {
    path = p->Name() + "/" + path;
  }
  return path;
}

template <class T>
T* Shown(TestApp& app) {
  engine::GameObject* canvas = app.Find("Canvas");
  return canvas ? canvas->GetComponentInChildren<T>() : nullptr;
}

class ProfileAgainstServer : public ::testing::Test {
 protected:
  void SetUp() override {
    app.UseGameServer(server);
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
    api::Client& client = *api::Client::Instance();
    using R = api::RESULTTYPE;
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateDeviceKey(cb); }), R::SUCCESS);
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateUser("player", cb); }), R::SUCCESS);
    int error = 0;
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.Login(error, cb); }), R::SUCCESS);
    for (int group = 1; group <= 3; ++group) {
      ASSERT_EQ(app.RunCommand([&](auto cb) { return client.GetMasterData(group, {}, cb); }),
                R::SUCCESS);
    }
    shell::TitleScene::Instance()->ShowHome();
    app.StepFrames(2);
    ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnProfile"));
    app.StepFrames(2);
    profile = Shown<items::Profile>(app);
    ASSERT_NE(profile, nullptr);
  }

  // Taps the child `name` of the popup `screen`.
  bool TapIn(const engine::Component& screen, std::string_view name) {
    engine::GameObject* child = screen.Owner().FindDescendant(name);
    return child && app.Tap(PathOf(*child));
  }

  std::int64_t UserValue(std::string_view column) {
    return server->WithStore([&](game_server::Store& store) {
      return store.UserValue(app::GameData::Instance().userId, column);
    });
  }

  testing::TestGameServer server;
  TestApp app;
  items::Profile* profile = nullptr;
};

TEST_F(ProfileAgainstServer, ShowsThePlayerAndChangesTheIcon) {
  const auto& user = *app::GameData::Instance()._userData;
  EXPECT_EQ(profile->txtPlayerName.Get()->GetText(), "player");
  EXPECT_EQ(profile->txtCoin.Get()->GetText(), std::to_string(user.coin));
  EXPECT_EQ(profile->iconId, 1);

  ASSERT_TRUE(TapIn(*profile, "btnIcon"));
  app.StepFrames(2);
  auto* choice = Shown<items::IconSelect>(app);
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->itemList.size(), 2u);
  ASSERT_TRUE(TapIn(*choice, "Icon2"));
  EXPECT_EQ(choice->selectId, 2);
  ASSERT_TRUE(TapIn(*choice, "btnOK"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<items::IconSelect>(app) == nullptr; }, 10.0));

  EXPECT_EQ(UserValue("icon_id"), 2);
  app.StepFrames(1);
  EXPECT_EQ(profile->iconId, 2);  // the profile follows the change on return
}

TEST_F(ProfileAgainstServer, ChangesAStampDeck) {
  ASSERT_TRUE(TapIn(*profile, "btnStamp"));
  app.StepFrames(2);
  auto* editor = Shown<items::SyutampSelect>(app);
  ASSERT_NE(editor, nullptr);
  items::ItemDeckPage& page = *editor->page.Get();
  EXPECT_EQ(page.book.Shown(), (items::ItemDeckBook::Deck{1, 2, 3, 4, 5}));
  ASSERT_EQ(page.changeItems.size(), 5u);
  ASSERT_TRUE(TapIn(*editor, "btnRight"));  // deck 2, empty
  ASSERT_TRUE(TapIn(*editor, "Slot1"));
  ASSERT_TRUE(TapIn(*editor, "Item4"));
  EXPECT_EQ(page.book.Shown(), (items::ItemDeckBook::Deck{0, 4, 0, 0, 0}));
  ASSERT_TRUE(TapIn(*editor, "btnClose"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<items::SyutampSelect>(app) == nullptr; }, 10.0));

  EXPECT_EQ(UserValue("stamp_deck_id"), 2);
  server->WithStore([&](game_server::Store& store) {
    EXPECT_EQ(store.DeckSlot(app::GameData::Instance().userId, game_server::Store::kStamp, 2, 2),
              4);
    return 0;
  });
  EXPECT_EQ(app::GameData::Instance()._userData->stampDeckId, 2);
}

TEST_F(ProfileAgainstServer, ExchangesCoinsForGlowSticksAndTheHeaderShowsTheBalance) {
  ASSERT_TRUE(TapIn(*profile, "btnClose"));
  shell::TitleScene::Instance()->ShowExchange(0);
  auto* page = Shown<items::Exchange>(app);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(app.RunUntil([&] { return page->exchangeItems.size() == 2; }, 10.0));
  ASSERT_TRUE(TapIn(*page, "Event1"));
  app.StepFrames(2);
  auto* list = Shown<items::ExchangeSelect>(app);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(TapIn(*list, "Goods12"));
  app.StepFrames(2);
  auto* confirm = Shown<items::ExchangeConfirm>(app);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->txtCoinBefore.Get()->GetText(), "1000");
  EXPECT_EQ(confirm->txtCoinAfter.Get()->GetText(), "900");
  ASSERT_TRUE(TapIn(*confirm, "btnChange"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<items::ExchangeConfirm>(app) == nullptr; }, 10.0));

  EXPECT_EQ(UserValue("coin"), 900);
  EXPECT_EQ(app::GameData::Instance()._userData->coin, 900);
  app.StepFrames(2);
  auto* header = Shown<ui::Common_header>(app);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->txtCoin.Get()->GetText(), "900");
}

}  // namespace
}  // namespace dobon

// The profile against the reference game server: the app, built through its own start-up,
// logs a new player in, opens the profile from the home page and changes what it offers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/user_data.h"
#include "cards/support_total.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "home/present_box.h"
#include "items/exchange.h"
#include "items/icon_select.h"
#include "items/intimacy_incentive.h"
#include "items/item_deck.h"
#include "items/profile.h"
#include "items/support_goods_select.h"
#include "net/api/client.h"
#include "shell/title_scene.h"
#include "testing/app/test_app.h"
#include "testing/game_server/store.h"
#include "testing/test_game_server.h"
#include "ui/common_header.h"
#include "ui/dialog_net_error.h"
#include "ui/dialog_ok.h"
#include "ui/menu_popup.h"

namespace dobon {
namespace {

using testing::TestApp;

// Builds the full path by walking up the parents and putting each name in front, which gives the
// "Canvas/..." form that app.Tap takes. An object without a parent yields just its own name.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::GameObject* p = object.Parent(); p; p = p->Parent()) {
    path = p->Name() + "/" + path;
  }
  return path;
}

// Searches below the canvas for a T. Null covers both a missing canvas and no such component, so
// the tests also use it to wait for a popup to be gone.
template <class T>
T* Shown(TestApp& app) {
  engine::GameObject* canvas = app.Find("Canvas");
  return canvas ? canvas->GetComponentInChildren<T>() : nullptr;
}

// Each test gets its own server, app and newly created player, and starts with the profile already
// open. Tests that need another page close the profile first.
class ProfileAgainstServer : public ::testing::Test {
 protected:
  // The order matters: the app is pointed at the test server before it starts, and the player is
  // created before logging in. A fatal failure here keeps the test body from running, so the tests
  // can use `profile` without checking it again.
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

  // The home page's profile button, after the profile was closed.
  void OpenProfileFromHome() {
    // Cleared first, so that a failed tap leaves null instead of a pointer to the closed profile.
    // Callers check for null, as this method reports nothing itself.
    profile = nullptr;
    if (!app.Tap("Canvas/TitleScene/Home/btnProfile")) return;
    app.StepFrames(2);
    profile = Shown<items::Profile>(app);
  }

  // Taps the child `name` of the popup `screen`.
  bool TapIn(const engine::Component& screen, std::string_view name) {
    // Looks the child up by name under the popup's own object, then taps it through its full path.
    // False means either that no such child exists or that the tap failed.
    engine::GameObject* child = screen.Owner().FindDescendant(name);
    return child && app.Tap(PathOf(*child));
  }

  // The footer's exchange page once its two events are listed, or null.
  items::Exchange* OpenExchangePage() {
    if (!app.Tap("Canvas/TitleScene/Common_footer/btnExchange")) return nullptr;
    auto* page = Shown<items::Exchange>(app);
    // The events are not expected to be there at once, so this runs the app until both are listed.
    // A timeout gives the same null as a failed tap.
    if (!page || !app.RunUntil([&] { return page->exchangeItems.size() == 2; }, 10.0))
      return nullptr;
    return page;
  }
  // The goods list that a tap on the page's banner `event` opens, or null.
  items::ExchangeSelect* OpenEvent(const items::Exchange& page, std::string_view event) {
    if (!TapIn(page, event)) return nullptr;
    app.StepFrames(2);
    return Shown<items::ExchangeSelect>(app);
  }

  // Reads the column from the server's store, not from the client's copy in GameData. Comparing
  // the two shows whether a change reached both sides.
  std::int64_t UserValue(std::string_view column) {
    return server->WithStore([&](game_server::Store& store) {
      return store.UserValue(app::GameData::Instance().userId, column);
    });
  }

  // Declared before the app, so it is destroyed after it: the server outlives the app that talks
  // to it.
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
  // The tap on the tile sets only the choice being checked here; the test then presses btnOK and
  // waits for the popup to close before it reads the server's value.
  EXPECT_EQ(choice->selectId, 2);
  ASSERT_TRUE(TapIn(*choice, "btnOK"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<items::IconSelect>(app) == nullptr; }, 10.0));

  EXPECT_EQ(UserValue("icon_id"), 2);
  // The wait above ends as soon as the popup is gone, so the profile gets one more frame before
  // its own icon is read.
  app.StepFrames(1);
  EXPECT_EQ(profile->iconId, 2);  // the profile follows the change on return
}

TEST_F(ProfileAgainstServer, TheIconChoiceListsTheNewestIconFirst) {
  ASSERT_TRUE(TapIn(*profile, "btnClose"));
  server->WithStore([&](game_server::Store& store) {
    // Granted out of order on purpose for the check below: plain reverse order of granting would
    // give 5, 6, 3, while the expected list has 6, 5, 3, followed by the icons 2 and 1 the player
    // already had.
    for (const std::int32_t icon : {3, 6, 5}) {
      store.AddOwned(app::GameData::Instance().userId, game_server::Store::kIcon, icon, 1);
    }
    return 0;
  });
  api::Client& client = *api::Client::Instance();
  int error = 0;
  // The icons were written straight into the store, so the client logs in again to receive them
  // before the profile is reopened.
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.Login(error, cb); }),
            api::RESULTTYPE::SUCCESS);
  OpenProfileFromHome();
  ASSERT_NE(profile, nullptr);
  ASSERT_TRUE(TapIn(*profile, "btnIcon"));
  app.StepFrames(2);
  auto* choice = Shown<items::IconSelect>(app);
  ASSERT_NE(choice, nullptr);
  std::vector<std::int32_t> shown;
  for (const auto& tile : choice->itemList) shown.push_back(tile.Get()->data->iconId);
  EXPECT_EQ(shown, (std::vector<std::int32_t>{6, 5, 3, 2, 1}));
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
  // Slot names count from 0 while the store counts from 1: "Slot1" is the second place, index 1 of
  // the shown deck and slot 2 in DeckSlot below. A 0 in a deck is an empty place.
  ASSERT_TRUE(TapIn(*editor, "Slot1"));
  ASSERT_TRUE(TapIn(*editor, "Item4"));
  EXPECT_EQ(page.book.Shown(), (items::ItemDeckBook::Deck{0, 4, 0, 0, 0}));
  ASSERT_TRUE(TapIn(*editor, "btnClose"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<items::SyutampSelect>(app) == nullptr; }, 10.0));

  // The editor was closed while showing deck 2, so that deck also becomes the player's selected
  // one, on the server and in the client's record.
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
  // Goes to the exchange page directly through the title scene, without the footer button that
  // OpenExchangePage taps.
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
  // The new player's 1000 coins less the price of 100 leave 900. The same 900 is checked later in
  // the goods list, the store, the client's record and the header.
  EXPECT_EQ(confirm->txtCoinBefore.Get()->GetText(), "1000");
  EXPECT_EQ(confirm->txtCoinAfter.Get()->GetText(), "900");
  // Every unit icon on the confirmation has to show the currency of this event, here the coin
  // sprite.
  for (const auto& unit : confirm->imgUnit) EXPECT_EQ(unit.Get()->Sprite(), "icon_exchange_0000");
  ASSERT_TRUE(TapIn(*confirm, "btnChange"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<items::ExchangeConfirm>(app) == nullptr; }, 10.0));

  // The completion names where the glow sticks are found; the list shows the new balance.
  auto* done = Shown<ui::DialogOK>(app);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(
      done->text_body.Get()->GetText(),
      "<size=24>交換が完了しました。</size>\n\n<size=20>交換したアイテムは、「プロフィール」の\n"
      "「サイリウム変更」から確認できます。</size>");
  ASSERT_TRUE(TapIn(*done, "OK"));
  app.StepFrames(2);
  EXPECT_EQ(Shown<ui::DialogOK>(app), nullptr);
  // The goods list stayed open under the confirmation and the completion dialog, so the pointer
  // taken before the exchange is still used and its text must have been refreshed.
  EXPECT_EQ(list->txtChangeUnitNum.Get()->GetText(), "所持コイン：900");
  EXPECT_EQ(UserValue("coin"), 900);
  EXPECT_EQ(app::GameData::Instance()._userData->coin, 900);
  app.StepFrames(2);
  auto* header = Shown<ui::Common_header>(app);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->txtCoin.Get()->GetText(), "900");
}

// The starter stamps and glow sticks come marked new: closing the item decks without an edit
// sends the reset of both pages' marks, the server clears them, and the answer's records carry
// no mark, so closing again sends nothing more.
TEST_F(ProfileAgainstServer, ClosingTheItemDecksResetsTheirNewMarksOnce) {
  const std::int64_t userId = app::GameData::Instance().userId;
  // Counts the player's rows of one kind that still carry the new mark. The -1 for a query without
  // a row satisfies neither the "greater than 0" nor the "equal to 0" checks, so a failed read
  // cannot pass.
  auto newOwned = [&](std::string_view kind) {
    return server->WithStore([&](game_server::Store& store) {
      auto row = store.db().Prepare(
          "SELECT COUNT(*) FROM owned WHERE user_id = ? AND kind = ? AND is_new = 1");
      row.Bind(1, userId);
      row.Bind(2, kind);
      return row.Step() ? row.Int(0) : -1;
    });
  };
  // Without marks to begin with, the zero counts after closing would prove nothing.
  ASSERT_GT(newOwned(game_server::Store::kStamp), 0);
  ASSERT_GT(newOwned(game_server::Store::kCyalume), 0);
  // An ASSERT inside a lambda leaves only the lambda, so the calls are wrapped in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  auto closeTheDecks = [&] {
    ASSERT_TRUE(TapIn(*profile, "btnItem"));
    app.StepFrames(2);
    auto* decks = Shown<items::ChangeItemSelect>(app);
    ASSERT_NE(decks, nullptr);
    ASSERT_TRUE(TapIn(*decks, "btnClose"));
    ASSERT_TRUE(app.RunUntil([&] { return Shown<items::ChangeItemSelect>(app) == nullptr; }, 10.0));
  };
  ASSERT_NO_FATAL_FAILURE(closeTheDecks());
  EXPECT_EQ(newOwned(game_server::Store::kStamp), 0);
  EXPECT_EQ(newOwned(game_server::Store::kCyalume), 0);
  const auto& info = *app::GameData::Instance()._userInfo;
  // The list is checked before it is dereferenced. The loop then looks at the client's copy, while
  // the counts above looked at the server's.
  ASSERT_TRUE(info.userStampList);
  for (const auto& stamp : *info.userStampList) EXPECT_FALSE(stamp->isNew) << stamp->stampId;

  // A second reset would be refused and say so.
  server->ForceNext(game_server::GameServer::Fault::ResultCode(1007, "resetNewFlg"));
  ASSERT_NO_FATAL_FAILURE(closeTheDecks());
  // These frames give an error dialog the chance to appear, so that its absence means something.
  app.StepFrames(5);
  EXPECT_EQ(Shown<ui::DialogNetError>(app), nullptr) << "no reset was sent";
}

// A reward the player holds is marked on its cell and a tap on it opens nothing; an event whose
// currency is short says so on the confirmation, with that event's currency icon.
TEST_F(ProfileAgainstServer, TheExchangeListOffersOnlyWhatIsNotHeldAndSaysWhatIsShort) {
  ASSERT_TRUE(TapIn(*profile, "btnClose"));
  items::Exchange* page = OpenExchangePage();
  ASSERT_NE(page, nullptr);
  items::ExchangeSelect* list = OpenEvent(*page, "Event1");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->exchangeItems.size(), 2u);
  // The cell's name is checked as well as its place, because the rest of the test relies on index
  // 0 being Goods11.
  items::ExchangeSelectItem* icon = list->exchangeItems[0].Get();
  ASSERT_EQ(icon->Owner().Name(), "Goods11");
  EXPECT_FALSE(icon->goExchanged.Get()->ActiveSelf());

  // The icon, bought once, is held from then on.
  ASSERT_TRUE(TapIn(*list, "Goods11"));
  app.StepFrames(2);
  ASSERT_TRUE(TapIn(*Shown<items::ExchangeConfirm>(app), "btnChange"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<ui::DialogOK>(app) != nullptr; }, 10.0));
  ASSERT_TRUE(TapIn(*Shown<ui::DialogOK>(app), "OK"));
  app.StepFrames(2);
  ASSERT_EQ(list->exchangeItems.size(), 2u);
  // Taken from the list again after the purchase, so the check does not depend on the old cell
  // surviving the refresh.
  icon = list->exchangeItems[0].Get();
  // ActiveInHierarchy also needs the parents to be active, so this shows that the mark is really
  // visible and not merely switched on.
  EXPECT_TRUE(icon->goExchanged.Get()->ActiveInHierarchy());
  ASSERT_TRUE(TapIn(*list, "Goods11"));
  app.StepFrames(2);
  EXPECT_EQ(Shown<items::ExchangeConfirm>(app), nullptr) << "a held reward is not offered";
  // The icon costs 300, so 1000 becomes 700. A second charge from the tap on the held cell would
  // have left 400.
  EXPECT_EQ(UserValue("coin"), 700);

  ASSERT_TRUE(TapIn(*list, "btnClose"));
  app.StepFrames(2);
  items::ExchangeSelect* azurite = OpenEvent(*page, "Event2");
  ASSERT_NE(azurite, nullptr);
  EXPECT_EQ(azurite->txtChangeUnitNum.Get()->GetText(), "所持アズライト：0");
  ASSERT_EQ(azurite->exchangeItems.size(), 1u);
  // Goods of this event carry their own currency sprite, which differs from the coin's
  // "icon_exchange_0000".
  EXPECT_EQ(azurite->exchangeItems[0].Get()->imgUnit[0].Get()->Sprite(), "icon_exchange_0004");
  ASSERT_TRUE(TapIn(*azurite, "Goods21"));
  app.StepFrames(2);
  auto* confirm = Shown<items::ExchangeConfirm>(app);
  ASSERT_NE(confirm, nullptr);
  // The confirmation still opens when the balance is short, but shows its error part in place of
  // the part that confirms.
  EXPECT_TRUE(confirm->goError.Get()->ActiveInHierarchy());
  EXPECT_FALSE(confirm->goConfirm.Get()->ActiveInHierarchy());
  EXPECT_EQ(confirm->txtMsg.Get()->GetText(), "所持アズライトが足りません。");
}

// Makes three kinds of change in one session and checks them together at the end, so a later
// answer that overwrote an earlier change would be noticed.
TEST_F(ProfileAgainstServer, IconStampDeckAndAnExchangeAreAllHeldByTheServer) {
  const std::int64_t userId = app::GameData::Instance().userId;
  // The icon.
  ASSERT_TRUE(TapIn(*profile, "btnIcon"));
  app.StepFrames(2);
  auto* choice = Shown<items::IconSelect>(app);
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(TapIn(*choice, "Icon2"));
  ASSERT_TRUE(TapIn(*choice, "btnOK"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<items::IconSelect>(app) == nullptr; }, 10.0));
  // A stamp deck: the first slot of deck 1 takes stamp 3.
  ASSERT_TRUE(TapIn(*profile, "btnStamp"));
  app.StepFrames(2);
  auto* editor = Shown<items::SyutampSelect>(app);
  ASSERT_NE(editor, nullptr);
  // "Slot0" is the first place, which the store knows as slot 1 of deck 1 in the check further
  // down.
  ASSERT_TRUE(TapIn(*editor, "Slot0"));
  ASSERT_TRUE(TapIn(*editor, "Item3"));
  ASSERT_TRUE(TapIn(*editor, "btnClose"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<items::SyutampSelect>(app) == nullptr; }, 10.0));
  ASSERT_TRUE(TapIn(*profile, "btnClose"));
  app.StepFrames(2);

  // One exchange, from the footer's exchange page.
  items::Exchange* page = OpenExchangePage();
  ASSERT_NE(page, nullptr);
  items::ExchangeSelect* list = OpenEvent(*page, "Event1");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(TapIn(*list, "Goods12"));
  app.StepFrames(2);
  auto* confirm = Shown<items::ExchangeConfirm>(app);
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(TapIn(*confirm, "btnChange"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<items::ExchangeConfirm>(app) == nullptr; }, 10.0));
  app.StepFrames(2);

  // All server values are read after the last change, not after each one, so they show what
  // remains once everything has been sent.
  EXPECT_EQ(UserValue("icon_id"), 2);
  EXPECT_EQ(UserValue("coin"), 900);
  server->WithStore([&](game_server::Store& store) {
    EXPECT_EQ(store.DeckSlot(userId, game_server::Store::kStamp, 1, 1), 3);
    return 0;
  });
  // The exchange's answer left the earlier changes in the player record.
  const auto& user = *app::GameData::Instance()._userData;
  EXPECT_EQ(user.iconId, 2);
  EXPECT_EQ(user.coin, 900);
  auto* header = Shown<ui::Common_header>(app);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->txtCoin.Get()->GetText(), "900");
}

TEST_F(ProfileAgainstServer, TheGoodsOfAPresentLeadStraightToTheAzuriteExchange) {
  ASSERT_TRUE(TapIn(*profile, "btnClose"));
  // The present is put straight into the store after the login, so the present box has to get it
  // from the server when it opens.
  server->WithStore([&](game_server::Store& store) {
    store.AddPresent(app::GameData::Instance().userId, 1, 41, 3, 1, "goods", "", "2026-01-01");
    return 0;
  });
  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnPresentBox"));
  // Waits for two things at once: the popup's button has to exist, and it has to accept taps.
  // Until the box is open the lookup gives null and the condition stays false.
  ASSERT_TRUE(app.RunUntil(
      [&] {
        auto* receive = app.Get<engine::Button>("Canvas/MenuPopup/PresentBox/btnReceive");
        return receive && receive->Interactable();
      },
      10.0));
  ASSERT_TRUE(app.Tap("Canvas/MenuPopup/PresentBox/btnReceive"));
  app.StepFrames(2);
  ASSERT_TRUE(app.Tap("Canvas/MenuPopup/DialogOKCancel/OK"));
  ASSERT_TRUE(
      app.RunUntil([&] { return app.Find("Canvas/MenuPopup/SupportGoodsGet") != nullptr; }, 10.0));
  ASSERT_TRUE(app.Tap("Canvas/MenuPopup/SupportGoodsGet/btnExchange"));

  // The Azurite event's goods open over the exchange page, with no page left for later.
  ASSERT_TRUE(app.RunUntil([&] { return Shown<items::ExchangeSelect>(app) != nullptr; }, 10.0));
  EXPECT_EQ(shell::TitleScene::Instance()->scene(), shell::TitleScene::SCENE::EXCHANGE);
  // Checks the event's exchange type and not just that some goods list opened, since the coin
  // event uses the same class.
  EXPECT_EQ(Shown<items::ExchangeSelect>(app)->mst->exchangeType, items::kAzuriteExchange);
  EXPECT_EQ(Shown<home::PresentBox>(app), nullptr);
  const app::GameData& data = app::GameData::Instance();
  // The requested page and exchange type have to be back at NONE and 0 once they are used; values
  // left here would mean that the request is still pending.
  EXPECT_EQ(data.selectScene, static_cast<int>(shell::TitleScene::SCENE::NONE));
  EXPECT_EQ(data.selectExchangeType, 0);
}

TEST_F(ProfileAgainstServer, SupportGoodsSwapInTheirGroupAndARefusedSendKeepsTheEdits) {
  const std::int64_t userId = app::GameData::Instance().userId;
  ASSERT_TRUE(TapIn(*profile, "btnGoods"));
  app.StepFrames(2);
  auto* editor = Shown<items::SupportGoodsSelect>(app);
  ASSERT_NE(editor, nullptr);
  // A weak reference can tell whether the editor still exists after the refused send, which the
  // raw pointer cannot.
  const engine::WeakRef<items::SupportGoodsSelect> weak(editor);
  // The starter deck holds goods 1, 3 and 4, one of each category: a combination.
  EXPECT_EQ(editor->book.Shown(), (items::SupportGoodsBook::Deck{1, 3, 4}));
  EXPECT_TRUE(editor->effectCombo.Get()->ActiveSelf());
  ASSERT_EQ(editor->supportGoodsItems.size(), 3u);
  // The expected text is computed from the editor's own total with the shared formatting, so it
  // proves the display matches the total, not that the total is right. The check below at least
  // rules out zero.
  EXPECT_EQ(editor->txtTotalPctg.Get()->GetText(),
            cards::SupportTotal::Format(cards::SupportTotal::ShownValue(editor->TotalPctg())));
  EXPECT_GT(editor->TotalPctg(), 0);

  // Goods 3 chosen for slot 0 swaps with slot 1, where its group sits.
  ASSERT_TRUE(TapIn(*editor, "Slot0"));
  ASSERT_TRUE(TapIn(*editor, "Goods3"));
  // Deck {1, 3, 4} becomes {3, 1, 4}: goods 3 takes slot 0 and goods 1 moves to the place it left,
  // so nothing appears twice.
  EXPECT_EQ(editor->book.Shown(), (items::SupportGoodsBook::Deck{3, 1, 4}));
  // Moves on to another deck, so closing has both an edited deck 1 and a new selected deck, 2, to
  // send.
  ASSERT_TRUE(TapIn(*editor, "btnRight"));

  server->ForceNext(game_server::GameServer::Fault::ResultCode(1007, "setSupportGoodsDeck"));
  ASSERT_TRUE(TapIn(*editor, "btnClose"));
  // Runs for a fixed time because the expected outcome is that the editor does not close, so there
  // is no event to wait for.
  app.StepSeconds(1.0);
  ASSERT_NE(weak.Get(), nullptr);  // open, with the edits
  // Reads decks[0] directly, since the editor now shows deck 2 and Shown() would no longer return
  // the edited one.
  EXPECT_EQ(editor->book.decks[0], (items::SupportGoodsBook::Deck{3, 1, 4}));
  EXPECT_EQ(UserValue("support_goods_deck_id"), 1);
  ui::MenuPopup& host = *ui::MenuPopup::Instance();
  ASSERT_NE(host.Stack().back(), editor);  // the error dialog over it
  // Closes whatever is on top of the stack, which the check above has shown is not the editor. The
  // editor must then be found again, as the same object.
  host.Close(host.Stack().back());
  app.StepFrames(2);
  ASSERT_EQ(Shown<items::SupportGoodsSelect>(app), editor);

  // The forced fault applied to one request only, so this second close sends the kept edits and
  // succeeds.
  ASSERT_TRUE(TapIn(*editor, "btnClose"));
  ASSERT_TRUE(app.RunUntil([&] { return Shown<items::SupportGoodsSelect>(app) == nullptr; }, 10.0));
  EXPECT_EQ(UserValue("support_goods_deck_id"), 2);
  server->WithStore([&](game_server::Store& store) {
    // Deck 1 is stored as 3, 1, 4 in slots 1 to 3, the edited order, although deck 2 is the
    // selected one.
    EXPECT_EQ(store.DeckSlot(userId, game_server::Store::kGoods, 1, 1), 3);
    EXPECT_EQ(store.DeckSlot(userId, game_server::Store::kGoods, 1, 2), 1);
    EXPECT_EQ(store.DeckSlot(userId, game_server::Store::kGoods, 1, 3), 4);
    return 0;
  });
  EXPECT_EQ(app::GameData::Instance()._userData->supportGoodsDeckId, 2);
}

TEST_F(ProfileAgainstServer, TheIntimacyRewardsOpenFromHomeAndFromTheMemberPanel) {
  ASSERT_TRUE(TapIn(*profile, "btnClose"));
  app.StepFrames(2);
  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnIntimacy"));
  app.StepFrames(2);
  auto* rewards = Shown<items::IntimacyIncentive>(app);
  ASSERT_NE(rewards, nullptr);
  const auto& user = *app::GameData::Instance()._userData;
  // A player without an intimacy record counts as level 1.
  const std::int32_t level = user.intimacy ? user.intimacy->level : 1;
  EXPECT_EQ(rewards->txtLevel.Get()->GetText(), "Lv." + std::to_string(level));
  ASSERT_EQ(rewards->items.size(), 10u);  // the ladder of the master table
  for (std::size_t i = 0; i < rewards->items.size(); ++i) {
    // The index counts from 0 and the levels from 1, so entry i opens at level i + 1. At level 1
    // entry 0 is open and entries 1 to 9 are locked.
    EXPECT_EQ(rewards->items[i].Get()->IsLocked(), static_cast<std::int32_t>(i) >= level);
  }
  ASSERT_TRUE(TapIn(*rewards, "btnClose"));
  app.StepFrames(2);
  EXPECT_EQ(Shown<items::IntimacyIncentive>(app), nullptr);

  // With a favourite member, the profile's member panel opens the same rewards.
  api::Client& client = *api::Client::Instance();
  // The favourite is set through the client while the profile is closed, and the profile is opened
  // afterwards so that its member panel is built with the member chosen.
  ASSERT_EQ(app.RunCommand([&](auto cb) { return client.SelectOshiMember(4, cb); }),
            api::RESULTTYPE::SUCCESS);
  OpenProfileFromHome();
  ASSERT_NE(profile, nullptr);
  ASSERT_TRUE(TapIn(*profile, "Reward"));
  app.StepFrames(2);
  rewards = Shown<items::IntimacyIncentive>(app);
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->items.size(), 10u);
}

}  // namespace
}  // namespace dobon

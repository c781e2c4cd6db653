// The collection page against the reference game server: opened from the footer, a card put
// into a deck from the member's card list, the decks sent when the page is left and found in
// the server's answer after a new login; a refused send keeps the edits for the next visit.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "app/game_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "cards/auto_card_deck.h"
#include "cards/card_deck_rules.h"
#include "cards/card_deck_ui.h"
#include "cards/card_detail_popup.h"
#include "cards/card_list.h"
#include "cards/collection.h"
#include "items/intimacy_incentive.h"
#include "net/api/client.h"
#include "shell/title_scene.h"
#include "testing/app/test_app.h"
#include "testing/test_game_server.h"
#include "ui/menu_popup.h"

namespace dobon {
namespace {

using testing::TestApp;
using R = api::RESULTTYPE;
constexpr const char* kFooter = "Canvas/TitleScene/Common_footer/";
constexpr const char* kPage = "Canvas/TitleScene/Collection";

template <class Send>
std::optional<R> Call(TestApp& app, Send&& send) {
  std::optional<R> outcome;
  const bool queued =
      send([&](R result, const std::shared_ptr<api::Protocol>&) { outcome = result; });
  if (!queued || !app.RunUntil([&] { return outcome.has_value(); }, 10.0)) return std::nullopt;
  return outcome;
}

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::GameObject* p = object.Parent(); p; p = p->Parent())
    path = p->Name() + "/" + path;
  return path;
}

template <class T>
T* TopPopup() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (!host || host->Stack().empty()) return nullptr;
  return dynamic_cast<T*>(host->Stack().back());
}

class CollectionAgainstServer : public ::testing::Test {
 protected:
  void SetUp() override {
    app.UseGameServer(server);
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
    api::Client& client = *api::Client::Instance();
    ASSERT_EQ(Call(app, [&](auto cb) { return client.CreateDeviceKey(cb); }), R::SUCCESS);
    ASSERT_EQ(Call(app, [&](auto cb) { return client.CreateUser("player", cb); }), R::SUCCESS);
    userId = app::GameData::Instance().userId;
    // Two cards beyond the starter kit: the R cards of members 1 and 4.
    server->WithStore([&](game_server::Store& store) {
      serial102 = store.AddCard(userId, 102);
      serial402 = store.AddCard(userId, 402);
    });
    Login();
    // The member and card tables, as the title page's chain downloads them.
    std::set<int> groups;
    for (const auto& table : server->catalogue().tables()) groups.insert(table.group);
    for (int group : groups) {
      ASSERT_EQ(Call(app, [&](auto cb) { return client.GetMasterData(group, {}, cb); }),
                R::SUCCESS);
    }
    shell::TitleScene::Instance()->ShowHome();
    app.StepFrames(2);
  }

  void Login() {
    int error = 0;
    ASSERT_EQ(Call(app, [&](auto cb) { return api::Client::Instance()->Login(error, cb); }),
              R::SUCCESS);
  }

  // Opens the collection from the footer and waits for its member tiles.
  void OpenCollection() {
    ASSERT_TRUE(app.Tap(std::string(kFooter) + "btnCollection"));
    ASSERT_TRUE(app.RunUntil([] {
      cards::Collection* page = cards::Collection::Instance();
      return page && !page->collectionItems.empty();
    }));
    app.StepFrames(2);  // the tiles laid out
  }

  // From the member's tile, sets the owned card into the current deck and closes the list.
  void SetCard(int memberId, std::int64_t serial) {
    cards::Collection* page = cards::Collection::Instance();
    ASSERT_NE(page, nullptr);
    engine::GameObject* tile = nullptr;
    for (auto& item : page->collectionItems) {
      if (item.Get() && item.Get()->mstIdol && item.Get()->mstIdol->memberId == memberId)
        tile = &item.Get()->Owner();
    }
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(app.Tap(PathOf(*tile)));
    ASSERT_TRUE(app.RunUntil([] { return TopPopup<cards::CardList>() != nullptr; }));
    cards::CardList* list = TopPopup<cards::CardList>();
    app.StepFrames(2);  // the tiles laid out
    ASSERT_TRUE(app.Tap(PathOf(list->Owner()) + "/Scroll/goParent/Card" + std::to_string(serial)));
    auto* detail = TopPopup<cards::CardInformation>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(app.Tap(PathOf(detail->Owner()) + "/goChange/btnSet"));
    ui::MenuPopup::Instance()->Close(TopPopup<ui::AbstractPopup>());  // the confirmation
    app.StepFrames(2);
    ui::MenuPopup::Instance()->Close(TopPopup<cards::CardInformation>());
    app.StepFrames(2);
    ASSERT_TRUE(app.Tap(PathOf(list->Owner()) + "/btnClose"));
    ASSERT_TRUE(app.RunUntil([] { return TopPopup<cards::CardList>() == nullptr; }));
  }

  // Leaves the collection for home and waits for the send's answer.
  void LeaveCollection() {
    ASSERT_TRUE(app.Tap(std::string(kFooter) + "btnHome"));
    app.StepFrames(1);
    ASSERT_TRUE(app.RunUntil([] { return !cards::Collection::Instance()->isSending(); }));
    app.StepFrames(2);
  }

  std::int64_t ServerSlot(int deckId, int slot) {
    return server->WithStore([&](game_server::Store& store) {
      return store.DeckSlot(userId, game_server::Store::kCardDeck, deckId, slot);
    });
  }

  testing::TestGameServer server;
  TestApp app;
  std::int64_t userId = 0;
  std::int64_t serial102 = 0;
  std::int64_t serial402 = 0;
};

TEST_F(CollectionAgainstServer, ACardSetFromTheListIsSentAndFoundAfterANewLogin) {
  OpenCollection();
  EXPECT_TRUE(app.Find(kPage)->ActiveInHierarchy());
  ASSERT_NO_FATAL_FAILURE(SetCard(1, serial102));
  // The card list lifted the footer block when it closed, so the home tab is tapped through.
  LeaveCollection();
  EXPECT_EQ(app::GameData::Instance().changedCardDeck, nullptr);
  // The R card took the N slot of the favourite card and became the favourite.
  EXPECT_EQ(ServerSlot(1, 1), serial102);
  EXPECT_EQ(ServerSlot(1, 0), serial102);

  Login();
  const auto& decks = app::GameData::Instance()._userInfo->userIdolCardDeckList;
  ASSERT_TRUE(decks && decks->size() >= 1);
  const auto deck = decks->AtDeckId(1);
  EXPECT_EQ(deck->oshiCardSerialNo, serial102);
  EXPECT_EQ(deck->memberId, 1);
  EXPECT_EQ((*deck->userIdolCardList)[0]->cardSerialNo, serial102);

  // Opened again, the page's editor draws the deck the server holds; with the asset download
  // declined, its cards show the built-in pictures.
  app::GameData::Instance().enableDownloadBundle = false;
  OpenCollection();
  std::set<std::int64_t> shown;
  for (const auto& slot : cards::Collection::Instance()->cardDeckUI.Get()->deckCards) {
    if (slot.Get() && slot.Get()->userCard) shown.insert(slot.Get()->userCard->cardSerialNo);
  }
  EXPECT_TRUE(shown.contains(serial102));
  EXPECT_EQ(app::GameData::Instance().changedCardDeck->decks->AtDeckId(1)->oshiCardSerialNo,
            serial102);

  // Holding a card of the deck opens its details.
  const engine::GameObject* held = nullptr;
  for (const auto& slot : cards::Collection::Instance()->cardDeckUI.Get()->deckCards) {
    if (slot.Get() && slot.Get()->userCard && slot.Get()->userCard->cardSerialNo == serial102)
      held = slot.Get()->Owner().FindDescendant("imgCard");
  }
  ASSERT_NE(held, nullptr);
  const auto at = app.finger().CenterOf(PathOf(*held));
  ASSERT_TRUE(at.has_value());
  app.finger().Press(*at);
  app.StepSeconds(0.5);
  app.finger().Release();
  app.StepFrames(2);
  auto* details = TopPopup<cards::CardInformation>();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->userCard->cardSerialNo, serial102);
}

TEST_F(CollectionAgainstServer, ARefusedSendKeepsTheEditsAndThePlayerRecord) {
  const std::int32_t memberBefore = app::GameData::Instance()._userData->memberId;
  OpenCollection();
  ASSERT_NO_FATAL_FAILURE(SetCard(4, serial402));
  server->ForceNext(game_server::GameServer::Fault::ResultCode(1007, "setIdolCardDeck"));
  LeaveCollection();
  EXPECT_NE(ServerSlot(1, 0), serial402);
  EXPECT_EQ(app::GameData::Instance()._userData->memberId, memberBefore);
  // The footer is free again, the error dialog aside.
  ui::MenuPopup::Instance()->CloseAll();
  app.StepFrames(2);

  // The next visit starts from the edits and sends them again.
  OpenCollection();
  const auto deck = cards::SelectedDeck(app::GameData::Instance().changedCardDeck.get());
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(deck->oshiCardSerialNo, serial402);
  LeaveCollection();
  EXPECT_EQ(ServerSlot(1, 0), serial402);
  EXPECT_EQ(ServerSlot(1, 1), serial402);
  EXPECT_EQ(app::GameData::Instance()._userData->memberId, 4);
}

TEST_F(CollectionAgainstServer, TheEditorStepsToAnEmptyDeckAndTakesTheServersProposal) {
  OpenCollection();
  const std::string editor = std::string(kPage) + "/CardDeckUI/";
  ASSERT_TRUE(app.Tap(editor + "btnRight"));
  EXPECT_EQ(app::GameData::Instance().changedCardDeck->deckId, 2);
  EXPECT_EQ(cards::Collection::Instance()->cardDeckUI.Get()->deckCards.size(), 0u);
  ASSERT_TRUE(app.Tap(editor + "btnAutoDeck"));
  ASSERT_TRUE(app.RunUntil([] {
    auto* popup = TopPopup<cards::AutoCardDeck>();
    return popup && !popup->deckConfItems.empty();
  }));
  auto* popup = TopPopup<cards::AutoCardDeck>();
  ASSERT_EQ(popup->deckConfItems.size(), 2u);
  app.StepFrames(2);
  ASSERT_TRUE(app.Tap(PathOf(popup->Owner()) + "/goParent/Conf1"));
  EXPECT_EQ(popup->confType, 1);
  const std::int64_t favourite = popup->oshiSerialNo;
  ASSERT_TRUE(app.Tap(PathOf(popup->Owner()) + "/btnOk"));
  app.StepFrames(2);
  // The editor draws the proposal it took.
  EXPECT_GT(cards::Collection::Instance()->cardDeckUI.Get()->deckCards.size(), 0u);
  LeaveCollection();
  EXPECT_EQ(ServerSlot(2, 0), favourite);
  EXPECT_EQ(app::GameData::Instance()._userData->cardDeckId, 2);
}

TEST_F(CollectionAgainstServer, AFailedCardListRequestLeavesTheFooterFree) {
  OpenCollection();
  server->ForceNext(game_server::GameServer::Fault::ResultCode(1006, "getIdolCardList"));
  cards::Collection* page = cards::Collection::Instance();
  ASSERT_TRUE(app.Tap(PathOf(page->collectionItems.front().Get()->Owner())));
  app.StepSeconds(1.0);
  EXPECT_EQ(TopPopup<cards::CardList>(), nullptr);
  ui::MenuPopup::Instance()->CloseAll();
  app.StepFrames(2);
  ASSERT_TRUE(app.Tap(std::string(kFooter) + "btnHome"));
  EXPECT_EQ(shell::TitleScene::Instance()->scene(), shell::TitleScene::SCENE::HOME);
}

TEST_F(CollectionAgainstServer, TheCardListShowsItsMemberAndOpensTheIntimacyRewards) {
  OpenCollection();
  cards::Collection* page = cards::Collection::Instance();
  engine::GameObject* tile = nullptr;
  for (auto& item : page->collectionItems) {
    if (item.Get() && item.Get()->mstIdol && item.Get()->mstIdol->memberId == 1)
      tile = &item.Get()->Owner();
  }
  ASSERT_NE(tile, nullptr);
  ASSERT_TRUE(app.Tap(PathOf(*tile)));
  ASSERT_TRUE(app.RunUntil([] { return TopPopup<cards::CardList>() != nullptr; }));
  cards::CardList* list = TopPopup<cards::CardList>();
  app.StepFrames(2);
  ui::Common_MemberInfo* panel = list->commonMemberInfo.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->idol->memberId, 1);
  // The owned cards show their pictures.
  const auto shown = list->ShownItems();
  ASSERT_FALSE(shown.empty());
  for (const cards::CardItem* card : shown) EXPECT_NE(card->common_card.Get(), nullptr);

  ASSERT_TRUE(app.Tap(PathOf(panel->Owner()) + "/Reward"));
  app.StepFrames(2);
  auto* rewards = TopPopup<items::IntimacyIncentive>();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->items.size(), 10u);
  ASSERT_TRUE(app.Tap(PathOf(rewards->Owner()) + "/btnClose"));
  app.StepFrames(2);
  EXPECT_EQ(TopPopup<cards::CardList>(), list);  // back on the list
}

}  // namespace
}  // namespace dobon

/*
 * Checks the deck editing rules on a bare ItemDeckBook, then drives the whole item-deck popup
 * against a scripted backend. The popup tests open it through the host, tap buttons by object
 * name, step the engine until the answer has been handled, and look at the popup stack and the
 * requests sent. The fixture keeps user state and item tables in process-wide singletons, so they
 * must be filled before a popup opens and are reset afterwards.
 */
#include "items/item_deck.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "items/item_deck_screens.h"
#include "net/api/client.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

using Deck = ItemDeckBook::Deck;

TEST(ItemDeckBook, ACurrentDeckIdOutsideTheDecksShowsTheFirstAndCountsAsAChange) {
  const Deck a{1, 2, 0, 0, 0};
  // All three saved decks are equal and unedited, so only the current deck id can make IsChanged
  // report a difference.
  const std::array<const Deck*, 3> saved{&a, &a, &a};
  struct Case {
    std::int32_t current;
    std::int32_t deckNo;  // of DeckNoOf
    std::int32_t shown;   // deck index shown after Load
    bool changed;         // with nothing edited
  };
  // Ids run from 1 to 3, indexes from 0 to 2. Id 3 shows index 2, whose DeckId is 3 again: no
  // change. Id 4 has no index, so index 0 is shown; its DeckId is 1, which differs from 4 and
  // counts as a change.
  const Case cases[] = {
      {-1, -1, 0, true}, {0, -1, 0, true}, {1, 0, 0, false},
      {3, 2, 2, false},  {4, -1, 0, true}, {1000, -1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    EXPECT_EQ(ItemDeckBook::DeckNoOf(c.current), c.deckNo);
    ItemDeckBook book;
    book.Load(c.current, saved);
    EXPECT_EQ(book.deckNo, c.shown);
    EXPECT_EQ(book.IsChanged(c.current, saved), c.changed);
  }
}

TEST(ItemDeckBook, SlotsTakeDuplicatesAndTheSameItemEmptiesOnlyTheSelectedSlot) {
  const Deck saved{0, 0, 0, 0, 0};
  ItemDeckBook book;
  // The second deck has no saved record. It loads empty, yet counts as changed although nothing
  // was edited.
  book.Load(1, {&saved, nullptr, &saved});
  EXPECT_TRUE(book.IsChanged(1, {&saved, nullptr, &saved}));  // a missing saved deck
  EXPECT_FALSE(book.Put(7));                                  // no slot selected
  // Valid slots are 0 to 4, so 5 is the first number refused.
  EXPECT_FALSE(book.SelectSlot(5));
  ASSERT_TRUE(book.SelectSlot(0));
  EXPECT_FALSE(book.SelectSlot(0));  // already selected
  book.Put(7);
  book.SelectSlot(3);
  book.Put(7);
  EXPECT_EQ(book.Shown(), (Deck{7, 0, 0, 7, 0}));
  book.Put(7);  // slot 3 held it: emptied, slot 0 keeps it
  EXPECT_EQ(book.Shown(), (Deck{7, 0, 0, 0, 0}));
  EXPECT_TRUE(book.IsSet(7));
  // Left from index 0 gives (0 + 2) % 3 = 2, avoiding a negative index. IsSet looks at the shown
  // deck alone, so item 7 in the first deck is not found here. The two Right steps then go from 2
  // round to 0 and on to 1.
  book.Left();
  EXPECT_EQ(book.deckNo, 2);
  EXPECT_FALSE(book.IsSet(7));
  book.Right();
  book.Right();
  EXPECT_EQ(book.deckNo, 1);
}

// The popup tests use the first body as an accepted request and the second as a refused one.
constexpr const char* kOk = R"({"resultType":0,"resultCode":0})";
constexpr const char* kFailed = R"({"resultType":1,"resultCode":1})";

class ItemDeckPopupTest : public ui::PopupTest {
 protected:
  ItemDeckPopupTest() {
    // The templates and openers must be registered before a test asks the host for the popup.
    RegisterItemDeckScreens();
    app::GameData& data = app::GameData::Instance();
    data.enableDownloadBundle = false;
    data._userData = std::make_shared<app::userData>();
    // Both current ids name an existing deck. With an id outside 1 to 3 an untouched popup would
    // count as changed and send its decks on closing.
    data._userData->stampDeckId = 1;
    data._userData->cyalumeDeckId = 1;
    data._userInfo = std::make_shared<app::userInfo>();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.encryptUserId = "pub-7";
    data.token = "token-abcdef";
    data._userInfo->userStampList = Parse<app::userStampList>(R"([{"stampId":1},{"stampId":2}])");
    data._userInfo->userCyalumeList =
        Parse<app::userCyalumeList>(R"([{"cyalumeId":1,"cyalumeCnt":3}])");
    // Decks 2 and 3 are listed although they are empty, since a missing saved deck counts as a
    // change. Deck 1 starts with stamp 1 in its first slot.
    data._userInfo->userStampDeckList =
        Parse<app::userStampDeckList>(R"([{"deckId":1,"stampId1":1},{"deckId":2},{"deckId":3}])");
    data._userInfo->userCyalumeDeckList = Parse<app::userCyalumeDeckList>(
        R"([{"cyalumeDeckId":1},{"cyalumeDeckId":2},{"cyalumeDeckId":3}])");
    // Every item used in the decks needs a record here; a saved slot whose item has none is shown
    // as empty.
    app::MasterData& master = app::MasterData::Instance();
    master.mstStampList = Parse<app::mstStampList>(R"([{"stampId":1},{"stampId":2}])");
    master.mstCyalumeList = Parse<app::mstCyalumeList>(R"([{"cyalumeId":1}])");
    engine::WebBackend::Install(backend);
    testing::ScriptedGameServer(backend).Answer("timeProc", kOk);
    client = engine.CreateObject("Client")->AddComponent<api::Client>();
  }
  // The singletons outlive the fixture, so the backend, token, user data and item tables are
  // cleared for whichever test runs next.
  ~ItemDeckPopupTest() override {
    engine::WebBackend::Install(nullptr);
    app::GameData& data = app::GameData::Instance();
    data.token.clear();
    data.enableDownloadBundle = true;
    data._userData = nullptr;
    data._userInfo = nullptr;
    app::MasterData::Instance().mstStampList.reset();
    app::MasterData::Instance().mstCyalumeList.reset();
  }
  template <class List>
  static std::shared_ptr<List> Parse(std::string_view text) {
    auto list = std::make_shared<List>();
    list->ParseJSON(boost::json::parse(text));
    return list;
  }
  // Searches the whole stack, not just its top, because an error dialog may lie over the popup
  // while it is still open.
  bool Open() const {
    for (ui::AbstractPopup* popup : host->Stack()) {
      if (dynamic_cast<ChangeItemSelect*>(popup)) return true;
    }
    return false;
  }
  // Runs a fixed 30 frames with no early exit, which has to cover the request, its answer and the
  // closing of the popup.
  void RunUntilAnswered() {
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  }

  // Member initialisers run before the constructor body, so the backend already exists when it is
  // installed there.
  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
  api::Client* client = nullptr;
};

TEST_F(ItemDeckPopupTest, ARefusedSendKeepsThePopupAndItsEditsForAnotherTry) {
  host->ShowChangeItem(0);
  engine.Step(kFrame);
  ASSERT_TRUE(Open());
  auto* popup = dynamic_cast<ChangeItemSelect*>(host->Stack().back());
  ItemDeckPage& stamps = *popup->changeItemPageBases[0].Get();
  EXPECT_TRUE(stamps.Owner().ActiveSelf());
  EXPECT_FALSE(popup->changeItemPageBases[1].Get()->Owner().ActiveSelf());
  ASSERT_EQ(stamps.changeItems.size(), 2u);
  EXPECT_TRUE(stamps.changeItems[0].Get()->imgSet.Get()->ActiveSelf());  // stamp 1 in deck 1
  // The slot has to be selected first, as an item tapped with no slot selected changes nothing.
  // Slot1 is the second slot, so stamp 2 lands beside stamp 1.
  TapIn(stamps, "Slot1");
  TapIn(stamps, "Item2");
  EXPECT_EQ(stamps.book.Shown(), (Deck{1, 2, 0, 0, 0}));

  testing::ScriptedGameServer server(backend);
  server.Answer("setIngameItemDeck", kFailed);
  TapIn(*popup, "btnClose");
  RunUntilAnswered();
  // After the refusal the popup is still on the stack and the working copy still holds stamp 2.
  ASSERT_TRUE(Open());
  EXPECT_EQ(stamps.book.Shown(), (Deck{1, 2, 0, 0, 0}));

  server.Answer("setIngameItemDeck", kOk);
  ASSERT_NE(host->Stack().back(), popup);  // the error dialog over it
  // The dialog is closed and a frame run before btnClose is tapped again on the popup beneath it.
  host->Close(host->Stack().back());
  engine.Step(kFrame);
  TapIn(*popup, "btnClose");
  RunUntilAnswered();
  EXPECT_FALSE(Open());
  // One refused and one accepted request: the second try sent the decks again without any new
  // edit.
  EXPECT_EQ(server.Count("setIngameItemDeck"), 2u);
}

// A saved slot whose item the tables do not know shows empty, and the deck is written from what
// the slots show.
TEST_F(ItemDeckPopupTest, ASlotWithoutAMasterRecordIsWrittenAsEmpty) {
  // Stamp 99 is saved in the second slot but has no entry in the fixture's stamp table.
  app::GameData::Instance()._userInfo->userStampDeckList = Parse<app::userStampDeckList>(
      R"([{"deckId":1,"stampId1":1,"stampId2":99},{"deckId":2},{"deckId":3}])");
  host->ShowChangeItem(0);
  engine.Step(kFrame);
  auto* popup = dynamic_cast<ChangeItemSelect*>(host->Stack().back());
  ASSERT_NE(popup, nullptr);
  ItemDeckPage& stamps = *popup->changeItemPageBases[0].Get();
  EXPECT_EQ(stamps.changeItemDecks[1].Get()->itemId, 0);
  // Editing a different slot makes the deck differ from the saved one, and shows that 99 is not
  // carried along with the edit.
  TapIn(stamps, "Slot2");
  TapIn(stamps, "Item2");
  EXPECT_EQ(stamps.book.Shown(), (Deck{1, 0, 2, 0, 0}));
  testing::ScriptedGameServer server(backend);
  server.Answer("setIngameItemDeck", kOk);
  TapIn(*popup, "btnClose");
  RunUntilAnswered();
  EXPECT_FALSE(Open());
  ASSERT_EQ(server.Count("setIngameItemDeck"), 1u);
  const boost::json::object sent = server.LastRequest("setIngameItemDeck");
  ASSERT_TRUE(sent.contains("userStampDeckList"));
  const std::string decks = boost::json::serialize(sent.at("userStampDeckList"));
  // Searches the serialised text, so 99 would be found in any slot of any deck sent.
  EXPECT_EQ(decks.find("99"), std::string::npos) << decks;
}

// Closing with new items and no edit sends only the reset of both pages' new marks; a deck
// without new items closes at once.
TEST_F(ItemDeckPopupTest, ClosingResetsTheNewMarksOfThePagesThatHadThem) {
  struct Case {
    const char* stamps;
    const char* cyalumes;
    const char* types;
  };
  // Stamps have the mark type 4 and glow sticks 7, joined in page order. The first case has new
  // items on both pages, giving 4|7; the second only among the stamps, giving 4; the third has
  // none and expects no request. In the second case deck 1 still holds stamp 1, which is no longer
  // owned, and that alone must not count as an edit.
  for (const Case c : {Case{R"([{"stampId":1},{"stampId":2,"isNew":1}])",
                            R"([{"cyalumeId":1,"cyalumeCnt":3,"isNew":1}])", "4|7"},
                       Case{R"([{"stampId":2,"isNew":1}])", R"([{"cyalumeId":1}])", "4"},
                       Case{R"([{"stampId":1}])", R"([{"cyalumeId":1}])", ""}}) {
    SCOPED_TRACE(c.types);
    // The lists are replaced before the popup opens, because the pages fill their tiles from them.
    app::userInfo& info = *app::GameData::Instance()._userInfo;
    info.userStampList = Parse<app::userStampList>(c.stamps);
    info.userCyalumeList = Parse<app::userCyalumeList>(c.cyalumes);
    testing::ScriptedGameServer server(backend);
    server.Answer("resetNewFlg", kOk);
    // The cases share one backend, so the count may include earlier cases; comparing with this
    // start value isolates the current one.
    const std::size_t before = server.Count("resetNewFlg");
    host->ShowChangeItem(0);
    engine.Step(kFrame);
    auto* popup = dynamic_cast<ChangeItemSelect*>(host->Stack().back());
    ASSERT_NE(popup, nullptr);
    TapIn(*popup, "btnClose");
    RunUntilAnswered();
    EXPECT_FALSE(Open());
    // No case edits a deck, so this total stays zero throughout the loop.
    EXPECT_EQ(server.Count("setIngameItemDeck"), 0u);
    if (*c.types == '\0') {
      EXPECT_EQ(server.Count("resetNewFlg"), before);
      continue;
    }
    ASSERT_EQ(server.Count("resetNewFlg"), before + 1);
    const boost::json::object sent = server.LastRequest("resetNewFlg");
    EXPECT_EQ(sent.at("targetTypes").as_string(), c.types);
    // The ids run parallel to the types, one 0 for each: 4|7 goes with 0|0, a single 4 with 0.
    EXPECT_EQ(sent.at("targetIds").as_string(),
              std::string(c.types).find('|') != std::string::npos ? "0|0" : "0");
  }
}

}  // namespace
}  // namespace dobon::items

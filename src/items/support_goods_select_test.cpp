/*
 * Checks the deck editing rules on a bare SupportGoodsBook, then a deck slot's level text, then
 * the popup opened through the host. The book tests need no engine: saved decks go in as pointers
 * and GroupOf stands in for the master records. The popup tests put user and master data into the
 * shared GameData and MasterData instances, open the popup, step a frame and read its texts and
 * objects. Because those instances outlive a test, the data lists set up here are cleared again at
 * the end.
 */
#include "items/support_goods_select.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "items/support_goods_screens.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

using Deck = SupportGoodsBook::Deck;

// Goods 1 and 2 share group 10, goods 3 is group 20, goods 4 group 30; goods 9 has no record.
std::optional<std::int32_t> GroupOf(std::int32_t id) {
  static const std::map<std::int32_t, std::int32_t> groups{{1, 10}, {2, 10}, {3, 20}, {4, 30}};
  const auto found = groups.find(id);
  // The optional is spelled out because nullopt and a plain int have no common type for the
  // conditional.
  return found == groups.end() ? std::nullopt : std::optional<std::int32_t>(found->second);
}

TEST(SupportGoodsBook, ChoosingFillsSwapsAndEmptiesSlots) {
  struct Case {
    const char* what;
    Deck before;
    std::int32_t slot;  // -1: no slot chosen
    std::int32_t goods;
    Deck after;
  };
  // In the second row good 2 goes to slot 2 while good 1 of the same group sits in slot 0: slot 0
  // takes the 4 from slot 2, slot 2 takes the 2, and good 1 leaves the deck. With slot 2 empty,
  // the same swap leaves a 0 in slot 0.
  const Case cases[] = {
      {"into an empty slot", {3, 0, 0}, 1, 4, {3, 4, 0}},
      {"its group in slot 0 takes slot 2's good", {1, 0, 4}, 2, 2, {4, 0, 2}},
      {"its group in slot 0, slot 2 empty", {1, 3, 0}, 2, 2, {0, 3, 2}},
      {"the good the slot holds empties it", {1, 3, 4}, 1, 3, {1, 0, 4}},
      {"another good of the slot's own group replaces it", {1, 3, 0}, 0, 2, {2, 3, 0}},
      {"no slot chosen changes nothing", {1, 3, 0}, -1, 4, {1, 3, 0}},
      {"an id without a record goes once a slot changes", {9, 0, 0}, 1, 3, {0, 3, 0}},
  };
  for (const Case& c : cases) {
    SupportGoodsBook book;
    std::array<const Deck*, 3> saved{&c.before, nullptr, nullptr};
    book.Load(1, saved);
    // A row with slot -1 skips the selection, so the book still has no edited slot and Choose has
    // to return false.
    if (c.slot >= 0) {
      ASSERT_TRUE(book.SelectSlot(c.slot)) << c.what;
    }
    EXPECT_EQ(book.Choose(c.goods, GroupOf), c.slot >= 0) << c.what;
    EXPECT_EQ(book.Shown(), c.after) << c.what;
  }
}

TEST(SupportGoodsBook, CurrentDeckArrowsAndChanges) {
  const Deck one{1, 3, 4};
  const Deck two{};
  const Deck three{2, 0, 0};
  const std::array<const Deck*, 3> saved{&one, &two, &three};
  struct Case {
    std::int32_t currentDeckId;
    std::int32_t shownDeckId;
  };
  // Ids outside the three decks show the first.
  for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{4, 1}, Case{-2, 1}}) {
    SupportGoodsBook book;
    book.Load(c.currentDeckId, saved);
    EXPECT_EQ(book.DeckId(), c.shownDeckId) << c.currentDeckId;
  }

  SupportGoodsBook book;
  book.Load(1, saved);
  EXPECT_FALSE(book.IsChanged(saved));
  // The arrows wrap around: from index 0, Left gives (0 + 2) % 3 = 2, which is deck id 3, and
  // Right then gives (2 + 1) % 3 = 0, deck id 1 again.
  book.Left();
  EXPECT_EQ(book.DeckId(), 3);
  EXPECT_EQ(book.Shown(), three);
  EXPECT_TRUE(book.IsChanged(saved));  // another current deck is a change by itself
  book.Right();
  EXPECT_EQ(book.DeckId(), 1);
  EXPECT_FALSE(book.IsChanged(saved));
  // The second deck is all zeros, yet a null pointer in its place still differs from a saved empty
  // deck.
  EXPECT_TRUE(book.IsChanged({&one, nullptr, &three}));  // a deck the player has none of
  ASSERT_TRUE(book.SelectSlot(2));
  // Selecting the slot already being edited is refused, and so is 3, since slots run from 0 to 2.
  EXPECT_FALSE(book.SelectSlot(2));
  EXPECT_FALSE(book.SelectSlot(3));
  // The two refused selections left slot 2 as the edited one, and it holds good 4, so the deck
  // becomes {1, 3, 0}.
  ASSERT_TRUE(book.Choose(4, GroupOf));  // empties slot 2
  EXPECT_TRUE(book.IsChanged(saved));
}

TEST(SupportGoodsLevel, MaxRarityOrCopiesToEvolve) {
  // A reference to the shared list pointer, so assigning through it replaces the list LevelText
  // reads.
  auto& needs = app::MasterData::Instance().mstSupportGoodsneedEvCntList;
  needs = std::make_shared<app::mstSupportGoodsneedEvCntList>();
  ASSERT_TRUE(needs->ParseJSON(boost::json::parse(R"([{"rarityType":1,"needCnt":3}])")));
  app::mstSupportGoods good;
  good.rarityType = 1;
  // Three copies are needed and one is held, so the text asks for 3 - 1 = 2 more.
  EXPECT_EQ(SupportGoodsDeckItem::LevelText(&good, 1), "あと<color=#FF91BC>2個</color>で進化");
  good.rarityType = 5;
  EXPECT_EQ(SupportGoodsDeckItem::LevelText(&good, 1), "<color=#FF91BC>MAX</color>");
  good.rarityType = 2;  // no record for the rarity
  EXPECT_EQ(SupportGoodsDeckItem::LevelText(&good, 1), "");
  EXPECT_EQ(SupportGoodsDeckItem::LevelText(nullptr, 0), "");
  needs = nullptr;
}

// Opens the popup on a player with card deck 1 selected and no support goods; a test adds the
// cards it needs before calling Open.
class SupportGoodsSelectTest : public ui::PopupTest {
 protected:
  SupportGoodsSelectTest() {
    RegisterSupportGoodsScreens();
    app::GameData& data = app::GameData::Instance();
    data.enableDownloadBundle = false;
    data._userData = std::make_shared<app::userData>();
    data._userData->cardDeckId = 1;
    data._userInfo = std::make_shared<app::userInfo>();
    auto members = std::make_shared<app::mstIdolMemberList>();
    members->ParseJSON(boost::json::parse(R"([{"memberId":4,"memberName":"Mio"}])"));
    app::MasterData::Instance().mstIdolMemberList = members;
  }
  ~SupportGoodsSelectTest() override {
    app::GameData::Instance()._userData = nullptr;
    app::GameData::Instance()._userInfo = nullptr;
    app::MasterData::Instance().mstIdolMemberList = nullptr;
  }
  // The current card deck: member 4's card of that support value and another member's card.
  void CardDeck(std::int64_t pctg) {
    // The deck id matches the cardDeckId set in the constructor. Member 5's card is there to show
    // that its 5000 stays out of the total.
    auto decks = std::make_shared<app::userIdolCardDeckList>();
    ASSERT_TRUE(decks->ParseJSON(boost::json::parse(
        R"([{"cardDeckId":1,"memberId":4,"oshiCardSerialNo":7,"userIdolCardList":[)"
        R"({"cardSerialNo":7,"memberId":4,"suicidePctg":)" +
        std::to_string(pctg) + R"(},{"cardSerialNo":8,"memberId":5,"suicidePctg":5000}]}])")));
    app::GameData::Instance()._userInfo->userIdolCardDeckList = decks;
  }
  // The frame step lets the engine run the new popup before it is read. The lookup can find
  // nothing, so callers check the pointer first.
  SupportGoodsSelect* Open() {
    host->ShowSupportGoods();
    engine.Step(kFrame);
    return canvas_object->GetComponentInChildren<SupportGoodsSelect>();
  }
};

TEST_F(SupportGoodsSelectTest, TheTotalIsShownInPercentAndColouredByTheShownValue) {
  struct Case {
    std::int64_t cardPctg;
    std::string shown;
    bool gold;
    bool crown;
  };
  // No goods and no intimacy ladder: the whole total is the card part; it shows in percent.
  const Case cases[] = {
      {99990, "999.9", false, false},
      {100000, "1000.0", true, false},
      {152500, "1525.0", true, true},
      {1230, "12.3", false, false},
  };
  // Card values are hundredths of a percent and TotalPctg is in tenths: 152500 becomes 15250 and
  // is shown as 1525.0. Gold is already on at exactly 1000.0, while the crown is still off there.
  for (const Case& c : cases) {
    CardDeck(c.cardPctg);
    SupportGoodsSelect* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->cardDeckPctg, c.cardPctg);  // the other member's card does not count
    EXPECT_EQ(popup->TotalPctg(), c.cardPctg / 10);
    EXPECT_EQ(popup->txtTotalPctg.Get()->GetText(), c.shown);
    EXPECT_EQ(popup->txtMemberName.Get()->GetText(), "Mio");
    const engine::Color colour = popup->txtTotalPctg.Get()->GetColor();
    EXPECT_EQ(colour.r == popup->colGold.r && colour.g == popup->colGold.g, c.gold) << c.shown;
    EXPECT_EQ(popup->goCrown.Get()->ActiveSelf(), c.crown) << c.shown;
    EXPECT_TRUE(popup->nothing.Get()->ActiveSelf());  // no goods held
    // Closing and stepping a frame removes this popup, so the next Open does not find the old one.
    host->CloseAll();
    engine.Step(kFrame);
  }
}

TEST_F(SupportGoodsSelectTest, WithoutACardDeckOrIntimacyTheTotalIsZeroAtLevelOne) {
  // Deck ids start at 1, so 0 means no current deck; opening the popup writes the corrected id
  // back to the user data.
  app::GameData::Instance()._userData->supportGoodsDeckId = 0;
  SupportGoodsSelect* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtTotalPctg.Get()->GetText(), "0.0");
  // A current deck id of none becomes the first deck.
  EXPECT_EQ(app::GameData::Instance()._userData->supportGoodsDeckId, 1);
  EXPECT_EQ(popup->txtDeckNow.Get()->GetText(), "1");
  EXPECT_EQ(popup->txtDeckMax.Get()->GetText(), "3");
}

}  // namespace
}  // namespace dobon::items

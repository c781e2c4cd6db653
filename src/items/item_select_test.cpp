/*
 * Checks the item choice before a match by opening the popups from their templates, tapping
 * buttons by name and comparing the screen with what the finish callback receives. The fixture
 * fills the shared MasterData and GameData with a few tickets; a test then sets hearts, decks or
 * the multiplayer flag before it calls Open, since the popup reads that data. Open collects the
 * callback's calls in `finishes`, which the tests compare as whole tuples.
 */
#include "items/item_select.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "content/member_voice_set.h"
#include "items/item_templates.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

using ::testing::ElementsAre;

template <class List>
std::shared_ptr<List> Parse(const char* text) {
  auto list = std::make_shared<List>();
  // EXPECT_TRUE and not ASSERT_TRUE, since GoogleTest's fatal assertions need a function returning
  // void; a failed parse fails the test and the list is still returned.
  EXPECT_TRUE(list->ParseJSON(app::json::parse(text)));
  return list;
}

// What the finish callback was handed: play, coin ticket, card ticket, hearts, golden bet.
using Finish = std::tuple<bool, std::int32_t, std::int32_t, std::int32_t, bool>;

class ItemSelectTest : public ui::PopupTest {
 protected:
  // GoogleTest builds a new fixture for each test, so this data is set up anew: coin tickets 1 and
  // 2 exist, but the player owns only ticket 1, twice, and one card ticket.
  ItemSelectTest() {
    RegisterItemTemplates();
    app::MasterData& master = app::MasterData::Instance();
    master.mstCoinUpTicketList = Parse<app::mstCoinUpTicketList>(
        R"([{"coinUpTicketId":1,"coinUpTicketName":"c1"},{"coinUpTicketId":2,"coinUpTicketName":"c2"}])");
    master.mstCardExpUpTicketList = Parse<app::mstCardExpUpTicketList>(
        R"([{"cardExpUpTicketId":1,"cardExpUpTicketName":"e1"}])");
    app::GameData& data = app::GameData::Instance();
    data._userData = std::make_shared<app::userData>();
    data._userInfo = std::make_shared<app::userInfo>();
    data._userInfo->userCoinUpTicketList =
        Parse<app::userCoinUpTicketList>(R"([{"coinUpTicketId":1,"ticketCnt":2}])");
    data._userInfo->userCardExpUpTicketList =
        Parse<app::userCardExpUpTicketList>(R"([{"cardExpUpTicketId":1,"ticketCnt":1}])");
    data.isMultiPlay = false;
    // No expected total is negative, so a total that was never stored is told apart from a stored
    // 0.
    data.totalPctg = -1;
    user = data._userData.get();

    // Only clips 14 and 15 exist, each named after its id, which lets LastVoice tell by name which
    // one was played.
    auto voices = std::make_shared<content::MemberVoiceSet>(1);
    for (int id : {14, 15}) {
      voices->SetClip(id, engine::AudioClip::Silent("voice" + std::to_string(id), 0.5));
    }
    audio->memberVoiceSet = voices;
  }
  // The singletons outlive the fixture, so the tables are dropped here; the intimacy table is
  // filled by one test only and would otherwise reach the tests after it.
  ~ItemSelectTest() override {
    app::MasterData& master = app::MasterData::Instance();
    master.mstCoinUpTicketList.reset();
    master.mstCardExpUpTicketList.reset();
    master.mstIdolIntimacyLvList.reset();
    app::GameData::Instance()._userInfo.reset();
  }

  // Works for both popups because each has a kTemplate and a Show taking this callback. The
  // callback appends and does not overwrite, so an early or repeated call shows up when `finishes`
  // is compared.
  template <class T>
  T* Open(std::int32_t heartBetCnt) {
    auto* popup = host->AddChild<T>(nullptr, T::kTemplate);
    EXPECT_NE(popup, nullptr);
    if (popup == nullptr) return nullptr;
    popup->Show(heartBetCnt,
                [this](bool play, std::int32_t coin, std::int32_t exp, std::int32_t hearts,
                       bool gbt) { finishes.emplace_back(play, coin, exp, hearts, gbt); });
    engine.Step(kFrame);
    return popup;
  }
  // Taps a ticket's tile on the popup.
  void TapTile(const engine::Component& popup, const ItemSelectItem& tile) {
    TapIn(popup, tile.Owner().Name());
  }
  std::string LastVoice() const {
    const auto& clip = audio->memberVoiceSet->lastClip;
    return clip ? clip->Name() : "";
  }
  std::string Text(const engine::WeakRef<engine::Text>& text) const {
    return text ? text.Get()->GetText() : "<none>";
  }
  static bool Lit(const ItemSelect::BetHeart& layout, std::size_t i) {
    return i < layout.goHeart.size() && layout.goHeart[i].Get()->ActiveSelf();
  }

  app::userData* user = nullptr;
  std::vector<Finish> finishes;
};

TEST_F(ItemSelectTest, EveryMasterTicketHasATileAndOnlyOwnedOnesCanBeChosen) {
  ItemSelect* popup = Open<ItemSelect>(3);
  // Two coin tiles although the player owns one kind: the tiles follow the master list, and the
  // owned count decides between the active and the inactive part.
  ASSERT_EQ(popup->coinUpTicketItems.size(), 2u);
  ASSERT_EQ(popup->cardExpUpTicketItems.size(), 1u);
  ItemSelectItem& owned = *popup->coinUpTicketItems[0].Get();
  ItemSelectItem& notOwned = *popup->coinUpTicketItems[1].Get();
  EXPECT_TRUE(owned.active.obj.Get()->ActiveSelf());
  EXPECT_EQ(owned.active.txtNum.Get()->GetText(), "2");
  EXPECT_TRUE(notOwned.inActive.obj.Get()->ActiveSelf());
  EXPECT_EQ(notOwned.inActive.txtNum.Get()->GetText(), "0");

  TapTile(*popup, notOwned);
  EXPECT_EQ(popup->coinUpTicketId, 0) << "a ticket the player lacks is not chosen";
  TapTile(*popup, owned);
  TapTile(*popup, *popup->cardExpUpTicketItems[0].Get());
  EXPECT_EQ(popup->coinUpTicketId, 1);
  EXPECT_EQ(popup->expUpTicketId, 1);
  EXPECT_TRUE(owned.object_selected.Get()->ActiveSelf());
  TapTile(*popup, owned);  // the chosen one again clears it
  EXPECT_EQ(popup->coinUpTicketId, 0);
  EXPECT_FALSE(owned.object_selected.Get()->ActiveSelf());

  TapIn(*popup, "btnPlay");
  // The coin ticket was cleared again, so 0 goes out beside card ticket 1; the single heart is the
  // bet the popup opens with, as nothing raised it.
  EXPECT_THAT(finishes, ElementsAre(Finish{true, 0, 1, 1, false}));
  EXPECT_TRUE(popup->IsAlive()) << "play leaves the choice open underneath";
}

TEST_F(ItemSelectTest, TheHeartBetBreaksAnItemWhenHeartsRunOutAndStopsAtTheMaximum) {
  struct Case {
    std::string name;
    std::int32_t hearts, items, maximum;
    // Entry 0 is the state right after opening, when the first heart is already taken; each later
    // entry follows one tap on the bet button.
    std::vector<std::pair<std::string, std::string>> countsAfterEachRaise;  // hearts, items
    std::int32_t bet;
    bool confirms;
  };
  // In the first case 1 heart and 1 item open as 0 and 1; the raise breaks the item into 5 hearts
  // and takes one, leaving 4 and 0, and the next leaves 3. In the other two the last tap changes
  // nothing, first for want of hearts, then because the maximum is 2.
  const std::vector<Case> cases = {
      {"an item broken into hearts", 1, 1, 3, {{"0", "1"}, {"4", "0"}, {"3", "0"}}, 3, true},
      {"no heart left for a third", 2, 0, 3, {{"1", "0"}, {"0", "0"}, {"0", "0"}}, 2, false},
      {"the maximum given", 5, 0, 2, {{"4", "0"}, {"3", "0"}, {"3", "0"}}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user->heart = c.hearts;
    user->heartItemCnt = c.items;
    finishes.clear();
    ItemSelect* popup = Open<ItemSelect>(c.maximum);
    const ItemSelect::BetHeart& layout = popup->betHearts[c.maximum == 3 ? 1 : 0];
    EXPECT_TRUE(layout.goParent.Get()->ActiveSelf());
    EXPECT_FALSE(popup->betHearts[c.maximum == 3 ? 0 : 1].goParent.Get()->ActiveSelf());
    EXPECT_TRUE(Lit(layout, 0));
    for (std::size_t raise = 0; raise < c.countsAfterEachRaise.size(); ++raise) {
      if (raise > 0) TapIn(*popup, "btnHeartBet");
      EXPECT_EQ(Text(popup->txtHeartCnt), c.countsAfterEachRaise[raise].first) << raise;
      EXPECT_EQ(Text(popup->txtHeartItemCnt), c.countsAfterEachRaise[raise].second) << raise;
      if (raise == 1 && c.bet >= 2) {
        EXPECT_EQ(LastVoice(), "voice14");
      }
    }
    EXPECT_EQ(popup->useHeartCnt, c.bet);
    if (c.bet == 3) {
      EXPECT_EQ(LastVoice(), "voice15");
    }
    // The tiles mark the raised bet: marker 0 at two hearts, 1 at three.
    const auto& marks = popup->coinUpTicketItems[0].Get()->bonus;
    EXPECT_TRUE(marks[static_cast<std::size_t>(c.bet - 2)].Get()->ActiveSelf());

    TapIn(*popup, "btnPlay");
    // Play keeps the choice open, so without a confirmation the top of the stack is the ItemSelect
    // itself and the cast gives null.
    auto* confirm = dynamic_cast<ItemSelectConfirm*>(host->Stack().back());
    if (c.confirms) {
      ASSERT_NE(confirm, nullptr);
      EXPECT_EQ(Text(confirm->txtBefore), "1");
      EXPECT_EQ(Text(confirm->txtAfter), "0");
      EXPECT_TRUE(finishes.empty()) << "nothing is handed back before the player confirms";
      TapIn(*confirm, "btnUse");
    } else {
      EXPECT_EQ(confirm, nullptr);
    }
    EXPECT_THAT(finishes, ElementsAre(Finish{true, 0, 0, c.bet, false}));
    host->CloseAll();
    engine.Step(kFrame);
  }
}

TEST_F(ItemSelectTest, DecliningTheHeartItemOrCancellingHandsBackNothingToPlay) {
  // With no hearts the opening bet already needs an item, so play asks for confirmation without a
  // single raise.
  user->heart = 0;
  user->heartItemCnt = 2;
  ItemSelect* popup = Open<ItemSelect>(3);
  TapTile(*popup, *popup->coinUpTicketItems[0].Get());
  TapIn(*popup, "btnPlay");
  auto* confirm = dynamic_cast<ItemSelectConfirm*>(host->Stack().back());
  ASSERT_NE(confirm, nullptr);
  TapIn(*confirm, "btnCancel");
  EXPECT_TRUE(finishes.empty());
  EXPECT_EQ(host->Stack().back(), popup) << "the choice is as it was";
  EXPECT_EQ(popup->coinUpTicketId, 1);

  TapIn(*popup, "btnCancel");
  // Cancel reports zeros even though coin ticket 1 is still chosen, so the caller gets no ticket
  // or heart to act on.
  EXPECT_THAT(finishes, ElementsAre(Finish{false, 0, 0, 0, false}));
  EXPECT_TRUE(host->Stack().empty());
}

TEST_F(ItemSelectTest, PlayStoresTheSupportTotalOfTheCurrentDeckRoundedOnce) {
  app::MasterData::Instance().mstIdolIntimacyLvList =
      Parse<app::mstIdolIntimacyLvList>(R"([{"level":2,"upSuicidePctg":10500}])");
  user->oshiCard = std::make_shared<app::userIdolCard>();
  user->oshiCard->memberId = 4;
  user->intimacy = std::make_shared<app::Intimacy>();
  user->intimacy->level = 2;
  user->heart = 1;
  // Only cards of member 4, the one in oshiCard, count: 2500 + 1800 = 4300, while member 5's 900
  // is left out. The level 2 row supplies the factor 10500.
  app::GameData::Instance()._userInfo->userIdolCardDeckList = Parse<app::userIdolCardDeckList>(
      R"([{"cardDeckId":1,"userIdolCardList":[]},
          {"cardDeckId":2,"userIdolCardList":[{"cardSerialNo":1,"memberId":4,"suicidePctg":2500},
                                              {"cardSerialNo":2,"memberId":4,"suicidePctg":1800},
                                              {"cardSerialNo":3,"memberId":5,"suicidePctg":900}]}])");
  // Deck 2 comes first, so the 0 expected for the empty deck 1 has to overwrite a stored 452. Ids
  // 3, 0 and -5 match no deck and give 0 as well.
  struct Case {
    std::int32_t deckId;
    std::int32_t total;
  };
  // 4300 × 10500 = 45150000: 451 and a remainder of 50000, so 452 tenths of a percent.
  for (const Case& c : {Case{2, 452}, Case{1, 0}, Case{3, 0}, Case{0, 0}, Case{-5, 0}}) {
    SCOPED_TRACE(c.deckId);
    user->cardDeckId = c.deckId;
    ItemSelect* popup = Open<ItemSelect>(3);
    TapIn(*popup, "btnPlay");
    EXPECT_EQ(app::GameData::Instance().totalPctg, c.total);
    host->CloseAll();
    engine.Step(kFrame);
  }

  // Without an intimacy record the member counts at level 1, as in the goods editor.
  app::MasterData::Instance().mstIdolIntimacyLvList =
      Parse<app::mstIdolIntimacyLvList>(R"([{"level":1,"upSuicidePctg":10500}])");
  user->intimacy = nullptr;
  user->cardDeckId = 2;
  ItemSelect* popup = Open<ItemSelect>(3);
  TapIn(*popup, "btnPlay");
  EXPECT_EQ(app::GameData::Instance().totalPctg, 452);
}

TEST_F(ItemSelectTest, TheGoldenBetTakesOneHeartPerBetWithoutLimitAndTurnsGoldAtTheTenth) {
  user->heart = 7;
  user->heartItemCnt = 1;
  app::GameData::Instance().isMultiPlay = true;
  ItemSelectGBT* popup = Open<ItemSelectGBT>(3);
  EXPECT_TRUE(popup->goldenBetTime.goParent.Get()->ActiveSelf());
  EXPECT_EQ(popup->imgGamePlay.Get()->Sprite(), popup->spGbtGamePlay);
  EXPECT_EQ(popup->heart.count, 6);
  EXPECT_EQ(Text(popup->goldenBetTime.txtHeartCount), "1");
  EXPECT_EQ(popup->Bet(), 1);
  // Six hearts, then the item's five: eleven more bets, and the button is spent.
  for (int bet = 2; bet <= 12; ++bet) {
    // Bets 2 to 7 use the six hearts; bet 8 breaks the item, and 5 less 1 leaves 4; bets 9 to 12
    // use those.
    SCOPED_TRACE(bet);
    ASSERT_TRUE(popup->goldenBetTime.btnBet.Get()->Interactable());
    TapIn(*popup, "btnBet");
    EXPECT_EQ(popup->Bet(), bet);
    if (bet == 9) {
      EXPECT_EQ(popup->gbtRed.animFrame.Get()->GetInteger("betCount"), 9);
    }
    EXPECT_EQ(popup->gbtGold.goPanel.Get()->ActiveSelf(), bet >= 10);
    EXPECT_EQ(popup->gbtRed.goPanel.Get()->ActiveSelf(), bet < 10);
  }
  EXPECT_EQ(popup->heart.itemCount, 0);
  EXPECT_FALSE(popup->goldenBetTime.btnBet.Get()->Interactable());
  TapIn(*popup, "btnBet");
  EXPECT_EQ(popup->Bet(), 12) << "a bet the hearts cannot pay is refused";
  popup->OnBet();  // the bet itself refuses it too, whatever calls it
  EXPECT_EQ(popup->Bet(), 12);

  TapIn(*popup, "btnPlay");
  EXPECT_FALSE(popup->gbtGold.goParticle.Get()->ActiveSelf());
  popup->ShowParticle();  // the matching was cancelled
  EXPECT_TRUE(popup->gbtGold.goParticle.Get()->ActiveSelf());
  TapIn(*popup, "btnPlay");
  // Play can be repeated after a cancelled matching and hands over the same bet each time. Unlike
  // ItemSelect, this variant asks for no confirmation although an item was broken for the bet.
  EXPECT_THAT(finishes, ElementsAre(Finish{true, 0, 0, 12, true}, Finish{true, 0, 0, 12, true}));
}

TEST_F(ItemSelectTest, TheGoldenBetStopsAtWhatTheMatchingMessageCarries) {
  // 300 hearts and 10 items of 5 would pay for 350 bets, so running out of hearts cannot be what
  // stops the button.
  user->heart = 300;
  user->heartItemCnt = 10;
  app::GameData::Instance().isMultiPlay = true;
  ItemSelectGBT* popup = Open<ItemSelectGBT>(3);
  // The second condition ends the loop if the button never goes dead, so a lost limit shows as a
  // failed comparison and not as a hang.
  while (popup->goldenBetTime.btnBet.Get()->Interactable() && popup->Bet() < 300) {
    TapIn(*popup, "btnBet");
  }
  EXPECT_EQ(popup->Bet(), ItemSelectGBT::kMaxBet);
  EXPECT_EQ(popup->heart.count, 300 - ItemSelectGBT::kMaxBet);  // no heart taken beyond it
  TapIn(*popup, "btnPlay");
  EXPECT_THAT(finishes, ElementsAre(Finish{true, 0, 0, ItemSelectGBT::kMaxBet, true}));
}

}  // namespace
}  // namespace dobon::items

// The card growth after a match or a draw: the obtained-cards popup with its bars and
// evolutions, the played deck's slots, and the evolution popup.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <string>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "cards/card_deck_result.h"
#include "cards/card_evolution.h"
#include "cards/card_get.h"
#include "engine/button.h"
#include "engine/image.h"
#include "ui/popup_test_fixture.h"

namespace dobon::cards {
namespace {

// Swaps a small card table into the shared master data for each test and registers the templates
// under test. The tests drive the engine by hand, so the waits and timers run on simulated time.
class CardGrowthTest : public ui::PopupTest {
 protected:
  CardGrowthTest() {
    app::GameData& data = app::GameData::Instance();
    data.enableDownloadBundle = false;
    app::MasterData& master = app::MasterData::Instance();
    // The master data is a singleton, so the table found here is kept and put back by the
    // destructor.
    savedCards = master.mstIdolCardList;
    master.mstIdolCardList = std::make_shared<app::mstIdolCardList>();
    // Cards 11 and 12 belong to one member and serve as the forms before and after an evolution.
    // Ids that are not listed here, such as 77, stand for cards missing from the tables.
    master.mstIdolCardList->ParseJSON(boost::json::parse(R"([
      {"cardId":11,"memberId":1,"rarityType":1,"maxLevel":99},
      {"cardId":12,"memberId":1,"rarityType":3,"maxLevel":99},
      {"cardId":21,"memberId":2,"rarityType":1,"maxLevel":99}])"));
    RegisterCardGetScreens();
    RegisterCardDeckResultTemplates();
  }
  ~CardGrowthTest() override {
    app::MasterData::Instance().mstIdolCardList = savedCards;
    app::GameData& data = app::GameData::Instance();
    data.enableDownloadBundle = true;
    // Clears the user data that the deck test sets, so it does not reach the tests after it.
    data._userData = nullptr;
    data._userInfo = nullptr;
  }
  // Parses a JSON array into growth records. A record that fails to parse is reported as a test
  // failure but is still added.
  static std::shared_ptr<app::cardLevelUpInfoList> Records(const char* json) {
    auto list = std::make_shared<app::cardLevelUpInfoList>();
    const boost::json::value parsed = boost::json::parse(json);
    for (const auto& element : parsed.as_array()) {
      auto record = std::make_shared<app::cardLevelUpInfo>();
      EXPECT_TRUE(record->ParseJSON(element));
      list->Add(record);
    }
    return list;
  }
  // Advances in whole frames until the time is covered, so it may run slightly past s.
  void Seconds(double s) {
    for (double t = 0; t < s; t += kFrame) engine.Step(kFrame);
  }
  CardEvolution* Evolution() const { return host->Owner().GetComponentInChildren<CardEvolution>(); }

  std::shared_ptr<app::mstIdolCardList> savedCards;
};

TEST_F(CardGrowthTest, ObtainedCardsRunTheirBarsThenEachEvolutionThenOfferTheClose) {
  // Card 11 starts at 5 of 10 and gains 1 per update, reaching its first target after 5 updates;
  // it then rises to 98 and 99. Card 21 has a single step, so its bar ends at once and its
  // evolution is what matters.
  auto list = Records(R"([
    {"cardId":11,"isNew":true,"cardLevelUpList":[{"level":97,"exp":5,"maxExp":10},
      {"level":97,"exp":10,"maxExp":10},{"level":98,"exp":10,"maxExp":10},
      {"level":99,"exp":0,"maxExp":0}]},
    {"cardId":21,"cardLevelUpList":[{"level":1,"exp":0,"maxExp":10}],
     "evolveCardInfo":{"cardId":12,"level":1,"exp":0,"maxExp":10,"isNew":true}}])");
  auto* popup = host->AddChild<CardGet>(nullptr, "CardGetList");
  ASSERT_NE(popup, nullptr);
  int closed = 0;
  popup->Show(list, [&closed] { ++closed; });
  ASSERT_EQ(popup->cards.size(), 2u);
  CardGetItem* first = popup->cards[0].Get();
  EXPECT_FALSE(popup->btn_close.Get()->Owner().ActiveInHierarchy());
  EXPECT_EQ(first->lv_num.Get()->GetText(), "97 / 99");
  EXPECT_TRUE(first->goNew.Get()->ActiveSelf());

  // The waits of the first row add up to 1.7 seconds: 1.0 at the start, 0.3 after each of two
  // level-ups and 0.1 at the end. Four seconds leave room for the bar updates between them.
  Seconds(4.0);
  // Level 99 shows the maximum mark; a maximum of 0 draws a full bar.
  EXPECT_EQ(first->level, 99);
  EXPECT_TRUE(first->lv_max.Get()->ActiveSelf());
  EXPECT_FALSE(first->lv_num.Get()->Owner().ActiveSelf());
  EXPECT_FLOAT_EQ(first->imgExp.Get()->FillAmount(), 1.0f);
  // The second card evolves: its popup plays, and the close waits for its OK.
  CardEvolution* evolution = Evolution();
  ASSERT_NE(evolution, nullptr);
  // Longer than kChangeSec, so the change is reached even if the evolution popup had only just
  // opened.
  Seconds(3.2);
  EXPECT_TRUE(evolution->changed);
  EXPECT_FALSE(popup->btn_close.Get()->Owner().ActiveInHierarchy());
  evolution->OnOK();
  // The second OK must be ignored.
  evolution->OnOK();
  // Covers the 0.2 second pause after an evolution and the updates that lead to the close button.
  Seconds(0.5);
  EXPECT_EQ(Evolution(), nullptr);
  EXPECT_EQ(popup->cards[1].Get()->idolCard->cardId, 12);
  EXPECT_TRUE(popup->btn_close.Get()->Owner().ActiveInHierarchy());
  popup->OnClose();
  EXPECT_EQ(closed, 1);
}

TEST_F(CardGrowthTest, AnEvolutionOfCardsMissingFromTheTablesStillPlaysAndEnds) {
  auto* popup =
      engine::TemplateRegistry::Instantiate<CardEvolution>("CardEvolution", &host->Owner());
  ASSERT_NE(popup, nullptr);
  int done = 0;
  // Neither id is in the table, so Show marks both sides as ready itself instead of waiting for
  // pictures.
  popup->Show(999001, 999002, [&done] { ++done; });
  Seconds(0.1);
  EXPECT_EQ(popup->phase, CardEvolution::PHASE::PLAY) << "nothing to wait for";
  // The member's line is a voice: it plays at the voice volume, not the effects'.
  audio->SetSEVolume(0.9f);
  audio->SetVoiceVolume(0.3f);
  // Set by hand, because Show loads no voice when the card before the change is missing. The clip
  // lasts 2 seconds, so it is still playing shortly after the change at 3 seconds.
  popup->voice = engine::AudioClip::Silent("voice_012", 2.0);
  Seconds(3.1);
  EXPECT_TRUE(popup->changed);
  ASSERT_TRUE(audio->IsPlaying(popup->voice));
  for (const auto& weak : audio->seSources()) {
    const engine::AudioSource* source = weak.Get();
    if (source && source->Clip() == popup->voice) {
      // PlayVoice is called with a volume of 1.0, so what remains is the voice setting, 0.3, and
      // not the effects' 0.9.
      EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
    }
  }
  popup->OnOK();
  EXPECT_EQ(done, 1);
}

TEST_F(CardGrowthTest, ThePlayedDeckShowsTheCardsThatGrewAndWaitsOnlyForThoseThatRun) {
  app::GameData& data = app::GameData::Instance();
  data._userData = std::make_shared<app::userData>();
  // Selects the deck by its id; the deck parsed below has the same cardDeckId.
  data._userData->cardDeckId = 1;
  data._userInfo = std::make_shared<app::userInfo>();
  data._userInfo->userIdolCardDeckList = std::make_shared<app::userIdolCardDeckList>();
  // Slot 1 already holds the evolved card 12; card 21 has no record; card 77 is in no table.
  data._userInfo->userIdolCardDeckList->ParseJSON(boost::json::parse(R"([
    {"cardDeckId":1,"oshiCardSerialNo":101,"userIdolCardList":[
      {"cardSerialNo":101,"cardId":12},{"cardSerialNo":102,"cardId":21},
      {"cardSerialNo":103,"cardId":77},{"cardSerialNo":0},{"cardSerialNo":0}]}])"));
  engine::GameObject* root = MakeUi("Deck", nullptr, {600.0f, 200.0f});
  auto* deck = root->AddComponent<CardDeckResult>();
  // The slots have to be in place before SetData is called.
  for (std::size_t i = 0; i < deck->goDeckItemUINode.size(); ++i)
    deck->goDeckItemUINode[i] = MakeUi("Slot" + std::to_string(i), root, {110.0f, 160.0f});
  auto list = Records(R"([
    {"cardId":11,"cardLevelUpList":[{"level":9,"exp":5,"maxExp":10},{"level":9,"exp":10,"maxExp":10},
      {"level":10,"exp":4,"maxExp":20}],
     "evolveCardInfo":{"cardId":12,"level":1,"exp":0,"maxExp":10,"isNew":true}},
    {"cardId":77,"cardLevelUpList":[{"level":1,"exp":0,"maxExp":10}]}])");
  deck->SetData(list);
  // One slot is left: card 21 did not grow, card 77 has a record but no table entry, and the other
  // two places are empty.
  ASSERT_EQ(deck->deckCards.size(), 1u);
  CardDeckItemResult* slot = deck->deckCards[0].Get();
  EXPECT_EQ(slot->mstCard->cardId, 11) << "shown as the card it grew from";
  // The deck's oshiCardSerialNo, 101, is the serial number of this slot's card.
  EXPECT_TRUE(slot->goOshiFrame.Get()->ActiveSelf());
  int finished = 0;
  // The callback is expected once, and the slot then stands at level 10, the last step of its
  // record.
  deck->ExpUp([&finished] { ++finished; });
  Seconds(3.0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(slot->level, 10);
  // The evolution is a separate call after the bars; until then the slot shows card 11, although
  // the deck already holds 12.
  deck->Evolution(*list->At(0));
  EXPECT_EQ(slot->mstCard->cardId, 12);
  EXPECT_EQ(slot->userCard->cardId, 12);

  // A deck with no card that can grow reports its end at once.
  auto none = root->AddComponent<CardDeckResult>();
  none->SetData(Records(R"([{"cardId":77,"cardLevelUpList":[{"level":1,"exp":0,"maxExp":1}]}])"));
  int at_once = 0;
  none->ExpUp([&at_once] { ++at_once; });
  // No engine step has run since ExpUp, so the callback must have come from inside that call.
  EXPECT_EQ(at_once, 1);
}

}  // namespace
}  // namespace dobon::cards

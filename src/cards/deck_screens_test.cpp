// The proposal, the deck editor and the card list on the scripted game server.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/utility.h"
#include "cards/auto_card_deck.h"
#include "cards/card_deck_rules.h"
#include "cards/card_deck_ui.h"
#include "cards/card_detail_popup.h"
#include "cards/card_list.h"
#include "cards/collection.h"
#include "cards/collection_templates.h"
#include "cards/deck_editor_templates.h"
#include "content/image_loder.h"
#include "engine/linear_layout_group.h"
#include "engine/rect_transform.h"
#include "net/api/client.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/popup_test_fixture.h"

namespace dobon::cards {
namespace {

using engine::GameObject;
using testing::FakeWebBackend;

// Each member has two cards of one season: 11 and 12 for member 1, 21 and 27 for member 2. Sorting
// by season therefore ties within a member, and card 27 is owned in none of the tests.
constexpr const char* kCards = R"([
  {"cardId":11,"memberId":1,"rarityType":1,"seasonId":1,"maxLevel":10,"baseSuicidePctg":100},
  {"cardId":12,"memberId":1,"rarityType":3,"seasonId":1,"maxLevel":10,"baseSuicidePctg":200},
  {"cardId":21,"memberId":2,"rarityType":1,"seasonId":2,"maxLevel":10,"baseSuicidePctg":300},
  {"cardId":27,"memberId":2,"rarityType":7,"seasonId":2,"maxLevel":10,"baseSuicidePctg":400}])";

// Each test gets a logged-in user, small master tables and an editable copy of three decks, with
// web requests going to a fake backend. Game data and master data are process-wide singletons, so
// what the constructor replaces there must not leak into other tests.
class DeckScreensTest : public ui::PopupTest {
 protected:
  DeckScreensTest() {
    app::GameData& data = app::GameData::Instance();
    data.enableDownloadBundle = false;
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.encryptUserId = "pub-7";
    data.token = "token-abcdef";
    data._userData = std::make_shared<app::userData>();
    data._userData->oshiIdolCardHome = std::make_shared<app::userIdolCard>();
    // The fake backend goes in before the API client is created, so that no request of the client
    // can meet another backend.
    engine::WebBackend::Install(backend);
    engine.CreateObject("Client")->AddComponent<api::Client>();
    app::MasterData& master = app::MasterData::Instance();
    // The order has to match the fields of Saved, cards first and members second. The old lists
    // are kept before the next lines replace them.
    saved = {master.mstIdolCardList, master.mstIdolMemberList};
    master.mstIdolCardList = std::make_shared<app::mstIdolCardList>();
    master.mstIdolCardList->ParseJSON(boost::json::parse(kCards));
    master.mstIdolMemberList = std::make_shared<app::mstIdolMemberList>();
    master.mstIdolMemberList->ParseJSON(boost::json::parse(
        R"([{"memberId":1,"memberName":"one","teamType":1},
            {"memberId":2,"memberName":"two","teamType":1}])"));
    RegisterCardScreens();
    RegisterCollectionTemplates();
    // Three decks: deck 1 holds card 11 (serial 101) as its favourite, the others are empty.
    data.changedCardDeck = BackUpCardDeck(&StoredDecks(), 1);
  }
  // Puts the saved master lists back and drops the deck copy and the fake backend, since the
  // singletons outlive the fixture.
  ~DeckScreensTest() override {
    app::MasterData& master = app::MasterData::Instance();
    master.mstIdolCardList = saved.cards;
    master.mstIdolMemberList = saved.members;
    app::GameData& data = app::GameData::Instance();
    data.changedCardDeck = nullptr;
    data.enableDownloadBundle = true;
    engine::WebBackend::Install(nullptr);
  }

  // Parsed once and shared by all tests of the process, so it must stay unchanged: tests compare
  // the copy with it to see whether a deck was edited. A serial of 0 marks an empty place, and
  // each deck has five places.
  static const app::userIdolCardDeckList& StoredDecks() {
    static app::userIdolCardDeckList decks = [] {
      app::userIdolCardDeckList list;
      list.ParseJSON(boost::json::parse(R"([
        {"cardDeckId":1,"oshiCardSerialNo":101,"memberId":1,"userIdolCardList":[
          {"cardSerialNo":101,"cardId":11,"memberId":1},{"cardSerialNo":0},{"cardSerialNo":0},
          {"cardSerialNo":0},{"cardSerialNo":0}]},
        {"cardDeckId":2,"userIdolCardList":[{"cardSerialNo":0},{"cardSerialNo":0},
          {"cardSerialNo":0},{"cardSerialNo":0},{"cardSerialNo":0}]},
        {"cardDeckId":3,"userIdolCardList":[{"cardSerialNo":0},{"cardSerialNo":0},
          {"cardSerialNo":0},{"cardSerialNo":0},{"cardSerialNo":0}]}])"));
      return list;
    }();
    return decks;
  }
  // Needs a copy to be in place, as the pointer is dereferenced unchecked; the constructor
  // provides one.
  static LocalChangedCardDeck& Copy() { return *app::GameData::Instance().changedCardDeck; }
  // The wrapper is made anew for each call around the same backend, so an answer given here serves
  // requests sent later.
  void Answer(std::string_view page, std::string_view json) {
    testing::ScriptedGameServer(backend).Answer(page, json);
  }
  // Requests, popups and layout move on only when the engine steps, so a test has to run frames
  // before it looks at their results.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Null means either that no popup is open or that the topmost one is of another type, which lets
  // a test check that a popup has gone.
  template <class T>
  T* Top() const {
    auto stack = host->Stack();
    return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
  }
  // The answer is scripted before ShowAutoDeck asks for it, and six frames let it arrive and the
  // popup fill. The callback writes through changes, so that vector has to live until the popup
  // has reported.
  AutoCardDeck* OpenProposal(std::string_view answer, std::vector<bool>* changes) {
    Answer("getAutoSelectDeckList", answer);
    auto* popup = host->AddChild<AutoCardDeck>(nullptr, kAutoCardDeckTemplate);
    popup->ShowAutoDeck([changes](bool changed) { changes->push_back(changed); });
    Frames(6);
    return popup;
  }

  struct Saved {
    std::shared_ptr<app::mstIdolCardList> cards;
    std::shared_ptr<app::mstIdolMemberList> members;
  } saved;
  std::shared_ptr<FakeWebBackend> backend = std::make_shared<FakeWebBackend>();
};

// This is a fragment, not a whole JSON document: tests append it after the proposals and add the
// closing brace. Proposals name cards by serial, and this list ties serials to cards: 101 to card
// 11, 102 to card 12, 201 to card 21.
constexpr const char* kOwned = R"("userIdolCardList":[
    {"cardSerialNo":101,"cardId":11,"memberId":1,"level":1,"suicidePctg":100},
    {"cardSerialNo":102,"cardId":12,"memberId":1,"level":1,"suicidePctg":200},
    {"cardSerialNo":201,"cardId":21,"memberId":2,"level":1,"suicidePctg":300}])";

// Both proposals are for deck 2 while deck 1 is selected, so the test can tell the deck a proposal
// names from the one being shown.
TEST_F(DeckScreensTest, ProposalsAreChosenByTheirButtonsAndOkReplacesTheDeckTheyName) {
  std::vector<bool> changes;
  auto* popup =
      OpenProposal(std::string(R"({"resultCode":0,"intimacyLevel":1,"userIdolCardDeckList":[
        {"autoSelectDeckName":"A","cardDeckId":2,"cardSerialNo":101,"cardSerialNoN":101},
        {"autoSelectDeckName":"B","cardDeckId":2,"cardSerialNo":201,"cardSerialNoN":201,
         "cardSerialNoSR":102,"cardSerialNoUR":0}],)") +
                       kOwned + "}",
                   &changes);
  // The request carries the favourite of the selected deck, which is serial 101 in deck 1.
  EXPECT_EQ(testing::ScriptedGameServer(backend)
                .LastRequest("getAutoSelectDeckList")
                .at("setCardSerialNo"),
            101);
  // The first proposal is chosen without a tap. Its favourite, serial 101, belongs to member 1,
  // hence the name "one".
  ASSERT_EQ(popup->deckConfItems.size(), 2u);
  EXPECT_TRUE(popup->deckConfItems[0].Get()->selectActive.Get()->ActiveSelf());
  EXPECT_EQ(popup->txtOshiMemberName.Get()->GetText(), "one");
  popup->OnSelectConf(0);  // the one shown: nothing
  popup->OnSelectConf(5);  // no such proposal: nothing
  EXPECT_EQ(popup->confType, 0);
  // Goes through the choice button's own component, which has to pass its index on to the popup.
  popup->deckConfItems[1].Get()->OnSelectConf();
  EXPECT_EQ(popup->confType, 1);
  EXPECT_EQ(popup->txtOshiMemberName.Get()->GetText(), "two");
  EXPECT_FALSE(popup->deckConfItems[0].Get()->selectActive.Get()->ActiveSelf());
  popup->OnOk();
  Frames(1);
  EXPECT_EQ(changes, std::vector<bool>{true});
  // DeckAt counts from zero, so index 1 is the deck with id 2.
  const auto deck = DeckAt(&Copy(), 1);
  EXPECT_EQ(deck->oshiCardSerialNo, 201);
  EXPECT_EQ(deck->memberId, 2);
  std::vector<std::int64_t> serials;
  for (const auto& card : *deck->userIdolCardList) serials.push_back(card->cardSerialNo);
  // The N card 201 lands in the first place and the SR card 102 in the third. The UR place is 0 by
  // the answer, and the other two are 0 because proposal B gives no serial for them.
  EXPECT_EQ(serials, (std::vector<std::int64_t>{201, 0, 102, 0, 0}));
  EXPECT_EQ(DeckAt(&Copy(), 0)->oshiCardSerialNo, 101);  // deck 1 untouched
}

// The popup must still open and close normally when the list is empty, and it must report false so
// that its opener knows nothing was edited.
TEST_F(DeckScreensTest, AnAnswerWithoutProposalsShowsItsNoticeAndOkChangesNothing) {
  std::vector<bool> changes;
  auto* popup = OpenProposal(
      std::string(R"({"resultCode":0,"intimacyLevel":1,"userIdolCardDeckList":[],)") + kOwned + "}",
      &changes);
  EXPECT_TRUE(popup->deckConfItems.empty());
  EXPECT_TRUE(popup->txtNothing.Get()->Owner().ActiveSelf());
  EXPECT_TRUE(popup->ShownCards().empty());
  popup->OnOk();
  Frames(1);
  EXPECT_EQ(changes, std::vector<bool>{false});
  // A size of zero converts to false, so this asserts that no deck differs from the stored ones.
  EXPECT_FALSE(ChangedDecks(&StoredDecks(), Copy().decks.get())->size());
}

// The copy holds decks 1 to 3, so 0 and 4 lie just outside either end and -1 is further below. The
// proposed card is owned, which leaves the deck id as the only reason to refuse.
TEST_F(DeckScreensTest, AProposalForADeckOutsideTheCopyChangesNothing) {
  for (int deckId : {0, 4, -1}) {
    std::vector<bool> changes;
    auto* popup = OpenProposal(
        std::string(R"({"resultCode":0,"intimacyLevel":1,"userIdolCardDeckList":[
          {"autoSelectDeckName":"A","cardDeckId":)") +
            std::to_string(deckId) + R"(,"cardSerialNo":201,"cardSerialNoN":201}],)" + kOwned + "}",
        &changes);
    // The popup reports within the next frame, before the vector of this pass goes out of scope.
    popup->OnOk();
    Frames(1);
    EXPECT_EQ(changes, std::vector<bool>{false}) << deckId;
    EXPECT_FALSE(ChangedDecks(&StoredDecks(), Copy().decks.get())->size()) << deckId;
  }
}

// Covers the wrap at both ends and then a copy without decks, where an index taken modulo the
// number of decks would divide by zero.
TEST_F(DeckScreensTest, TheEditorStepsRoundTheDecksAndNowhereWithoutDecks) {
  CardDeckUI* editor = BuildCardDeckUI(*canvas_object);
  std::vector<int> steps;
  editor->Init();
  editor->SetData(
      {}, [&](std::int32_t id) { steps.push_back(id); }, nullptr);
  Frames(1);
  // Only filled places get a slot item: deck 1 holds one card, so there is one item, not five.
  EXPECT_EQ(editor->deckCards.size(), 1u);
  editor->OnLeft();
  // Going left from deck 1 wraps to deck 3, which is empty and so leaves no slot items.
  EXPECT_EQ(editor->txtDeckNow.Get()->GetText(), "3");
  EXPECT_TRUE(editor->deckCards.empty());
  editor->OnRight();
  editor->OnRight();
  // One step left gives 3, then two steps right give 1, by wrapping, and 2. The callback receives
  // the id of the deck arrived at.
  EXPECT_EQ(steps, (std::vector<int>{3, 1, 2}));

  app::GameData::Instance().changedCardDeck = BackUpCardDeck(nullptr, 1);
  editor->SetData(
      {}, [&](std::int32_t id) { steps.push_back(id); }, nullptr);
  editor->OnLeft();
  editor->OnRight();
  // Still the three earlier steps: with no decks the arrows do not call back.
  EXPECT_EQ(steps.size(), 3u);
}

// Deck 1 gets a second card here so that there is another favourite to choose. The list is
// replaced by a new one, not edited in place.
TEST_F(DeckScreensTest, ChoosingAnotherFavouriteWritesItBackToTheCopy) {
  Copy().decks->At(0)->userIdolCardList = std::make_shared<app::userIdolCardList>();
  Copy().decks->At(0)->userIdolCardList->ParseJSON(boost::json::parse(R"([
      {"cardSerialNo":101,"cardId":11,"memberId":1,"suicidePctg":100},{"cardSerialNo":0},
      {"cardSerialNo":102,"cardId":12,"memberId":1,"suicidePctg":200},
      {"cardSerialNo":0},{"cardSerialNo":0}])"));
  CardDeckUI* editor = BuildCardDeckUI(*canvas_object);
  editor->Init();
  editor->SetData({{1, 1}}, nullptr, nullptr);
  Frames(1);
  ASSERT_EQ(editor->deckCards.size(), 2u);
  // Items are counted over filled places only, so index 1 is serial 102, although that card lies
  // in the third place of the deck.
  editor->OnSelectOshi(editor->deckCards[1].Get()->userCard);
  // The choice has to reach the deck copy as well as the frames, because the copy is what is
  // compared with the stored decks.
  EXPECT_EQ(SelectedDeck(&Copy())->oshiCardSerialNo, 102);
  EXPECT_TRUE(editor->deckCards[1].Get()->goOshiFrame.Get()->ActiveSelf());
  EXPECT_FALSE(editor->deckCards[0].Get()->goOshiFrame.Get()->ActiveSelf());
}

// The server refuses the reset, yet the list must close and call back exactly once, or its opener
// would wait for ever.
TEST_F(DeckScreensTest, AFailedNewMarkResetStillEndsTheListWithItsCallback) {
  Answer("resetNewFlg", R"({"resultCode":1007,"resultType":2})");
  auto* list = host->AddChild<CardList>(nullptr, kCardListTemplate);
  auto cards = std::make_shared<app::userIdolCardList>();
  // The second card has serial 0, so it is not owned and the list leaves it out at first.
  cards->ParseJSON(boost::json::parse(
      R"([{"cardSerialNo":101,"cardId":11,"memberId":1,"isNew":true},{"cardSerialNo":0,"cardId":12}])"));
  int finished = 0;
  list->Show(app::MasterData::Instance().mstIdolMemberList->FindById(1), 1, 2, cards, nullptr,
             [&] { ++finished; });
  Frames(1);
  EXPECT_EQ(list->ShownItems().size(), 1u);  // only the owned card
  // Serial 101 is in deck 1 of the copy, so its tile carries the mark.
  EXPECT_TRUE(list->ShownItems()[0]->imgSet.Get()->ActiveSelf());
  list->OnClose();
  // Leaves time for the refused request to come back and for the list to close after it.
  Frames(8);
  EXPECT_EQ(testing::ScriptedGameServer(backend).Count("resetNewFlg"), 1u);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Top<CardList>(), nullptr);
}

// Types outside the known range count with the nearest class at that end instead of being dropped,
// and a negative count shows as 0.
TEST_F(DeckScreensTest, MemberTileCountsByRarityClassWithNoneBelowZero) {
  auto* tile = app::Utility::Instantiate<CollectionItem>(kCollectionItemTemplate, canvas_object);
  auto entry = std::make_shared<app::userCollection>();
  entry->ParseJSON(boost::json::parse(R"({"memberId":7,"mstCardCnt":9,"isNew":true,
      "userCardCntList":[{"rarityType":1,"userCardCnt":2},{"rarityType":2,"userCardCnt":1},
        {"rarityType":9,"userCardCnt":4},{"rarityType":0,"userCardCnt":1},
        {"rarityType":14,"userCardCnt":1},{"rarityType":5,"userCardCnt":-3}]})"));
  tile->SetData(entry, nullptr);
  std::vector<std::string> shown;
  for (const auto& text : tile->txtStocks) shown.push_back(text.Get()->GetText());
  // N: 2 + 1 + the type below the table; SEC: 4 + the type above it; SR below zero.
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "0", "0", "0", "5"}));
  // Member id 7 is padded to two digits in the picture's name.
  EXPECT_EQ(tile->memberPicture, "photo_main_text_07_s");
  EXPECT_TRUE(tile->goNew.Get()->ActiveSelf());
}

// The two cards order differently by season and by level, so the order alone shows which key was
// applied.
TEST_F(DeckScreensTest, TheSortPopupSortsByANewKeyAndLeavesTheListForTheKeyInForce) {
  auto* list = host->AddChild<CardList>(nullptr, kCardListTemplate);
  auto cards = std::make_shared<app::userIdolCardList>();
  cards->ParseJSON(boost::json::parse(R"([{"cardSerialNo":101,"cardId":11,"level":7},
      {"cardSerialNo":102,"cardId":12,"level":3}])"));
  list->Show(app::MasterData::Instance().mstIdolMemberList->FindById(1), 2, 2, cards, nullptr,
             nullptr);
  Frames(1);
  auto order = [&] {
    std::vector<std::int64_t> serials;
    for (CardItem* tile : list->ShownItems()) serials.push_back(tile->userCard->cardSerialNo);
    return serials;
  };
  // Equal seasons: the higher card id first.
  EXPECT_EQ(order(), (std::vector<std::int64_t>{102, 101}));
  // A copy of the tile pointers. Comparing it later shows that choosing the key in force builds no
  // new tiles, which equal card data could not prove.
  const std::vector<CardItem*> before = list->ShownItems();
  list->OnShowSort();
  ASSERT_NE(Top<CardListSort>(), nullptr);
  EXPECT_TRUE(list->goDark.Get()->ActiveSelf());
  Top<CardListSort>()->Sort(0);  // the key in force
  Frames(1);
  EXPECT_EQ(Top<CardListSort>(), nullptr);
  EXPECT_FALSE(list->goDark.Get()->ActiveSelf());
  EXPECT_EQ(list->ShownItems(), before);  // the same tiles
  list->OnShowSort();
  Top<CardListSort>()->Sort(3);
  Frames(1);
  // Key 3 sorts by level with the highest first: level 7 (serial 101) comes before level 3 (serial
  // 102).
  EXPECT_EQ(list->txtSortCategory.Get()->GetText(), "Lv");
  EXPECT_EQ(order(), (std::vector<std::int64_t>{101, 102}));
  list->OnShowSort();
  // An index without a row closes the popup and keeps the key chosen before it.
  Top<CardListSort>()->Sort(7);  // no such row: as its close button
  Frames(1);
  EXPECT_EQ(Top<CardListSort>(), nullptr);
  EXPECT_EQ(list->txtSortCategory.Get()->GetText(), "Lv");
}


// Covers one owned and one missing card of the same member, since their tiles show different
// parts: a picture for the first, a season back with its text for the second.
TEST_F(DeckScreensTest, TheListShowsTheMemberPanelCardPicturesAndSeasonBacks) {
  engine.CreateObject("Images")->AddComponent<content::ImageLoder>();
  auto* list = host->AddChild<CardList>(nullptr, kCardListTemplate);
  auto cards = std::make_shared<app::userIdolCardList>();
  cards->ParseJSON(boost::json::parse(
      R"([{"cardSerialNo":201,"cardId":21,"memberId":2,"level":2},{"cardSerialNo":0,"cardId":27}])"));
  auto intimacy = std::make_shared<app::Intimacy>();
  intimacy->level = 2;
  intimacy->exp = 10;
  intimacy->maxExp = 40;
  list->Show(app::MasterData::Instance().mstIdolMemberList->FindById(2), 1, 2, cards, intimacy,
             nullptr);
  Frames(1);
  ui::Common_MemberInfo* panel = list->commonMemberInfo.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->txtCharaName.Get()->GetText(), "two");
  // The panel shows what is left to the next level, 40 - 10 = 30, not the points gathered.
  EXPECT_EQ(panel->intimacy.txtExp.Get()->GetText(), "30 Exp");
  EXPECT_TRUE(panel->intimacyReward.voice.Get()->Owner().ActiveSelf());
  EXPECT_TRUE(panel->intimacyReward.reward.Get()->Owner().ActiveSelf());
  list->OnTapMember();  // no voice loaded yet: nothing plays, nothing breaks

  // Switching the filter off adds the card that is not owned, so two tiles are shown.
  list->OnFilter(false);
  ASSERT_EQ(list->ShownItems().size(), 2u);
  // The tiles are told apart by ownership, so the test does not depend on their order.
  const CardItem* owned = list->ShownItems()[0]->IsOwned() ? list->ShownItems()[0]
                                                           : list->ShownItems()[1];
  const CardItem* missing = owned == list->ShownItems()[0] ? list->ShownItems()[1]
                                                           : list->ShownItems()[0];
  // The owned card's picture, tappable; the other card's season back and text.
  ASSERT_NE(owned->common_card.Get(), nullptr);
  EXPECT_EQ(owned->common_card.Get()->mst()->cardId, 21);
  EXPECT_FALSE(owned->imgCardBack.Get()->Owner().ActiveSelf());
  EXPECT_EQ(missing->common_card.Get(), nullptr);
  // The back follows the season of the master card: card 27 is of season 2.
  EXPECT_EQ(missing->cardBack, "season2");
  EXPECT_TRUE(missing->imgCardBack.Get()->Owner().ActiveSelf());
  EXPECT_EQ(missing->txtSeseason.Get()->GetText(), "Season 2");
}


// Group heights are computed by the layout, so the test compares a group of seven members with a
// group of one and then folds the first.
TEST_F(DeckScreensTest, ATeamGroupShowsItsPictureAndIsAsTallAsItsRowsOrOnlyItsTitleWhenFolded) {
  engine.CreateObject("Images")->AddComponent<content::ImageLoder>();
  GameObject* page = MakeUi("Page", nullptr, {640.0f, 1000.0f});
  page->AddComponent<engine::VerticalLayoutGroup>();
  std::vector<std::shared_ptr<app::userCollection>> entries;
  for (int id = 1; id <= 7; ++id) {
    auto entry = std::make_shared<app::userCollection>();
    entry->memberId = id;
    entries.push_back(entry);
  }
  std::vector<engine::WeakRef<CollectionItemBase>> tiles;
  auto* first = app::Utility::Instantiate<CollectionItemGroup>(kCollectionItemGroupTemplate, page);
  first->SetCollectionItem(1, entries, tiles, nullptr);
  auto* second = app::Utility::Instantiate<CollectionItemGroup>(kCollectionItemGroupTemplate, page);
  second->SetCollectionItem(2, {entries[0]}, tiles, nullptr);
  // Sizes and positions are valid only after the layout has run, here and again after folding.
  Frames(2);
  EXPECT_EQ(first->imgTeam.Get()->Sprite(), "team_emblem_1");
  EXPECT_EQ(second->imgTeam.Get()->Sprite(), "team_emblem_2");
  const auto height = [](CollectionItemGroup* g) {
    return engine::RectTransform::Of(g->Owner())->GetRect().height;
  };
  // Title, spacing and two rows of members, the last row under the first.
  EXPECT_FLOAT_EQ(height(first), 40.0f + 10.0f + 300.0f);
  // One member needs one row of 150, while seven need two rows, 300 in all.
  EXPECT_FLOAT_EQ(height(second), 40.0f + 10.0f + 150.0f);
  const float secondTop = engine::RectTransform::Of(second->Owner())->ScreenRect().y;
  first->IsShowMembers(false);
  Frames(2);
  // Folding takes away the rows and the spacing of 10 too, so only the title's 40 remain.
  EXPECT_FLOAT_EQ(height(first), 40.0f);
  // The next team moves up to the folded one's title.
  EXPECT_NE(engine::RectTransform::Of(second->Owner())->ScreenRect().y, secondTop);
  // The shown state of team 1 is kept in the game data singleton, so it is set back for the tests
  // that follow.
  app::GameData::Instance().SetShowMembersFlg(1, true);
}

}  // namespace
}  // namespace dobon::cards

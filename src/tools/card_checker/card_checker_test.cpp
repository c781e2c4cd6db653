/*
 * Tests the option helpers on hand-made records first, then the browser scene as a whole. The
 * scene tests share a fixture that fills the master data and opens the scene; they call the same
 * handlers the controls use and read the outcome from dropdowns, the popup stack and the bundle
 * holds. StepFrames stands between an action and its check wherever popups, destroyed objects or
 * loads need frames to settle.
 */
#include "tools/card_checker/card_checker.h"

#include <gtest/gtest.h>

#include "app/records/item_records.h"
#include "cards/card_view.h"
#include "tools/card_checker/card_checker_list.h"
#include "tools/card_checker/checker_browsers.h"
#include "tools/card_checker/checker_test_fixture.h"
#include "tools/card_checker/voice_checker.h"

namespace dobon::checker {
namespace {

using Strings = std::vector<std::string>;

// Works on plain records without a scene, since both text helpers are static and the rarity tests
// are free functions.
TEST(CardCheckerOptions, MemberAndCardTextsAndTheRarityClasses) {
  app::mstIdolMember member;
  member.memberId = 7;
  member.memberName = "Aoi";
  EXPECT_EQ(CardCheckerMenu::MemberOptionText(member), "7_Aoi");
  member.isGraduate = true;
  EXPECT_EQ(CardCheckerMenu::MemberOptionText(member), "<color=red>(卒業)Aoi</color>");

  std::vector<CardPtr> cards;
  // The counter is shared by the names: the second A takes 0, the second B takes 1 and the third A
  // takes 2. The last name equals the text made for the second card, so it takes 3.
  for (const char* name : {"A", "A", "B", "B", "A", "A : 0"}) {
    cards.push_back(std::make_shared<app::mstIdolCard>());
    cards.back()->cardName = name;
  }
  Strings texts;
  for (const auto& [text, card] : CardCheckerMenu::CardOptions(cards)) texts.push_back(text);
  // A card whose own name reads as an earlier suffixed one takes a counter too.
  EXPECT_EQ(texts, (Strings{"A", "A : 0", "B", "B : 1", "A : 2", "A : 0 : 3"}));

  app::mstIdolCard card;
  // Zero is in the table because it has an even rarity and so counts as evolved. Each value must
  // satisfy exactly one of the two tests.
  for (const auto& [rarity, normal] : {std::pair{1, true}, {2, false}, {0, false}, {3, true}}) {
    card.rarityType = rarity;
    EXPECT_EQ(IsNormalCard(card), normal) << rarity;
    EXPECT_EQ(IsEvolvedCard(card), !normal) << rarity;
  }
}

TEST(CardCheckerOptions, GroupsHoldTheirBoundsInRisingOrderAndTableOrder) {
  auto icon = [](std::int32_t id) {
    auto record = std::make_shared<app::mstIcon>();
    record->iconId = id;
    return record;
  };
  // Divided by 10000 the ids give 101, 99, 4999, 100, 5000 and 100. With the bounds 100 and 4999
  // included, 99 and 5000 fall out, and the null entry is skipped.
  const std::vector<std::shared_ptr<app::mstIcon>> icons = {
      icon(1010001), icon(990000),   icon(49990001), icon(1000002),
      nullptr,       icon(50000000), icon(1000001)};
  const auto groups = GroupRecords(
      icons, [](const app::mstIcon& i) { return i.iconId / 10000; }, 100, 4999);
  // Fatal on purpose: the loop below dereferences what Find returns for "100".
  ASSERT_EQ(groups.Texts(), (Strings{"100", "101", "4999"}));
  Strings ids;
  for (const auto& record : *groups.Find("100")) ids.push_back(std::to_string(record->iconId));
  // Groups are sorted by number, but the records inside one keep the order of the input, so
  // 1000002 stays ahead of 1000001.
  EXPECT_EQ(ids, (Strings{"1000002", "1000001"}));
}

class CardCheckerTest : public CheckerTestFixture {
 protected:
  // The records go in before Open, because the scene reads them when it starts. Member 1 has the
  // normal cards 101 and 103, both p1, and the evolved cards 102 and 104, both p2; only 102 names
  // a card before evolution. A failed assertion here keeps the test body from running.
  void SetUp() override {
    AddMember(1, "Aoi");
    AddMember(2, "Rin", 2, true);
    AddMember(2, "Rin again");  // the same text as no other, but a second record of member 2
    AddCard(101, 1, "A", 1, "p1");
    AddCard(102, 1, "A", 2, "p2", 101);
    AddCard(103, 1, "B", 3, "p1");
    AddCard(104, 1, "C", 0, "p2");
    AddCard(201, 2, "R", 1);
    Open(kBrowserScene);
    menu = Find<CardCheckerMenu>();
    ASSERT_NE(menu, nullptr);
  }
  ui::Common_Card* LargeCard() { return Find<CardChecker>()->common_card.Get(); }
  // Null for an empty stack and also for a top popup of another type, so the callers' null check
  // proves which popup was opened.
  template <class T>
  T* TopPopup() {
    auto stack = ui::MenuPopup::Instance()->Stack();
    return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
  }

  CardCheckerMenu* menu = nullptr;
};

TEST_F(CardCheckerTest, TheSceneShowsTheFirstMemberWithItsCardsAndSteps) {
  EXPECT_EQ(Texts(*menu->d_member.Get()),
            (Strings{"1_Aoi", "<color=red>(卒業)Rin</color>", "2_Rin again"}));
  EXPECT_EQ(Texts(*menu->d_Card.Get()), (Strings{"A", "A : 0", "B", "C"}));
  ASSERT_NE(LargeCard(), nullptr);
  EXPECT_EQ(LargeCard()->mst()->cardId, 101);

  menu->OnPrevious();  // at the first card: nothing
  EXPECT_EQ(menu->d_Card.Get()->Value(), 0);
  // Five steps over four cards: three move from 0 to 3, and the other two must change nothing.
  for (int i = 0; i < 5; ++i) menu->OnNext();
  EXPECT_EQ(menu->d_Card.Get()->Value(), 3) << "stays on the last card";
  EXPECT_EQ(LargeCard()->mst()->cardId, 104);

  menu->OnListMemberChange(false);  // before the first member: nothing
  EXPECT_EQ(menu->memberIndex, 0);
  // One step must carry through to the card options, the large picture and the voice set, which
  // are checked in turn.
  menu->OnListMemberChange(true);
  EXPECT_EQ(menu->memberIndex, 1);
  EXPECT_EQ(Texts(*menu->d_Card.Get()), (Strings{"R"}));
  EXPECT_EQ(LargeCard()->mst()->cardId, 201);
  EXPECT_EQ(menu->voiceChecker.Get()->voiceSet->memberId, 2);

  auto* usage = Find<CheckerUsage>();
  ASSERT_NE(usage, nullptr);
  usage->OnClose();
  usage->OnClose();  // once only
  // The panel is looked up again only after a frame, when its removal has taken effect.
  StepFrames(1);
  EXPECT_EQ(Find<CheckerUsage>(), nullptr) << "the help panel is gone";

  // The menu starts shown, so a single call hides it. Three separate objects have to go dark while
  // the large card stays.
  Find<CardChecker>()->OnShowMenu();
  EXPECT_FALSE(menu->Owner().ActiveSelf());
  EXPECT_FALSE(menu->goMenuList.Get()->ActiveSelf());
  EXPECT_FALSE(menu->voiceChecker.Get()->Owner().ActiveSelf());
  EXPECT_TRUE(LargeCard()->Owner().ActiveInHierarchy()) << "the large card stays";
}

TEST_F(CardCheckerTest, TheCardListFiltersByPeriodAndItsDetailStepsThroughTheList) {
  // False asks for the evolved cards: rarity 2 of card 102 and rarity 0 of card 104.
  menu->OnCardList(false);
  StepFrames(2);
  auto* list = TopPopup<CardCheckerList>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->cardItems.size(), 2u) << "the evolved cards 102 and 104";
  EXPECT_EQ(Texts(*list->dropFilter.Get()), (Strings{"全て表示", "p2"}));
  EXPECT_EQ(list->cardItems[0].Get()->txtData.Get()->GetText(),
            "<color=#FFFFFFFF>1</color>\n<color=#FFFFFFFF>-</color>");

  // Takes the path of a tap on the second element, so the detail must find 104 at index 1 of the
  // list's sequence.
  list->ShowCardInfo(list->cardItems[1].Get()->mstCard);
  auto* info = TopPopup<CardCheckerInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->mstIndex, 1);
  EXPECT_EQ(info->txtPctg.Get()->GetText(), "104");
  EXPECT_FALSE(info->btnBefore.Get()->ActiveSelf()) << "104 names no card before evolution";
  info->OnCardChange(true);  // at the end: nothing
  EXPECT_EQ(info->mst->cardId, 104);
  // Back at index 0, card 102 has an even rarity and names 101, so the before button returns.
  info->OnCardChange(false);
  EXPECT_EQ(info->mst->cardId, 102);
  EXPECT_TRUE(info->btnBefore.Get()->ActiveSelf());
  info->OnCardBefore();
  EXPECT_TRUE(info->btnAfter.Get()->ActiveSelf());
  // The after button is visible at this point, which makes the zoom open 101 instead of the
  // current card 102.
  info->OnCardZoom();
  StepFrames(1);
  // The view is put on the host's own object and not on the popup stack, so it is searched for
  // among the host's children.
  auto* view = ui::MenuPopup::Instance()->Owner().GetComponentInChildren<cards::CardView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->common_card.Get(), nullptr);
  EXPECT_EQ(view->common_card.Get()->mst()->cardId, 101) << "the card before evolution";
  info->OnCardAfter();
  EXPECT_FALSE(info->btnAfter.Get()->ActiveSelf());
  EXPECT_TRUE(info->btnBefore.Get()->ActiveSelf());

  // A card outside the sequence is shown; stepping then starts from position 0.
  info->Show(app::MasterData::Instance().mstIdolCardList->FindByCardId(201), list->mstIdolCards);
  EXPECT_EQ(info->txtPctg.Get()->GetText(), "201");
  info->mstIndex = 0;
  // Position 0 plus 1 is 104 in the sequence 102, 104; the outside card 201 plays no part in the
  // step.
  info->OnCardChange(true);
  EXPECT_EQ(info->mst->cardId, 104);
}

TEST_F(CardCheckerTest, FilteringShowsExactlyThePeriodAndAllAgain) {
  menu->OnCardList(true);
  StepFrames(2);
  auto* list = TopPopup<CardCheckerList>();
  ASSERT_NE(list, nullptr);
  engine::Dropdown& filter = *list->dropFilter.Get();
  EXPECT_EQ(Texts(filter), (Strings{"全て表示", "p1"}));
  // Rarity 5 is odd, so the card joins the normal list, and its period differs from p1 only in
  // case.
  AddCard(105, 1, "D", 5, "P1");
  // Show appends to cardItems, so the old entries are dropped first to keep the counts below to
  // the new elements.
  list->cardItems.clear();
  list->Show(list->mst, true);
  // Show has already filled the filter; clearing and filling it again leaves three options: show
  // all, p1 and P1.
  filter.ClearOptions();
  list->SetFilter();
  filter.SetValue(2);  // "P1": the comparison is exact
  int shown = 0;
  for (const auto& item : list->cardItems) shown += item.Get()->Owner().ActiveSelf();
  // Of the cards 101, 103 and 105 only the last has the period "P1".
  EXPECT_EQ(shown, 1);
  filter.SetValue(0);
  shown = 0;
  for (const auto& item : list->cardItems) shown += item.Get()->Owner().ActiveSelf();
  EXPECT_EQ(shown, static_cast<int>(list->cardItems.size()));
}

TEST_F(CardCheckerTest, TheGroupedBrowsersShowNothingUntilAGroupIsChosen) {
  auto goods = [](std::int32_t id) {
    auto record = std::make_shared<app::mstSupportGoods>();
    record->goodsId = id;
    app::MasterData::Instance().mstSupportGoodsList->Add(record);
  };
  // Without their last digit the ids give 1000, 999, 1000 and 2001. Two of them share a group, and
  // 999 gets no option.
  for (std::int32_t id : {10001, 9999, 10000, 20010}) goods(id);
  menu->OnShowGoods();
  StepFrames(2);
  auto* browser = TopPopup<CheckerGoodsSelect>();
  ASSERT_NE(browser, nullptr);
  engine::Dropdown& drop = *browser->drop.Get();
  EXPECT_EQ(Texts(drop), (Strings{"全て", "1000", "2001"}));
  EXPECT_TRUE(browser->goParent.Get()->Children().empty());
  browser->OnIconGroupChange(false);
  EXPECT_EQ(browser->index, 0) << "previous on the first group";
  browser->OnIconGroupChange(true);
  StepFrames(1);
  // The first step selects group 1000, which holds 10001 and 10000.
  ASSERT_EQ(browser->goParent.Get()->Children().size(), 2u);
  browser->OnIconGroupChange(true);
  // Index 2 is the last of the three options, so the second of these calls must leave it there.
  browser->OnIconGroupChange(true);  // next on the last group
  EXPECT_EQ(browser->index, 2);
  drop.SetValue(0);
  StepFrames(1);
  Strings ids;
  for (engine::GameObject* child : browser->goParent.Get()->Children())
    ids.push_back(child->GetComponent<CheckerGoodsSelectItem>()->txtId.Get()->GetText());
  // The show-all entry lists the grouped goods in table order; 9999 belongs to no group and is
  // absent here too.
  EXPECT_EQ(ids, (Strings{"10001", "10000", "20010"}));

  browser->OnClose();
  StepFrames(1);
  EXPECT_TRUE(ui::MenuPopup::Instance()->Stack().empty());
}

TEST_F(CardCheckerTest, TheTitleBrowserFillsItsGridFromTheChosenGroup) {
  // Two background ids, of which only 10011 turns into a group, so titles 2 and 3 can be chosen by
  // it and title 1 cannot.
  for (const auto& [id, bg] : {std::pair{1, 10010}, {2, 10011}, {3, 10011}}) {
    auto record = std::make_shared<app::mstSyogo>();
    record->syogoId = id;
    record->bgId = bg;
    app::MasterData::Instance().mstSyogoList->Add(record);
  }
  menu->OnShowSyougou();
  StepFrames(2);
  auto* browser = TopPopup<CheckerSyougouSelect>();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(Texts(*browser->drop.Get()), (Strings{"全て", "10011"}));
  browser->drop.Get()->SetValue(1);
  StepFrames(3);
  ASSERT_EQ(browser->drawSyogoList.size(), 2u);
  // The grid's own count is compared as well, so a filled list that never reached the grid would
  // fail.
  EXPECT_EQ(browser->grid.Get()->listItemCount(), 2);
}

TEST_F(CardCheckerTest, TheVoicePanelListsEveryIdAndPlaysOnlyLoadedLines) {
  VoiceChecker& voices = *menu->voiceChecker.Get();
  const Strings texts = Texts(*voices.d_voice.Get());
  ASSERT_EQ(texts.size(), 93u);
  EXPECT_EQ(Strings(texts.begin(), texts.begin() + 7),
            (Strings{"53", "4", "5", "11", "16", "52", "54"}));
  // The panel opens on its first entry, so a step back must neither move nor play.
  voices.OnPrevious();
  EXPECT_EQ(voices.d_voice.Get()->Value(), 0);
  EXPECT_EQ(PlayingCount(), 0u);
  // 92 is the last index of the 93 entries, which makes OnNext a step past the end.
  voices.d_voice.Get()->SetValue(92);
  voices.OnNext();
  EXPECT_EQ(voices.d_voice.Get()->Value(), 92);
  EXPECT_EQ(PlayingCount(), 0u) << "no bundle, no line";
}

// Member 1's voices and introduction bundle arrive; choosing another member while they load
// leaves nothing held, and the line plays once its bundle is there.
TEST_F(CardCheckerTest, AMemberChangeGivesBackExactlyWhatWasTakenAndDropsStaleAnswers) {
  VoiceChecker& voices = *menu->voiceChecker.Get();
  Store("voice_np_001_i", VoiceBundle(1, {53}));
  Store("fxhonnin1", VoiceBundle(1, {54}));
  Store("fxhonnin2", VoiceBundle(2, {54}));
  voices.PlayVoice("53");
  EXPECT_EQ(PlayingCount(), 0u) << "before the load";

  // Both loads start before any frame runs, so member 1's answers arrive when member 2 is already
  // the current one.
  voices.LoadMemberVoiceSet(1);
  voices.LoadMemberVoiceSet(2);  // before member 1's answers
  StepFrames(5);
  EXPECT_LE(Held("fxhonnin1"), 0) << "member 1's bundle went back when its answer came";
  EXPECT_LE(Held("voice_np_001_i"), 0);
  EXPECT_EQ(Held("fxhonnin2"), 1);
  ASSERT_NE(voices.honnin.audioClip, nullptr);
  // The clip's name proves that it comes from member 2 and was not overwritten by the late answer
  // for member 1.
  EXPECT_EQ(voices.honnin.audioClip->Name(), content::MemberVoiceSet::ClipName(2, 54));
  voices.OnPlayHonnin();
  EXPECT_NE(Playing(voices.honnin.audioClip), nullptr);

  voices.LoadMemberVoiceSet(1);
  StepFrames(5);
  EXPECT_LE(Held("fxhonnin2"), 0);
  voices.PlayVoice("53");
  EXPECT_NE(Playing(voices.voiceSet->GetClip(53)), nullptr);
  voices.PlayVoice("x53");  // not a number: nothing new
  EXPECT_NE(Playing(voices.voiceSet->GetClip(53)), nullptr);

  // Confirms that something is held right before the scene is left; without it the release check
  // could pass on an empty state.
  EXPECT_EQ(Held("fxhonnin1"), 1);
  LeaveScene();
  StepFrames(2);
  EXPECT_LE(Held("fxhonnin1"), 0) << "leaving the scene gives the voices back";
  EXPECT_LE(Held("voice_np_001_i"), 0);
}

}  // namespace
}  // namespace dobon::checker

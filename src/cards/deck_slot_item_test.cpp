/*
 * Drives a CardDeckItemUI slot through its setters and checks what its texts and marks show and
 * which taps reach the callbacks. The fixture builds the slot on small scene objects, so a test
 * starts with a woken slot that has no card yet. Level, Max, Pctg and PlayedButton read results
 * back from the scene, and clicked gathers the cards the callbacks receive. Taps are made by
 * calling the picture's handlers directly instead of sending pointer input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "cards/card_detail_templates.h"
#include "cards/deck_slot_item_ui.h"
#include "engine/image.h"
#include "ui/popup_test_fixture.h"

namespace dobon::cards {
namespace {

using Type = CardDeckItemBase::DeckShowType;

class DeckSlotTest : public ui::PopupTest {
 protected:
  DeckSlotTest() {
    // The flag lives in the shared GameData, so it outlasts the fixture; the destructor sets it to
    // true whatever it was before.
    app::GameData::Instance().enableDownloadBundle = false;
    RegisterCardDetailTemplates();  // the card pictures as the app registers them
    // Scene data is set before the slot wakes.
    engine::GameObject* root = MakeUi("Slot", nullptr, {100.0f, 140.0f});
    root->SetActive(false);
    slot = root->AddComponent<CardDeckItemUI>();
    slot->cardNode = MakeUi("cardNode", root, {100.0f, 140.0f});
    slot->goOshiFrame = MakeUi("oshi", root, {1.0f, 1.0f});
    slot->txtLevel = MakeUi("level", root, {1.0f, 1.0f})->AddComponent<engine::Text>();
    slot->goMax = MakeUi("max", root, {1.0f, 1.0f});
    slot->txtPctg = MakeUi("pctg", root, {1.0f, 1.0f})->AddComponent<engine::Text>();
    slot->txtGP = MakeUi("gp", root, {1.0f, 1.0f})->AddComponent<engine::Text>();
    slot->goGage = MakeUi("gage", root, {1.0f, 1.0f});
    slot->goLock = MakeUi("lock", root, {1.0f, 1.0f});
    root->SetActive(true);
    engine.Step(kFrame);
  }
  ~DeckSlotTest() override { app::GameData::Instance().enableDownloadBundle = true; }

  static std::shared_ptr<app::mstIdolCard> Master(int id, int maxLevel) {
    auto card = std::make_shared<app::mstIdolCard>();
    card->cardId = id;
    card->maxLevel = maxLevel;
    return card;
  }
  static std::shared_ptr<app::userIdolCard> Owned(int id, int level, float pctg) {
    auto card = std::make_shared<app::userIdolCard>();
    // The serial must not be 0, or the slot would count as empty; id 5 gives 905.
    card->cardSerialNo = 900 + id;
    card->cardId = id;
    card->level = level;
    card->suicidePctg = pctg;
    return card;
  }
  // An inactive text reads as "<hidden>", which tells a level replaced by the MAX mark from one on
  // show, whatever string the text still holds.
  std::string Level() const {
    const engine::Text* t = slot->txtLevel.Get();
    return t->Owner().ActiveSelf() ? t->GetText() : "<hidden>";
  }
  bool Max() const { return slot->goMax.Get()->ActiveSelf(); }
  std::string Pctg() const { return slot->txtPctg.Get()->GetText(); }
  bool PlayedButton() const { return audio->IsPlaying(buttonSound); }

  // Plain pointer to a component that its game object owns; it dangles once a test destroys the
  // slot.
  CardDeckItemUI* slot = nullptr;
  std::vector<std::shared_ptr<app::userIdolCard>> clicked;
};

TEST_F(DeckSlotTest, CreatedWithLockIconAndGrandPrixHidden) {
  EXPECT_FALSE(slot->goLock.Get()->ActiveSelf());
  EXPECT_FALSE(slot->txtGP.Get()->Owner().ActiveSelf());
}

TEST_F(DeckSlotTest, EmptySlotShowsDashesAndNoPicture) {
  // The record exists but has serial 0, so this covers an empty slot with a non-null userCard. The
  // expected "-" differs from the "ー" shown for a real card without a percentage.
  auto empty = std::make_shared<app::userIdolCard>();
  slot->SetCardDataUI(nullptr, empty, {}, {});
  EXPECT_EQ(slot->common_card.Get(), nullptr);
  EXPECT_EQ(Level(), "-");
  EXPECT_EQ(Pctg(), "-");
  EXPECT_FALSE(Max());
  EXPECT_FALSE(slot->goGage.Get()->ActiveSelf());
}

TEST_F(DeckSlotTest, LevelOrMaxMarkAndPercentage) {
  struct Case {
    int level;
    float pctg;
    std::string shownLevel;
    bool max;
    std::string shownPctg;
  };
  // The maximum is 50, so 49 is the last level shown as a number. One slot serves the three cases
  // in turn, so the level 7 case also proves that the MAX mark of the case before is taken back.
  const std::vector<Case> cases = {{49, 25.0f, "49", false, "25.0％"},
                                   {50, 12.34f, "<hidden>", true, "12.3％"},
                                   {7, 0.0f, "7", false, "ー"}};
  for (const Case& c : cases) {
    slot->SetCardDataUI(Master(5, 50), Owned(5, c.level, c.pctg), {}, {});
    EXPECT_EQ(Level(), c.shownLevel) << c.level;
    EXPECT_EQ(Max(), c.max) << c.level;
    EXPECT_EQ(Pctg(), c.shownPctg) << c.level;
  }
}

TEST_F(DeckSlotTest, LayoutsShowGaugeOrGrandPrix) {
  auto card = Owned(5, 3, 10.0f);
  // Differs from the card's ordinary 10.0 so that a layout reading the wrong percentage would show
  // up.
  card->gpSuicidePctg = 2.5f;
  slot->SetCardDataGP(Master(5, 50), card);
  EXPECT_FALSE(slot->goGage.Get()->ActiveSelf());
  EXPECT_TRUE(slot->txtGP.Get()->Owner().ActiveSelf());
  EXPECT_EQ(slot->txtGP.Get()->GetText(), "2.5％");

  // SetCardImg draws from the stored records, so the result layout is tested by setting the fields
  // directly.
  slot->mstCard = Master(5, 50);
  slot->userCard = card;
  slot->SetCardImg(Type::Type_Result);
  EXPECT_TRUE(slot->goGage.Get()->ActiveSelf());
  // The master card stays set, so only the empty user card can make the gauge disappear.
  slot->userCard = std::make_shared<app::userIdolCard>();
  slot->SetCardImg(Type::Type_Result);
  EXPECT_FALSE(slot->goGage.Get()->ActiveSelf());
}

TEST_F(DeckSlotTest, TapOnOwnCardReportsSlotCardWithSound) {
  auto card = Owned(5, 3, 10.0f);
  slot->SetCardDataUI(Master(5, 50), card,
                      [this](std::shared_ptr<app::userIdolCard> c) { clicked.push_back(c); }, {});
  ui::Common_Card* picture = slot->common_card.Get();
  ASSERT_NE(picture, nullptr);
  picture->OnCardLongTap();  // no long-tap callback: nothing
  EXPECT_TRUE(clicked.empty());
  EXPECT_FALSE(PlayedButton());
  // Card 6 does not match the slot's card 5, so the tap is dropped before the callback.
  picture->onTap(Master(6, 50));  // another card's picture
  EXPECT_TRUE(clicked.empty());
  picture->OnCardTap();
  ASSERT_EQ(clicked.size(), 1u);
  // Compares pointers: the callback gets the slot's own record, not an equal copy.
  EXPECT_EQ(clicked[0], card);
  EXPECT_TRUE(PlayedButton());
}

TEST_F(DeckSlotTest, TapsIgnoredWithoutCallbackOrOutsideEditorLayout) {
  slot->SetCardDataUI(Master(5, 50), Owned(5, 3, 1.0f), {}, {});
  slot->common_card.Get()->OnCardTap();
  EXPECT_FALSE(PlayedButton());

  // With a callback now in place, only the result layout is left to explain why the tap does
  // nothing.
  slot->onClick = [this](std::shared_ptr<app::userIdolCard> c) { clicked.push_back(c); };
  slot->SetCardImg(Type::Type_Result);
  slot->common_card.Get()->OnCardTap();
  EXPECT_TRUE(clicked.empty());
}

TEST_F(DeckSlotTest, PictureOutlivingSlotReachesNothing) {
  slot->SetCardDataUI(Master(5, 50), Owned(5, 3, 1.0f),
                      [this](std::shared_ptr<app::userIdolCard> c) { clicked.push_back(c); }, {});
  // The handler is copied out so that it can be called after the slot is destroyed; it must notice
  // by itself that its slot is gone.
  auto tap = slot->common_card.Get()->onTap;
  engine.Destroy(&slot->Owner());
  engine.Step(kFrame);
  tap(Master(5, 50));
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace dobon::cards

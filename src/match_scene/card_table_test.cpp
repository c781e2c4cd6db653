/*
 * Runs the card table in simulated time and checks where the cards end up, both in the lists of
 * the stock, hands and field and in their transforms. A test usually fills the hands of the
 * match::Game singleton, has the table rebuild or deal from them, plays or draws by match seat,
 * steps the engine until the animation is over and then inspects the views. Match seats and screen
 * seats differ: the fixture puts match seat 1 at views[0], which moves match seat 0 to views[3].
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/mesh.h"
#include "engine/template_registry.h"
#include "match/game.h"
#include "match_scene/deck_layout.h"
#include "match_scene/deck_view.h"
#include "match_scene/field_deck.h"
#include "match_scene/match_scene_builder.h"
#include "match_scene/player_deck_view.h"
#include "match_scene/trump_card.h"
#include "testing/ui_fixture.h"

namespace dobon::match_scene {
namespace {

using engine::Vec3;

// Records the table's callbacks so that a test can count them. The deal test also uses dealEnds to
// know when to stop stepping.
class RecordingTableListener : public DeckView::Listener {
 public:
  void OnDealEnd() override { ++dealEnds; }
  void OnSelectHand(int32_t id) override { played.push_back(id); }
  void OnSelectPass() override { ++passes; }
  void OnSelectTake() override { ++takes; }
  int dealEnds = 0, passes = 0, takes = 0;
  std::vector<int32_t> played;
};

class CardTableTest : public testing::UiFixture {
 protected:
  // The game is a singleton that outlives each test, so it is cleared before the table is built
  // and again in the destructor. Init() and one frame come last, so tests start from a table that
  // has already been stepped once.
  CardTableTest() {
    RegisterMatchSceneTemplates();
    match::Game& g = match::Game::Instance();
    g.Clear();
    g.fieldHistoryList.clear();
    g.myPlayerIndex = 1;  // screen seat 0 shows match seat 1
    table = BuildCardTable(engine);
    table->Init(&listener);
    StepFrames(1);
  }
  ~CardTableTest() override { match::Game::Instance().Clear(); }

  // The outer position is the match seat, not the screen seat, and an empty list empties that
  // hand. Only the game's data changes; the table shows it after Refresh() or StartDealCard().
  static void Hands(std::initializer_list<std::initializer_list<int32_t>> hands) {
    match::Game& g = match::Game::Instance();
    int s = 0;
    for (const auto& hand : hands) {
      g.players[s].deck.clear();
      for (int32_t id : hand) g.players[s].deck.push_back(id);
      ++s;
    }
  }
  // Every card stands once: in the stock, a hand or the field.
  void ExpectEveryCardOnce() {
    // The set holds card objects and not ids, since a card can be refaced and several may carry
    // the same id. The sum of the list sizes catches a lost card, and the set size catches one
    // that stands in two places.
    std::set<TrumpCard*> seen(table->stackedCards.begin(), table->stackedCards.end());
    std::size_t count = table->stackedCards.size();
    for (DeckLayout* v : table->views) {
      count += v->deck.size();
      seen.insert(v->deck.begin(), v->deck.end());
    }
    for (const auto& g : table->field->fieldGroup) {
      count += g.cardList.size();
      seen.insert(g.cardList.begin(), g.cardList.end());
    }
    EXPECT_EQ(count, 52u);
    EXPECT_EQ(seen.size(), 52u);
  }

  RecordingTableListener listener;
  DeckView* table = nullptr;
};

TEST(TrumpCardFace, AtlasCellOfACardId) {
  // The hundreds choose a block of thirteen cells and the rest the place in it: 413 gives 3 * 13 +
  // 12 = 51. The last three ids name no real card but must still give a cell inside the atlas.
  struct Case {
    int32_t id;
    int cell;
  } cases[] = {{101, 0}, {113, 12}, {201, 13}, {413, 51}, {5, 0}, {513, 0}, {100, 12}};
  for (const Case& c : cases) EXPECT_EQ(TrumpCard::FaceCell(c.id), c.cell) << c.id;
  // 51: column 6, row 5 of the nine-column atlas.
  EXPECT_EQ(51 % TrumpCard::kAtlasColumns, 6);
  EXPECT_EQ(51 / TrumpCard::kAtlasColumns, 5);
}

TEST_F(CardTableTest, RefacingMovesOnlyTheFaceVerticesToTheCardsCell) {
  TrumpCard* card = table->cards[0];
  // This has to be a copy: UpdateUV() changes the coordinates, and the loop needs the old ones
  // both to tell face vertices from the others and to measure the shift.
  const auto before = card->GetComponent<engine::MeshFilter>()->CurrentMesh()->uv;
  card->cardId = 413;
  card->UpdateUV();
  const auto& uv = card->GetComponent<engine::MeshFilter>()->CurrentMesh()->uv;
  ASSERT_EQ(uv.size(), before.size());
  for (std::size_t i = 0; i < uv.size(); ++i) {
    if (before[i].y >= TrumpCard::kFaceV) {
      // Cell 51 is column 6, row 5, with cells 110 by 170 pixels in a 1024 pixel atlas. The shift
      // is counted from cell 0, so the card must show that cell when the test begins.
      EXPECT_NEAR(uv[i].x, before[i].x + 6 * 110.0f / 1024, 1e-6f);
      EXPECT_NEAR(uv[i].y, before[i].y - 5 * 170.0f / 1024, 1e-6f);
    } else {
      EXPECT_EQ(uv[i], before[i]);
    }
  }
  EXPECT_EQ(card->lastCardId, 413);
}

TEST_F(CardTableTest, HandArcSlots) {
  DeckLayout& hand = *table->views[1];
  hand.card_offset_x = 0.05f;
  hand.center = {0.14f, 0.02f, 0.3f};
  hand.angle = 4.0f;
  // One card: at the root shifted by center.x / 14, with no turn.
  auto one = hand.CalcLayout({1, 2, 3}, 1);
  ASSERT_EQ(one.size(), 1u);
  // The x value is 1 + 0.14 / 14 = 1.01, while y and z take the whole of center: 2 + 0.02 and 3 +
  // 0.3.
  EXPECT_TRUE(engine::ApproxEqual(one[0].position, {1.01f, 2.02f, 3.3f}));
  EXPECT_FLOAT_EQ(one[0].rotation.z, 0.0f);
  // Along the arc, neighbours lie twice the offset apart up to seven cards, the offset at 14.
  struct Case {
    int n;
    float spacing;
  } cases[] = {{2, 0.1f}, {7, 0.1f}, {14, 0.05f}};
  for (const Case& c : cases) {
    auto slots = hand.CalcLayout({}, c.n);
    // The radius at which one step of hand.angle covers the spacing along the arc. For a spacing
    // of 0.1 and 4 degrees it is 90 * 0.1 / 6.283, about 1.432. The positions are a straight line
    // apart, so the check uses the chord, slightly shorter than the arc.
    const float r = (360.0f / hand.angle) * (c.spacing / 6.2831855f);
    const float dx = slots[1].position.x - slots[0].position.x;
    const float dy = slots[1].position.y - slots[0].position.y;
    const float chord = std::sqrt(dx * dx + dy * dy);
    EXPECT_NEAR(chord, 2 * r * std::sin(hand.angle * 0.5f * 0.017453292f), 1e-5f) << c.n;
  }
  // Without a turn: a straight row spaced by the offset at any size.
  hand.angle = 0.0f;
  for (int n : {3, 12}) {
    auto row = hand.CalcLayout({}, n);
    for (int i = 1; i < n; ++i) {
      EXPECT_NEAR(row[i].position.x - row[i - 1].position.x, 0.05f, 1e-6f);
      EXPECT_FLOAT_EQ(row[i].position.y, row[0].position.y);
    }
  }
}

TEST_F(CardTableTest, ATimedMoveLiftsHalfWayAndEndsExactlyOnTheTarget) {
  TrumpCard* card = table->GetCard(101);
  card->SetPlacement({0, 0, 1}, {1, 1, 1}, {});
  card->MoveTo({}, {0.3f, 0.1f, 1}, {0.5f, 0.5f, 0.5f}, {0, 0, 30}, 0.3f);
  // Half of the 0.3 s move, where the lift is greatest. Start and target share z = 1, so the 0.1
  // missing from z is the lift alone, toward the viewer.
  StepFrames(9, 1.0 / 60);  // 0.15 s
  EXPECT_NEAR(card->GetTransform().Position().z, 1.0f - 0.1f, 1e-3f);
  // Brings the total to 21 frames, 0.35 s, which is past the end. The comparisons after it are
  // exact, so the last step has to set the target itself and not a value close to it.
  StepFrames(12, 1.0 / 60);
  EXPECT_FALSE(card->isBusy());
  EXPECT_EQ(card->GetTransform().Position(), (Vec3{0.3f, 0.1f, 1}));
  EXPECT_EQ(card->GetTransform().LocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(CardTableTest, TheDealTakesTwentyFramesAndOneAndAHalfSeconds) {
  Hands({{101, 102, 103, 104, 105},
         {201, 202, 203, 204, 205},
         {301, 302, 303, 304, 305},
         {401, 402, 403, 404, 405}});
  const double frame = 1.0 / 100;
  // False plays the deal out over time; true, used in the next test, finishes it within the call.
  table->StartDealCard(false);
  int frames = 0;
  // The frame limit turns a deal that never reports its end into a failed check instead of an
  // endless loop.
  while (listener.dealEnds == 0 && frames < 1000) {
    engine.Step(frame);
    ++frames;
  }
  EXPECT_EQ(listener.dealEnds, 1);
  EXPECT_FALSE(table->isBusy);
  // Three waits of 0.5 s and one frame per dealt card (each wait ends on a frame of its own).
  EXPECT_NEAR(frames, 20 + 150, 3);
  EXPECT_EQ(table->stackedCards.size(), 32u);
  // Screen seat 0 is match seat 1, sorted; the others in match order.
  EXPECT_EQ(table->views[0]->CardIds(), (std::vector<int32_t>{201, 202, 203, 204, 205}));
  auto seat0 = table->views[3]->CardIds();
  // Only the local hand is expected in sorted order, so this one is sorted here before it is
  // compared.
  std::sort(seat0.begin(), seat0.end());
  EXPECT_EQ(seat0, (std::vector<int32_t>{101, 102, 103, 104, 105}));
  ExpectEveryCardOnce();
}

TEST_F(CardTableTest, RebuildingTwiceLeavesEveryCardOnceAndRecordsTheField) {
  Hands({{101, 102}, {201}, {301, 302, 303}, {}});
  match::Game& g = match::Game::Instance();
  g.fieldHistoryList.push_back({0, 110});
  g.fieldHistoryList.push_back({2, 310});
  table->Refresh();
  table->StartDealCard(true);
  ExpectEveryCardOnce();
  // No frame has been stepped since the fixture was set up, so the end was reported inside
  // StartDealCard(true). A count of one also shows that Refresh() does not report a deal.
  EXPECT_EQ(listener.dealEnds, 1);
  ASSERT_EQ(table->fieldCards.size(), 2u);
  EXPECT_EQ(table->fieldCards.back()->cardId, 310);
  EXPECT_EQ(table->stackedCards.size(), 52u - 6 - 2);
}

TEST_F(CardTableTest, DrawingFromAnEmptyStockSlidesTheOldPlaysOffAndRebuildsTheStock) {
  Hands({{}, {201}, {}, {}});
  match::Game& g = match::Game::Instance();
  for (int32_t id : {101, 102, 103}) g.fieldHistoryList.push_back({0, id});
  table->Refresh();
  ASSERT_EQ(table->field->fieldGroup.size(), 3u);
  // Empty the stock into the local hand.
  std::vector<int32_t> rest(table->stackedCards.size(), 301);
  table->TakeCard(1, rest);
  StepSeconds(3);
  ASSERT_TRUE(table->stackedCards.empty());
  ASSERT_FALSE(table->isBusy);
  const int32_t drawn[] = {402};
  table->TakeCard(1, drawn);
  // Two frames are enough to start the slide but not to finish it, so the table must still be busy
  // with the two older plays moving out.
  StepFrames(2);
  EXPECT_TRUE(table->isBusy);
  ASSERT_EQ(table->field->moveoutGroup.size(), 2u);
  StepSeconds(3);
  EXPECT_FALSE(table->isBusy);
  for (const auto& group : table->field->moveoutGroup) EXPECT_EQ(group.phase, 3);
  // The latest play stays on the field when the stock is rebuilt, because the next card is played
  // on top of it.
  ASSERT_EQ(table->fieldCards.size(), 1u);
  EXPECT_EQ(table->fieldCards[0]->cardId, 103);
  EXPECT_FLOAT_EQ(table->fieldCards[0]->GetTransform().Position().z, 2.25f);
  // Two played cards made the new stock; one of them was drawn.
  EXPECT_EQ(table->stackedCards.size(), 1u);
  const auto hand = table->views[0]->CardIds();
  EXPECT_EQ(std::count(hand.begin(), hand.end(), 402), 1);
  ExpectEveryCardOnce();
}

TEST_F(CardTableTest, DrawingWithNoStockAndNoCardInPlayEndsWithoutACard) {
  Hands({{}, {}, {}, {}});
  table->Refresh();
  // Emptied by hand, with no plays on the field to rebuild it from. The draw must give up and
  // release isBusy, or the table would stay blocked.
  table->stackedCards.clear();
  const int32_t drawn[] = {402};
  table->TakeCard(1, drawn);
  StepSeconds(1);
  EXPECT_FALSE(table->isBusy);
  EXPECT_TRUE(table->views[0]->deck.empty());
}

TEST_F(CardTableTest, ASeatOutsideTheTableIsRefusedAndMovesNothing) {
  EXPECT_FALSE(DeckView::ScreenSeat(match::Game::Instance(), 4));
  EXPECT_FALSE(DeckView::ScreenSeat(match::Game::Instance(), -1));
  EXPECT_EQ(DeckView::ScreenSeat(match::Game::Instance(), 0), 3);
  const int32_t drawn[] = {101};
  // Both calls use seats outside 0 to 3. No frame is stepped afterwards, so the checks show that
  // the calls themselves started nothing.
  table->TakeCard(7, drawn);
  table->DropCard(-3, 101);
  EXPECT_FALSE(table->isBusy);
  EXPECT_EQ(table->stackedCards.size(), 52u);
}

TEST(FieldDeckGeometry, LandingPointBySeat) {
  struct Case {
    int seat, cards;
    // Seats 0 and 2 are set off by 1/30 in y and seats 1 and 3 by 0.04 in x, each toward its own
    // side. Every card in the play adds 1/390 to x, so two cards give 2/390.
    Vec3 point;
  } cases[] = {{0, 1, {1.0f / 390, -1.0f / 30, 1.15f}},
               {1, 1, {-0.04f + 1.0f / 390, 0, 1.15f}},
               {2, 2, {2.0f / 390, 1.0f / 30, 1.15f}},
               {3, 1, {0.04f + 1.0f / 390, 0, 1.15f}}};
  for (const Case& c : cases)
    EXPECT_TRUE(engine::ApproxEqual(FieldDeck::LandingPoint(c.seat, c.cards, 0), c.point, 1e-5f))
        << c.seat;
  // Each new group lies nearer the viewer.
  EXPECT_LT(FieldDeck::LandingPoint(0, 1, 3).z, FieldDeck::LandingPoint(0, 1, 2).z);
}

TEST_F(CardTableTest, APlayFromScreenSeatOneTiltsBySeatAndDarkensTheCardsBelow) {
  Hands({{}, {101, 102}, {}, {}});
  table->Refresh();
  table->DropCard(1, 101);
  // Lets the first card land before the next is played, so that it is already lying on the field
  // when the second one darkens it.
  StepSeconds(0.5);
  table->DropCard(2, 0);  // not in that hand: nothing lands
  table->DropCard(1, 102);
  StepSeconds(0.5);
  ASSERT_EQ(table->field->fieldGroup.size(), 2u);
  TrumpCard* first = table->field->fieldGroup[0].cardList[0];
  EXPECT_EQ(first->color_type(), TrumpCard::COLOR_TYPE::FIELD_DARK);
  const float tilt = first->GetTransform().EulerAngles().z;
  // Brings the angle into the range around zero: a tilt of -2 degrees read as 358 becomes -2
  // again, so one pair of limits covers both directions.
  const float deg = tilt > 180 ? tilt - 360 : tilt;
  EXPECT_GE(deg, -3.01f);
  EXPECT_LE(deg, 3.01f);
  EXPECT_EQ(table->fieldCards.size(), 2u);
  EXPECT_FALSE(table->isBusy);
}

TEST_F(CardTableTest, TheLocalHandWarnsOfABurstFromElevenCards) {
  // The cast is unchecked and relies on views[0], the local player's seat, being built as a
  // PlayerDeckView.
  auto* mine = static_cast<PlayerDeckView*>(table->views[0]);
  Hands({{}, {101, 102, 103, 104, 105, 106, 107, 108, 109, 110}, {}, {}});
  table->Refresh();
  StepFrames(1);
  EXPECT_FALSE(mine->fx_burst_warnig->ActiveSelf());
  // Ten cards must not raise the warning; this draw makes eleven, the first size that does.
  const int32_t drawn[] = {111};
  table->TakeCard(1, drawn);
  StepFrames(2);
  EXPECT_TRUE(mine->fx_burst_warnig->ActiveSelf());
}

TEST_F(CardTableTest, TheFirstSortAfterADealKeepsTheOrderTypeAndLaterOnesSwitchIt) {
  auto* mine = static_cast<PlayerDeckView*>(table->views[0]);
  Hands({{}, {201, 105, 102}, {}, {}});
  table->StartDealCard(false);
  // The animated deal waits 1.5 s in all, so 2.5 s leaves time for it to end and for the hand to
  // be sorted.
  StepSeconds(2.5);
  EXPECT_EQ(mine->CardIds(), (std::vector<int32_t>{102, 105, 201}));
  mine->OnClickSort();
  EXPECT_EQ(mine->sortType, PlayerDeckView::SORT_TYPE::SUIT);
  EXPECT_EQ(mine->CardIds(), (std::vector<int32_t>{102, 105, 201}));
  mine->OnClickSort();
  EXPECT_EQ(mine->sortType, PlayerDeckView::SORT_TYPE::NUMBER);
  // By number, 201 is a one and comes before 102 and 105. By suit it comes last, which is why this
  // hand tells the two orders apart.
  EXPECT_EQ(mine->CardIds(), (std::vector<int32_t>{201, 102, 105}));
  mine->OnClickSort();
  EXPECT_EQ(mine->CardIds(), (std::vector<int32_t>{102, 105, 201}));
}

}  // namespace
}  // namespace dobon::match_scene

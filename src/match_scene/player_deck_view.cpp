/*
 * Turns pointer input, button presses and the turn timer into one move for the local hand, and
 * lays out the cards of both kinds of hand. StartSelectHand opens a choice; in each frame Update
 * reads the pointer, which may select or drag a card, and then moves the cards towards their slots
 * in cardLayoutList. OnButtonDrop, OnButtonPass and OnTimeupSelectHand close the choice through
 * EndSelect before anything is reported to the DeckView. These handlers check isSelectingDropCard,
 * so the first one to run wins and later ones do nothing. OtherDeckView takes no input and just
 * deals, plays and reveals its cards.
 */
#include "match_scene/player_deck_view.h"

#include <algorithm>
#include <cmath>

#include "content/audio_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "match/dobon_const.h"
#include "match/dobon_logic.h"
#include "match/game.h"
#include "match_scene/deck_view.h"
#include "match_scene/timer_view.h"
#include "match_scene/trump_card.h"
#include "match_scene/ui_group.h"

namespace dobon::match_scene {
namespace {

using match::DobonConst;

void PlayButtonSE() {
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
}

void StopTimer() {
  if (TimerView* timer = TimerView::Instance()) timer->StopTimer();
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void PlayerDeckView::Init(DeckView* table) {
  DeckLayout::Init(table);
  enableDrag = false;
  sorted = false;
  lerpSpeed = 10.0f;
  if (fx_burst_warnig) fx_burst_warnig->SetActive(false);
}

void PlayerDeckView::DealCard(TrumpCard* card) {
  if (!card) return;
  card->GetTransform().SetRotation(engine::Quaternion::Euler(TrumpCard::rot_omote));
  DeckLayout::DealCard(card);
  sorted = false;
}

void PlayerDeckView::SortDeck() {
  const bool bySuit = sortType == SORT_TYPE::SUIT;
  std::stable_sort(deck.begin(), deck.end(), [bySuit](const TrumpCard* a, const TrumpCard* b) {
    // Null entries go to the end, and two nulls compare as equal, which keeps the ordering valid
    // for std::stable_sort.
    if (!a || !b) return a && !b;
    // Ids are suit * 100 + number, so plain id order groups by suit: 211 comes before 402. By
    // number, 402 (a two) comes before 211 (a jack), and equal numbers fall back to the suit.
    if (bySuit) return a->cardId < b->cardId;
    const int32_t na = DobonConst::GetCardNum(a->cardId);
    const int32_t nb = DobonConst::GetCardNum(b->cardId);
    if (na != nb) return na < nb;
    return DobonConst::GetCardSuite(a->cardId) < DobonConst::GetCardSuite(b->cardId);
  });
}

void PlayerDeckView::OnClickSort() {
  // The first click after a deal keeps sortType, because DealCard clears sorted; a further click
  // on a sorted hand switches between suit and number.
  if (sorted) sortType = sortType == SORT_TYPE::SUIT ? SORT_TYPE::NUMBER : SORT_TYPE::SUIT;
  SortDeck();
  sorted = true;
}

void PlayerDeckView::StartSelectHand(std::span<const int32_t> playable) {
  selectableCardList.assign(playable.begin(), playable.end());
  enableDrag = false;
  isDragging = false;
  selectedCardId = 0;
  // Must be set, with isDragging cleared, before UpdateSelectable, which otherwise returns early
  // and leaves the cards and buttons as they were.
  isSelectingDropCard = true;
  UpdateSelectable();
  if (match::Game::Instance().enableTimer) {
    if (TimerView* timer = TimerView::Instance())
      timer->StartTimer([this] { OnTimeupSelectHand(); });
  }
}

void PlayerDeckView::UpdateSelectable() {
  lerpSpeed = 20.0f;
  if (!isSelectingDropCard || isDragging) return;
  enableDrag = false;
  for (TrumpCard* card : deck) {
    if (!card) continue;
    if (Contains(selectableCardList, card->cardId)) {
      card->selectable = true;
      card->set_color_type(TrumpCard::COLOR_TYPE::NORMAL);
      if (card->selected) {
        selectedCardId = card->cardId;
        enableDrag = true;
      }
    } else {
      card->selectable = false;
      card->selected = false;
      card->set_color_type(TrumpCard::COLOR_TYPE::DARK);
    }
  }
  UIGroup* bar = UIGroup::Instance();
  if (!bar) return;
  const match::Game& game = match::Game::Instance();
  const match::Player* me = game.MyPlayer();
  bar->ShowButtonTakeCard(true, [this] { OnTakeCard(); });
  bar->EnableButtonTakeCard(me && !me->isTaked);
  bar->ShowButtonDropCard(true, [this] { OnButtonDrop(); });
  bar->EnableButtonDropCard(enableDrag);
  // Passing is offered just when lastCardId is set. OnTimeupSelectHand tests the same value, so a
  // timeout passes under the same condition.
  if (game.lastCardId != 0)
    bar->ShowButtonPass(true, [this] { OnButtonPass(); });
  else
    bar->ShowButtonPass(false, nullptr);
  bar->ShowButtonCancel(false, nullptr);
}

void PlayerDeckView::UnchooseAll() {
  for (TrumpCard* card : deck)
    if (card) card->selected = false;
}

void PlayerDeckView::Update() {
  if (node_link) GetTransform().SetPosition(node_link->GetTransform().Position());
  if (isSelectingDropCard) UpdateSelection();
  UpdateLayout(false);
}

// While the pointer is held, a hit on a playable card selects it and further movement on the same
// card starts a drag. Releasing the pointer ends the drag and may play the card.
void PlayerDeckView::UpdateSelection() {
  const engine::EventSystem& input = GetEngine().Events();
  if (camera) {
    const engine::Vec2 p = input.PrimaryPointerPosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({p.x, p.y, 1.0f});
    world.z = -1.0f;
    posPressCurrent = world;
  }
  if (input.PrimaryPointerHeld()) {
    const auto hit = engine::Physics::Raycast(GetEngine(), posPressCurrent, {0.0f, 0.0f, 1.0f},
                                              kRayLength, rayhitLayer);
    if (!hit || isDragging) return;
    TrumpCard* card = hit->object->GetComponent<TrumpCard>();
    if (card && card != lastSelectedCard) {
      if (card->selectable) {
        // The old choice is cleared before the new one is set, since UpdateSelectable takes
        // selectedCardId from the last selected card it meets.
        UnchooseAll();
        posPressStart = posPressCurrent;
        card->selected = true;
        lastSelectedCard = card;
        selectedCardId = card->cardId;
        UpdateSelectable();
      }
    } else if (card && card == lastSelectedCard && enableDrag) {
      const engine::Vec3 d = posPressCurrent - posPressStart;
      // Small movements still count as a tap: a shift of (0.01, 0.01) is about 0.014 and stays
      // below 0.02, while (0.02, 0.01) is about 0.022 and starts the drag.
      if (std::sqrt(d.x * d.x + d.y * d.y) > kDragStart) {
        isDragging = true;
        // Forgetting the card lets the next press select it afresh and record a new posPressStart
        // after a drag that did not play it.
        lastSelectedCard = nullptr;
      }
    }
    isPressed = true;
    return;
  }
  isPressed = false;
  if (!isDragging) return;
  // Just the upward travel counts. A drag that ends lower leaves the card selected, and
  // UpdateLayout brings it back to its raised slot.
  if (posPressCurrent.y - posPressStart.y > kDropHeight && isSelectingDropCard) {
    OnButtonDrop();
  }
  isDragging = false;
}

void PlayerDeckView::OnButtonDrop() {
  if (!isSelectingDropCard) return;
  // EndSelect clears the marks on the cards but not selectedCardId, which is still needed for the
  // call to the table below.
  EndSelect();
  PlayButtonSE();
  StopTimer();
  if (DeckView* table = deckView.Get()) table->OnSelectHand(selectedCardId);
}

void PlayerDeckView::OnButtonPass() {
  if (!isSelectingDropCard) return;
  EndSelect();
  StopTimer();
  PlayButtonSE();
  if (DeckView* table = deckView.Get()) table->OnSelectPass();
}

void PlayerDeckView::OnTakeCard() {
  PlayButtonSE();
  StopTimer();
  if (UIGroup* bar = UIGroup::Instance()) bar->EnableButtonTakeCard(false);
  if (DeckView* table = deckView.Get()) table->OnSelectTake();
}

void PlayerDeckView::OnButtonCancel() {
  if (!isSelectingDropCard) return;
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->PlayCancelSE();
  UnchooseAll();
  UpdateSelectable();
}

// When time runs out, a card already selected is played; failing that, the turn is passed if
// lastCardId allows it, and otherwise a random card of the hand is chosen.
void PlayerDeckView::OnTimeupSelectHand() {
  if (!isSelectingDropCard) return;
  if (selectedCardId != 0) {
    OnButtonDrop();
    return;
  }
  if (match::Game::Instance().lastCardId != 0) {
    OnButtonPass();
    return;
  }
  if (!deck.empty()) {
    DeckView* table = deckView.Get();
    const std::size_t i = table ? table->Random().Below(static_cast<uint32_t>(deck.size())) : 0;
    if (deck[i]) selectedCardId = deck[i]->cardId;
  }
  OnButtonDrop();
}

void PlayerDeckView::EndSelect() {
  isSelectingDropCard = false;
  for (TrumpCard* card : deck) {
    if (!card) continue;
    card->selected = false;
    card->selectable = false;
    card->set_color_type(TrumpCard::COLOR_TYPE::NORMAL);
  }
  if (UIGroup* bar = UIGroup::Instance()) {
    bar->EnableButtonTakeCard(false);
    bar->EnableButtonDropCard(false);
  }
}

void PlayerDeckView::ClearSelect() {
  enableDrag = false;
  isPressed = false;
  for (TrumpCard* card : deck) {
    if (!card) continue;
    card->selectable = false;
    card->selected = false;
  }
}

void PlayerDeckView::EndDrag() {
  if (isSelectingDropCard) OnButtonDrop();
}

void PlayerDeckView::DropCard(std::span<const int32_t> cardIds, OnReadyDrop onReady) {
  const std::vector<TrumpCard*> given = TakeOut(cardIds);
  if (onReady) onReady(given);
  cardLayoutList = CalcLayout(GetTransform().Position(), static_cast<int>(deck.size()));
}

void PlayerDeckView::OpenHand(std::span<const int32_t> /*cardIds*/) {
  if (deck.empty()) return;
  angle = 0.5f;
  lerpSpeed = lerpSpeedRot = 10.0f;
  // The offset shrinks in place, so the return on an empty hand matters: the deck is cleared
  // below, and a second call then leaves the offset alone.
  card_offset_x *= 0.9f;
  const std::vector<CardLayout> slots = CalcLayout(
      GetTransform().Position() + engine::Vec3{0.0f, 0.1f, 0.0f}, static_cast<int>(deck.size()));
  for (std::size_t i = 0; i < deck.size() && i < slots.size(); ++i)
    if (deck[i]) deck[i]->MoveTo(slots[i], kDealMoveSec);
  // With the deck emptied, Update no longer pulls these cards back to their hand slots while they
  // move to the opened ones.
  deck.clear();
  cardLayoutList.clear();
}

void PlayerDeckView::UpdateLayout(bool immediate) {
  const engine::Vec3 travel = posPressCurrent - posPressStart;
  for (std::size_t i = 0; i < deck.size(); ++i) {
    TrumpCard* card = deck[i];
    if (!card || card->isBusy()) continue;
    if (i >= cardLayoutList.size()) break;
    const CardLayout& slot = cardLayoutList[i];
    engine::Vec3 target = slot.WorldPosition();
    if (card->selected) {
      if (isDragging) target = target + engine::Vec3{travel.x, travel.y, 0.0f};
      // The lift follows the slot's rotation, so a tilted card rises along its own upright axis
      // rather than straight up.
      target = target +
               engine::Quaternion::Euler(slot.rotation) * engine::Vec3{0.0f, selected_offset, 0.0f};
    }
    Follow(*card, target, slot.scale, slot.rotation, immediate);
  }
  if (fx_burst_warnig) fx_burst_warnig->SetActive(deck.size() > static_cast<std::size_t>(10));
}

void OtherDeckView::DealCard(TrumpCard* card) {
  if (!card) return;
  card->GetTransform().SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, -180.0f}));
  DeckLayout::DealCard(card);
}

void OtherDeckView::DropCard(std::span<const int32_t> cardIds, OnReadyDrop onReady) {
  const std::vector<TrumpCard*> given = TakeOut(cardIds);
  // The played card starts from the last slot.
  deck.insert(deck.end(), given.begin(), given.end());
  // UpdateLayout needs as many cards as slots here. With five slots and one card played, four
  // remain; putting the played card back at the end makes five again, so it takes the fifth slot
  // before it is removed for good.
  UpdateLayout(true);
  Remove(given);
  if (onReady) onReady(given);
  cardLayoutList = CalcLayout(GetTransform().Position(), static_cast<int>(deck.size()));
}

void OtherDeckView::OpenHand(std::span<const int32_t> cardIds) {
  std::vector<int32_t> ids(cardIds.begin(), cardIds.end());
  match::DobonLogic::SortCards(ids);
  if (deck.empty()) return;
  // The sorted ids are assigned by position, so the hand opens in order whatever ids its cards
  // held before.
  for (std::size_t i = 0; i < deck.size() && i < ids.size(); ++i) {
    if (!deck[i]) continue;
    deck[i]->cardId = ids[i];
    deck[i]->UpdateUV();
  }
  ura = false;
  card_offset_z = -card_offset_z;
  lerpSpeed = lerpSpeedRot = 10.0f;
  const std::vector<CardLayout> slots = CalcLayout(
      GetTransform().Position() - engine::Vec3{0.0f, 0.1f, 0.0f}, static_cast<int>(deck.size()));
  for (std::size_t i = 0; i < deck.size() && i < slots.size(); ++i)
    if (deck[i]) deck[i]->MoveTo(slots[i], kDealMoveSec);
  deck.clear();
  cardLayoutList.clear();
}

void OtherDeckView::UpdateLayout(bool immediate) {
  if (deck.size() != cardLayoutList.size()) return;
  for (std::size_t i = 0; i < deck.size(); ++i) {
    TrumpCard* card = deck[i];
    if (!card) continue;
    const CardLayout& slot = cardLayoutList[i];
    Follow(*card, slot.WorldPosition(), slot.scale, slot.rotation, immediate);
  }
}

}  // namespace dobon::match_scene

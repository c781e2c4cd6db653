/*
 * Moves a set of card objects between the stock, the hands and the field. A card object has no
 * lasting identity: GetCard takes the front one of the stock and gives it the id it is to show.
 * `cards` lists them all, while stackedCards, the hands and fieldCards hold those in each place,
 * so a card must leave one list as it joins another. Deals, draws and plays run as routines under
 * Guarded; isBusy is raised by the public call that starts them and dropped when they end.
 */
#include "match_scene/deck_view.h"

#include <algorithm>
#include <exception>
#include <string>

#include "content/ingame_sound.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/template_registry.h"
#include "match/game.h"
#include "match_scene/deck_layout.h"
#include "match_scene/field_deck.h"
#include "match_scene/table_math.h"
#include "match_scene/trump_card.h"

namespace dobon::match_scene {
namespace {

void PlayDealSound() {
  if (content::IngameSound* sound = content::IngameSound::Instance()) sound->PlayDealCard();
}

}  // namespace

std::optional<int> DeckView::ScreenSeat(const match::Game& game, int32_t seat) {
  if (seat < 0 || seat > 3) return std::nullopt;
  return game.SeatIndex(seat);
}

DeckLayout* DeckView::ViewOf(int32_t who) const {
  const auto seat = ScreenSeat(match::Game::Instance(), who);
  return seat ? views[static_cast<std::size_t>(*seat)] : nullptr;
}

void DeckView::Init(Listener* scene) {
  listener_ = scene;
  listenerLife_ = dynamic_cast<engine::Component*>(scene);
  isBusy = false;
  cards.clear();
  stackedCards.clear();
  fieldCards.clear();
  for (int i = 0; i < kCardCount; ++i) {
    auto* card = engine::TemplateRegistry::Instantiate<TrumpCard>(cardTemplate, &Owner());
    if (!card) {
      GetEngine().ReportError("The card table has no card template " + cardTemplate);
      break;
    }
    card->SetActive(false);
    cards.push_back(card);
    stackedCards.push_back(card);
  }
  for (DeckLayout* view : views)
    if (view) view->Init(this);
  if (field) field->Init(this);
}

DeckView::Listener* DeckView::ListenerIfAlive() const {
  if (!listener_) return nullptr;
  engine::Component* life = dynamic_cast<engine::Component*>(listener_);
  // A listener that is a scene object must still live.
  if (life && !listenerLife_.Get()) return nullptr;
  return listener_;
}

// Given in the table's frame so that StackCard can add an offset there before turning the sum into
// world space. Without stockPos the stock lies at the table's origin.
engine::Vec3 DeckView::StockAnchor() const {
  return stockPos ? GetTransform().InverseTransformPoint(stockPos->GetTransform().Position())
                  : engine::Vec3{};
}

TrumpCard* DeckView::GetCard(int32_t cardId) {
  if (stackedCards.empty()) return nullptr;
  TrumpCard* card = stackedCards.front();
  stackedCards.erase(stackedCards.begin());
  card->cardId = cardId;
  card->SetActive(true);
  card->UpdateUV();
  return card;
}

void DeckView::StackCard(engine::Vec3 offset) {
  const engine::Vec3 base = GetTransform().TransformPoint(StockAnchor() + offset);
  const engine::Quaternion down = engine::Quaternion::Euler(TrumpCard::rot_ura);
  // Cards restacked from the field may still carry old marks, so each is reset as it is laid. Card
  // 10 lies 0.007 lower and 0.01 further along z than card 0, the next to be dealt.
  for (std::size_t i = 0; i < stackedCards.size(); ++i) {
    TrumpCard* card = stackedCards[i];
    const float k = static_cast<float>(i);
    card->SetActive(true);
    card->isMoving = false;
    card->SetPlacement(base + engine::Vec3{0.0f, -0.0007f * k, 0.001f * k}, stockScale, down);
    card->selectable = false;
    card->selected = false;
    card->set_color_type(TrumpCard::COLOR_TYPE::NORMAL);
  }
}

void DeckView::Clear() {
  for (TrumpCard* card : cards) {
    card->isMoving = false;
    card->selected = false;
    card->selectable = false;
    card->SetActive(false);
  }
  // The whole set goes back whatever list each card was in, so the hands and the field must be
  // emptied below, or a card would be in two places.
  stackedCards = cards;
  fieldCards.clear();
  for (DeckLayout* view : views) {
    if (!view) continue;
    view->deck.clear();
    view->cardLayoutList.clear();
  }
  if (field) field->Clear();
}

void DeckView::StopPresentations() {
  StopAllCoroutines();
  // Stopped routines do not reach the end of Guarded, so the flag is cleared here.
  isBusy = false;
}

void DeckView::Refresh() {
  // From a clean table, so a second rebuild leaves every card once.
  Clear();
  const match::Game& game = match::Game::Instance();
  // Hands come first because they draw from the stock; StackCard must be last, to lay out only
  // what is left.
  for (int i = 0; i < 4; ++i) {
    DeckLayout* view = views[static_cast<std::size_t>(i)];
    const match::Player* seat = game.GetPlayer(game.IndexFromMe(i));
    if (view && seat) view->Refresh(*seat);
  }
  if (field) field->Refresh();
  StackCard({});
}

engine::Routine DeckView::Guarded(engine::Routine inner, const char* what) {
  try {
    co_await std::move(inner);
  } catch (const std::exception& e) {
    GetEngine().ReportError(std::string("The card table's ") + what + " failed: " + e.what());
  } catch (...) {
    GetEngine().ReportError(std::string("The card table's ") + what + " failed");
  }
  // Reached after success and failure alike, so a routine such as DoDrop can return early without
  // releasing the table itself.
  isBusy = false;
}

void DeckView::StartGuarded(engine::Routine inner, const char* what) {
  if (!StartCoroutine(Guarded(std::move(inner), what))) isBusy = false;
}

void DeckView::StartDealCard(bool immediate) {
  isBusy = true;
  if (!immediate) {
    StartGuarded(DoDeal(), "deal");
    return;
  }
  Refresh();
  isBusy = false;
  if (Listener* scene = ListenerIfAlive()) scene->OnDealEnd();
}

engine::Routine DeckView::DoDeal() {
  match::Game& game = match::Game::Instance();
  // The local hand is shuffled so that its cards arrive unordered; the match hand and the view are
  // both sorted after the last pass.
  if (match::Player* me = game.MyPlayer()) me->ShuffleDeck(random_);
  Clear();
  StackCard({});
  for (int i = 0; i < 4; ++i) {
    DeckLayout* view = views[static_cast<std::size_t>(i)];
    const match::Player* seat = game.PlayerFromMe(i);
    // Slots for the full hand are made beforehand, because DealCard ignores a card that finds no
    // slot.
    if (view && seat) view->InitDeck(seat->deck.span());
  }
  co_await engine::WaitForSeconds(kDealWaitSec);
  for (int r = 0; r < kDealPasses; ++r) {
    for (int32_t s = 0; s < 4; ++s) {
      const match::Player& seat = game.players[static_cast<std::size_t>(s)];
      // A seat of 3 cards is passed over in passes 3 and 4, without spending a frame. Here s is a
      // match seat, which ViewOf turns into a screen seat; the loop above counts screen seats.
      if (seat.deck.size() <= static_cast<std::size_t>(r)) continue;
      if (TrumpCard* card = GetCard(seat.deck[static_cast<std::size_t>(r)])) {
        if (DeckLayout* view = ViewOf(s)) view->DealCard(card);
      }
      if (s == game.myPlayerIndex) PlayDealSound();
      co_await engine::NextFrame();
    }
  }
  co_await engine::WaitForSeconds(kDealWaitSec);
  if (match::Player* me = game.MyPlayer()) me->SortDeck();
  if (views[0]) views[0]->SortDeck();
  PlayDealSound();
  co_await engine::WaitForSeconds(kDealWaitSec);
  isBusy = false;
  if (Listener* scene = ListenerIfAlive()) scene->OnDealEnd();
}

void DeckView::TakeCard(int32_t who, std::span<const int32_t> cardIds) {
  isBusy = true;
  if (!ViewOf(who)) {
    isBusy = false;
    return;
  }
  // The ids are copied because the routine runs on after this call, when the caller's span may no
  // longer be valid.
  StartGuarded(DoTake(who, std::vector<int32_t>(cardIds.begin(), cardIds.end())), "draw");
}

engine::Routine DeckView::DoTake(int32_t who, std::vector<int32_t> cardIds) {
  DeckLayout* view = ViewOf(who);
  engine::WeakRef<DeckLayout> viewRef(view);
  for (int32_t id : cardIds) {
    // Tested for each card, so a draw that empties the stock halfway can restack and go on. If
    // nothing can be restacked, GetCard gives null and the id is skipped.
    if (stackedCards.empty()) co_await DoRestack();
    DeckLayout* v = viewRef.Get();
    if (!v) break;
    if (TrumpCard* card = GetCard(id)) v->TakeCard(card);
    co_await engine::NextFrame();
  }
  std::function<bool()> moving = [viewRef] {
    DeckLayout* v = viewRef.Get();
    return v && v->isBusy();
  };
  co_await engine::WaitWhile(moving);
  if (views[0] && viewRef.Get() == views[0]) views[0]->SortDeck();
  isBusy = false;
}

engine::Routine DeckView::DoRestack() {
  // Without a card in play there is nothing to rebuild the stock from.
  if (fieldCards.empty() || !field) co_return;
  field->ClearField();
  std::function<bool()> sliding = [this] { return field && field->isBusy(); };
  co_await engine::WaitWhile(sliding);
  TrumpCard* top = fieldCards.back();
  // The card on top stays in play: of 30 played cards, 29 join the stock and 1 remains.
  fieldCards.pop_back();
  for (TrumpCard* card : fieldCards) stackedCards.push_back(card);
  fieldCards.assign(1, top);
  const engine::Vec3 from{2.0f, 0.0f, 0.0f};
  StackCard(from);
  const engine::Vec3 anchor = StockAnchor();
  const float baseX = GetTransform().TransformPoint(anchor).x;
  // The offset is measured in world space, so the table's scale and turn count. Only x slides; the
  // y and z steps from StackCard stay.
  const float fromX = GetTransform().TransformPoint(anchor + from).x - baseX;
  float f = 0.0f;
  while (f < 1.0f) {
    co_await engine::NextFrame();
    // Bounded at 1, so the pile ends at baseX. A frame of 0.02 s adds 0.04, which makes 25 frames.
    f = std::min(1.0f,
                 f + kRestackSlideSpeed * static_cast<float>(GetEngine().GetClock().DeltaTime()));
    for (TrumpCard* card : stackedCards) {
      engine::Transform& t = card->GetTransform();
      engine::Vec3 p = t.Position();
      p.x = baseX + fromX * (1.0f - f);
      t.SetPosition(p);
    }
  }
}

void DeckView::DropCard(int32_t who, int32_t cardId) {
  isBusy = true;
  DeckLayout* view = ViewOf(who);
  const auto seat = ScreenSeat(match::Game::Instance(), who);
  if (!view || !seat) {
    isBusy = false;
    return;
  }
  try {
    view->EndSelect();
    const int32_t ids[] = {cardId};
    const int s = *seat;
    // The hand calls back with the cards it gave up; the hold taken above lasts until DoDrop ends
    // under Guarded.
    view->DropCard(ids, [this, s](std::vector<TrumpCard*> given) {
      StartGuarded(DoDrop(s, std::move(given)), "play");
    });
  } catch (...) {
    isBusy = false;
  }
}

engine::Routine DeckView::DoDrop(int screenSeat, std::vector<TrumpCard*> given) {
  if (given.empty()) co_return;
  // The last one pushed counts as the top card, the one DoRestack keeps.
  for (TrumpCard* card : given) fieldCards.push_back(card);
  if (content::IngameSound* sound = content::IngameSound::Instance()) sound->PlayDropCard();
  if (field) field->DropCard(screenSeat, given, false);
  std::function<bool()> sliding = [this] { return field && field->isBusy(); };
  co_await engine::WaitWhile(sliding);
}

void DeckView::OpenHand(int32_t who, std::span<const int32_t> cardIds) {
  if (DeckLayout* view = ViewOf(who)) view->OpenHand(cardIds);
}

void DeckView::StartSelectHand(std::optional<std::span<const int32_t>> playable) {
  if (!views[0]) return;
  // An empty list is not the same as none: it is passed on as no playable card, while none asks
  // the match.
  if (playable) {
    views[0]->StartSelectHand(*playable);
    return;
  }
  const match::Game& game = match::Game::Instance();
  const match::Player* me = game.MyPlayer();
  if (!me) return;
  const match::CardList ids = me->FindSelectableCards(game);
  views[0]->StartSelectHand(ids.span());
}

void DeckView::EndSelect() {
  if (views[0]) views[0]->EndSelect();
}

void DeckView::OnSelectHand(int32_t cardId) {
  if (Listener* scene = ListenerIfAlive()) scene->OnSelectHand(cardId);
}

void DeckView::OnSelectPass() {
  if (Listener* scene = ListenerIfAlive()) scene->OnSelectPass();
}

void DeckView::OnSelectTake() {
  if (Listener* scene = ListenerIfAlive()) scene->OnSelectTake();
}

}  // namespace dobon::match_scene

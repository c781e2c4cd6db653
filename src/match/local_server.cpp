/*
 * Runs the rules of one match in the process and reports each step as a notice, either straight to
 * a sink or into the game's queue. StartGame deals and names the first seat; then the current seat
 * calls TakeCard, DropCard or Pass, and AdvanceTurn moves on. A dropped card that others can
 * answer holds the turn until each of them has called Dobon, and an eight holds it until
 * SelectWild. Each hand is kept three ways, as a sorted list, a bit set and a sum of numbers,
 * which must change together. EndMatch scores the hands from the seat states, so those are set
 * before it is called.
 */
#include "match/local_server.h"

#include <bit>
#include <memory>

#include "match/dobon_const.h"
#include "match/game.h"
#include "match/notices.h"

namespace dobon::match {
namespace {

using STATE = LocalServer::PlayerState::STATE;

// The sum of the card numbers, suits ignored: 104 and 211 give 4 + 11 = 15. This is what a dobon
// compares with the number on the field.
int32_t FaceSum(const CardList& deck) {
  int32_t sum = 0;
  for (int32_t card : deck) sum += DobonConst::GetCardNum(card);
  return sum;
}

// One bit per card, so an id held twice would count once.
CardSet CardsOf(const CardList& deck) {
  CardSet cards = 0;
  for (int32_t card : deck) cards |= DobonConst::CardBit(card);
  return cards;
}

// Points for scoring, looked up by card number; not the same measure as FaceSum.
int32_t HandValue(const CardList& deck) {
  int32_t h = 0;
  for (int32_t card : deck) h += LocalServer::PointTable[DobonConst::GetCardNum(card)];
  return h;
}

}  // namespace

// With a sink the notice lives on the stack and is valid only during the call; without one the
// game's queue owns it. When notices are discarded the match still advances, but nothing is built.
// A sink runs inside the step that emits, so the callers update the state a notice tells of first.
template <typename N, typename... Args>
void LocalServer::Emit(Args&&... args) {
  if (discardNotices_) return;
  if (sink_ != nullptr) {
    N notice(std::forward<Args>(args)...);
    sink_->OnServerNotice(notice);
    return;
  }
  game_->noticeCommands.push_back(std::make_unique<N>(std::forward<Args>(args)...));
}

// A null game selects the shared instance. The sink, the random source and the discard switch are
// not touched here and carry over to the next match.
void LocalServer::Init(Game* game) {
  game_ = game != nullptr ? game : &Game::Instance();
  currentPlayer_ = 0;
  lastPlayer_ = 0;
  currentSuit_ = currentNumber_ = 0;
  // 1 is the normal draw; only values above it mean a penalty is pending.
  takeCardCount_ = 1;
  forceSkip_ = isReverse_ = isWaitingWild8_ = isWaitingDobon_ = isWaitingDobonReturn_ = false;
  started_ = ended_ = false;
  for (int32_t i = 0; i < 4; ++i) playerState_[i] = PlayerState{i, STATE::INPLAY, 0, {}, false};
  faceSum_.fill(0);
  handCards_.fill(0);
  stackedCards_.clear();
  stackHead_ = 0;
  dropedCards_.clear();
}

// The draw count alone does not say which card caused the penalty; the number in force does, so at
// most one of the two flags is set.
FieldView LocalServer::Field() const {
  const bool pending = takeCardCount_ > 1;
  return FieldView{dropedCards_.empty() ? DobonConst::NULL_CARD : dropedCards_.back(), currentSuit_,
                   currentNumber_, pending && currentNumber_ == DobonConst::NUMBER_2,
                   pending && currentNumber_ == DobonConst::NUMBER_3};
}

// Uses the deal stored in the game if there is one, else shuffles its own. A refused deal returns
// before started_ is set and before any notice, so the call can be repeated.
bool LocalServer::StartGame() {
  if (game_ == nullptr || started_) return false;
  std::array<CardList, 4> hands;
  int32_t first = 0;
  stackedCards_.clear();
  stackHead_ = 0;
  if (game_->singleDeck) {
    hands = *game_->singleDeck;
    if (!DobonLogic::IsFullDeal(hands, game_->singleStack.span()) ||
        !DobonConst::IsSeat(game_->startPlayerIndex)) {
      return false;
    }
    stackedCards_ = game_->singleStack;
    first = game_->startPlayerIndex;
  } else {
    // Ids are suit * 100 + number, four suits of thirteen. After four hands of five, 32 of the 52
    // cards remain.
    for (int32_t suit = DobonConst::SUIT_SPADE; suit <= DobonConst::SUIT_DIA; ++suit) {
      for (int32_t n = DobonConst::NUMBER_A; n <= DobonConst::NUMBER_K; ++n) {
        stackedCards_.push_back(suit * 100 + n);
      }
    }
    DobonLogic::Shuffle(std::span<int32_t>(stackedCards_.data(), stackedCards_.size()), random_);
    // Each seat in turn takes five consecutive cards from the front.
    for (CardList& hand : hands) {
      for (int32_t k = 0; k < DobonConst::DEAL_CARD_COUNT; ++k) {
        // Cards are taken by moving stackHead_ forward; the list itself is not shortened.
        hand.push_back(stackedCards_[static_cast<std::size_t>(stackHead_++)]);
      }
    }
    first = static_cast<int32_t>(random_.Below(4));
  }
  for (int32_t i = 0; i < 4; ++i) {
    // A full deal holds every card once: the hand sorted is its set read in order.
    CardList& deck = playerState_[i].deck;
    handCards_[i] = CardsOf(hands[i]);
    deck.clear();
    // rest & (rest - 1) clears the lowest set bit, so each pass appends the next card in order.
    for (CardSet rest = handCards_[i]; rest != 0; rest &= rest - 1) {
      deck.push_back(DobonConst::SlotCard(std::countr_zero(rest)));
    }
    faceSum_[i] = FaceSum(deck);
    // The deal notice is to carry the sorted hands, so they are copied back.
    hands[i] = deck;
  }
  started_ = true;
  currentPlayer_ = first;
  takeCardCount_ = 1;
  dropedCards_.clear();
  Emit<NoticeDealCard>(hands, StackCount(), first);
  Emit<NoticeTurnPlayer>(first);
  return true;
}

// Turns the played cards into a new draw pile, except the top one, which stays as the card on the
// field. From 101, 205, 308 the first two are shuffled and 308 stays. With a single card played
// the pile remains empty, which TakeCard treats as exhausted.
void LocalServer::Restack() {
  if (dropedCards_.empty()) return;
  const int32_t top = dropedCards_.back();
  stackedCards_.clear();
  stackHead_ = 0;
  for (std::size_t i = 0; i + 1 < dropedCards_.size(); ++i)
    stackedCards_.push_back(dropedCards_[i]);
  DobonLogic::Shuffle(std::span<int32_t>(stackedCards_.data(), stackedCards_.size()), random_);
  dropedCards_.clear();
  dropedCards_.push_back(top);
}

// Draws as many cards as are due, then ends the match if the hand is too large or the pile gave
// out. The turn does not move: the seat may still drop a card or pass.
void LocalServer::TakeCard(int32_t seat) {
  if (!Active() || seat != currentPlayer_) return;
  PlayerState& player = playerState_[seat];
  CardList drawn;
  bool exhausted = false;
  for (int32_t k = 0; k < takeCardCount_; ++k) {
    // Checked before each card, so a penalty can use up the old pile and continue from the
    // reshuffled one.
    if (StackCount() == 0) Restack();
    if (StackCount() == 0) {
      // Only the card on the field is left: the seat gets what there was.
      exhausted = true;
      break;
    }
    drawn.push_back(stackedCards_[static_cast<std::size_t>(stackHead_++)]);
  }
  for (int32_t card : drawn) {
    // The hand stays sorted: the card goes after the cards of lower bits.
    const CardSet bit = DobonConst::CardBit(card);
    // Counting the held cards below this bit gives the insert position: with 101 and 205 held, 113
    // has one card below it and goes to index 1.
    player.deck.insert_at(static_cast<std::size_t>(CardCount(handCards_[seat] & (bit - 1))), card);
    faceSum_[seat] += DobonConst::GetCardNum(card);
    handCards_[seat] |= bit;
  }
  // The penalty is spent, even if the pile could not supply all of it.
  takeCardCount_ = 1;
  Emit<NoticeTakeCard>(seat, drawn);
  if (exhausted || player.deck.size() >= static_cast<std::size_t>(DobonConst::BURST_CARD_COUNT)) {
    player.state = STATE::BURST;
    Emit<NoticeBurst>(seat);
    EndMatch(RESULT_TYPE::BURST);
  }
}

// At least two cards whose numbers add up to the number in force: 104 and 205 answer a nine. A
// single nine does not.
bool LocalServer::CanDobon(const PlayerState& seat) const {
  return (seat.deck.size() >= 2) & (faceSum_[seat.index & 3] == currentNumber_);
}

// Plays a card of the current seat; the null card means a pass, and a card not in the hand is
// ignored. The number in force must be set before the other seats are asked, because CanDobon
// compares with it.
void LocalServer::DropCard(int32_t seat, int32_t cardId) {
  if (!Active() || seat != currentPlayer_) return;
  if (cardId == DobonConst::NULL_CARD) {
    Pass(seat);
    return;
  }
  PlayerState& player = playerState_[seat];
  // The hand is sorted and its set kept with it: the set says where the card is.
  const CardSet bit = DobonConst::CardBit(cardId);
  if ((handCards_[seat] & bit) == 0) return;
  // The held cards below this bit are those before it in the sorted hand, so their count is its
  // index. It must be taken while the set still matches the list.
  player.deck.erase_at(static_cast<std::size_t>(CardCount(handCards_[seat] & (bit - 1))));
  faceSum_[seat] -= DobonConst::GetCardNum(cardId);
  handCards_[seat] &= ~bit;
  lastPlayer_ = seat;
  dropedCards_.push_back(cardId);
  currentSuit_ = DobonConst::GetCardSuite(cardId);
  currentNumber_ = DobonConst::GetCardNum(cardId);

  if (currentNumber_ == DobonConst::NUMBER_2) {
    // Penalties add up: a two answered by a two makes 4, a two followed by a three makes 5. The
    // first one replaces the normal draw of 1 and does not add to it.
    takeCardCount_ = takeCardCount_ >= 2 ? takeCardCount_ + 2 : 2;
  } else if (currentNumber_ == DobonConst::NUMBER_3) {
    takeCardCount_ = takeCardCount_ >= 2 ? takeCardCount_ + 3 : 3;
  }
  if (takeCardCount_ > MAX_TAKE_CARD_COUNT) takeCardCount_ = MAX_TAKE_CARD_COUNT;
  isWaitingWild8_ = currentNumber_ == DobonConst::NUMBER_8;
  if (currentNumber_ == DobonConst::NUMBER_Q) isReverse_ = !isReverse_;
  if (currentNumber_ == DobonConst::NUMBER_J) forceSkip_ = true;

  isWaitingDobon_ = false;
  isWaitingDobonReturn_ = false;
  // Without branches: which seats can answer follows no pattern a processor could guess.
  std::array<int32_t, 4> answering{};
  std::size_t count = 0;
  for (PlayerState& other : playerState_) {
    const bool can = (other.index != seat) & CanDobon(other);
    other.isWaitingDobon = can;
    // The index is written each time but kept only when count grows; otherwise the next seat
    // overwrites it. If seat 0 played and seats 2 and 3 can answer, the list ends as 2, 3. The
    // playing seat never counts, so count is at most 3 and the write stays inside the array.
    answering[count] = other.index;
    count += can ? 1 : 0;
  }
  isWaitingDobon_ = count > 0;
  const SeatList offered(std::span<const int32_t>(answering.data(), count));
  Emit<NoticeDropCard>(seat, static_cast<int32_t>(player.deck.size()), cardId, offered);
  // With an offer open the turn waits; Dobon moves it on once everyone has declined.
  if (offered.empty()) AdvanceTurn();
}

void LocalServer::AdvanceTurn() {
  PlayerState& player = playerState_[currentPlayer_];
  // An empty hand wins only here, after the others had their chance to answer the last card. It is
  // checked before the eight, so a final eight asks for no suit.
  if (player.deck.empty()) {
    player.state = STATE::AGARI;
    EndMatch(RESULT_TYPE::AGARI);
    return;
  }
  if (isWaitingWild8_) {
    Emit<NoticeDoSelectSuit>(currentPlayer_);
    return;
  }
  int32_t next;
  if (forceSkip_) {
    forceSkip_ = false;
    // Two steps reach the same seat in either direction, so the reversal does not matter: from 3,
    // (3 + 2) % 4 = 1.
    next = (currentPlayer_ + 2) % 4;
  } else {
    // Three steps forward are one step back without a negative remainder: from 0 in reverse the
    // next seat is 3.
    next = (currentPlayer_ + (isReverse_ ? 3 : 1)) % 4;
  }
  currentPlayer_ = next;
  Emit<NoticeTurnPlayer>(next);
}

void LocalServer::Pass(int32_t seat) {
  if (!Active() || seat != currentPlayer_) return;
  Emit<NoticePassTurn>(seat);
  AdvanceTurn();
}

void LocalServer::SelectWild(int32_t suit) {
  if (!Active() || !isWaitingWild8_ || !DobonConst::IsSuit(suit)) return;
  // Must be cleared before AdvanceTurn, which would otherwise ask for the suit again. Only the
  // suit changes; the number in force stays 8.
  isWaitingWild8_ = false;
  currentSuit_ = suit;
  // The seat named is the one that played the eight; the turn has not moved yet.
  Emit<NoticeSelectWild>(currentPlayer_, suit);
  AdvanceTurn();
}

// Takes one seat's answer to an offer. In the first round all offered seats must answer before
// anything is decided, so several can win together; the seat that played the card may then be
// offered a return, which a second call answers.
void LocalServer::Dobon(int32_t seat, bool declare) {
  if (!Active() || !DobonConst::IsSeat(seat) || !playerState_[seat].isWaitingDobon) return;
  PlayerState& player = playerState_[seat];
  player.isWaitingDobon = false;

  // Tested first, because in the return round only the seat that played the card is waiting. If it
  // declines, the first declaration stands.
  if (isWaitingDobonReturn_) {
    isWaitingDobonReturn_ = false;
    if (!declare) {
      EndMatch(RESULT_TYPE::DOBON);
      return;
    }
    player.state = STATE::DOBON_RETURN;
    // The declarers become losers before EndMatch, which tells the seats apart by state alone.
    for (PlayerState& other : playerState_) {
      if (other.state == STATE::DOBON) other.state = STATE::DOBON_RETURNED;
    }
    SeatList returner;
    returner.push_back(seat);
    Emit<NoticeDobon>(returner, SeatList{});
    EndMatch(RESULT_TYPE::DOBON_RETURN);
    return;
  }
  if (!isWaitingDobon_) return;
  if (declare) player.state = STATE::DOBON;
  for (const PlayerState& other : playerState_) {
    if (other.isWaitingDobon) return;
  }
  isWaitingDobon_ = false;

  SeatList declarers;
  for (const PlayerState& other : playerState_) {
    if (other.state == STATE::DOBON) declarers.push_back(other.index);
  }
  if (declarers.empty()) {
    AdvanceTurn();
    return;
  }
  PlayerState& played = playerState_[lastPlayer_];
  played.state = STATE::DOBONED;
  SeatList candidates;
  // The hand must again add up to the number on the field. A seat that played its last card holds
  // nothing and gets no return.
  if (CanDobon(played)) {
    played.isWaitingDobon = true;
    isWaitingDobonReturn_ = true;
    candidates.push_back(played.index);
  }
  Emit<NoticeDobon>(declarers, candidates);
  if (candidates.empty()) EndMatch(RESULT_TYPE::DOBON);
}

// Closes the match and works out the scores from the hand values and the seat states. The ranking
// notice goes out before the result notice.
void LocalServer::EndMatch(RESULT_TYPE result) {
  ended_ = true;
  resultType_ = result;
  std::array<int32_t, 4> h{};
  for (int32_t i = 0; i < 4; ++i) h[i] = HandValue(playerState_[i].deck);

  // Which seats put their hand's value into the winners' pool.
  auto feedsPool = [result](STATE state) {
    switch (result) {
      case RESULT_TYPE::AGARI:
        return state != STATE::AGARI;
      case RESULT_TYPE::BURST:
        return false;
      case RESULT_TYPE::DOBON:
        return state != STATE::DOBON;
      case RESULT_TYPE::DOBON_RETURN:
        return state != STATE::DOBON_RETURN;
    }
    return false;
  };
  int32_t pool = 0;
  for (int32_t i = 0; i < 4; ++i) {
    if (feedsPool(playerState_[i].state)) pool += h[i];
  }

  std::array<int32_t, 4> scores{};
  for (int32_t i = 0; i < 4; ++i) {
    const STATE state = playerState_[i].state;
    const int32_t rest = INITIAL_POINT - h[i];
    int32_t score = rest;
    switch (result) {
      case RESULT_TYPE::AGARI:
        // If the other three hold hands worth 10, 20 and 30, the pool is 60 and the winner gets
        // 120 plus twice INITIAL_POINT.
        if (state == STATE::AGARI) score = 2 * pool + 2 * INITIAL_POINT;
        break;
      case RESULT_TYPE::BURST:
        // Multiplying by 7 before dividing by 10 rounds only once.
        score = state == STATE::BURST ? rest / 2 : (7 * h[i] + 7 * INITIAL_POINT) / 10;
        break;
      case RESULT_TYPE::DOBON:
        // Several declarers each get the full amount; the pool is not divided among them.
        if (state == STATE::DOBON) score = 3 * pool + 3 * INITIAL_POINT;
        // Only the seat that played the card has its remainder cut to a third; a seat that took no
        // part keeps it whole.
        if (state == STATE::DOBONED) score = rest / 3;
        break;
      case RESULT_TYPE::DOBON_RETURN:
        if (state == STATE::DOBON_RETURN) score = 4 * pool + 4 * INITIAL_POINT;
        if (state == STATE::DOBON_RETURNED) score = rest / 4;
        break;
    }
    playerState_[i].score = score;
    scores[i] = score;
  }
  Emit<NoticeRanking>(scores);
  Emit<NoticeGameResult>(std::nullopt);
}

}  // namespace dobon::match

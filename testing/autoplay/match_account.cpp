/*
 * Turns a match into readable lines by comparing the state at each call with a stored snapshot.
 * Begin lists the seats and takes the first snapshot, Observe writes what differs and replaces it,
 * and End observes once more before it ranks the scores. Changes that cancel out between two calls
 * therefore leave no trace. The pending eight and the move count live outside the snapshot and
 * carry over from call to call.
 */
#include "testing/autoplay/match_account.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "game_view/card_face.h"
#include "match/dobon_const.h"

namespace dobon::testing {

namespace {

using match::DobonConst;
using STATE = match::Player::STATE;

// The switch has no default, so a compiler can warn when a new state is added. INPLAY, and a value
// outside the enum, reach the return at the end.
const char* StateText(STATE state) {
  switch (state) {
    case STATE::AGARI:
      return "goes out: the hand is empty";
    case STATE::BURST:
      return "bursts";
    case STATE::DOBON:
      return "declares DOBON";
    case STATE::DOBONED:
      return "played the card that was doboned";
    case STATE::DOBON_RETURN:
      return "turns the dobon back";
    case STATE::DOBON_RETURNED:
      return "had the dobon turned back";
    case STATE::END:
      return "is out of the match";
    case STATE::INPLAY:
      break;
  }
  return "is in play";
}

std::string Cards(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " card" : " cards");
}

}  // namespace

// An empty rank marks an id that is not a card; the suit mark is not asked for then.
std::string MatchAccount::CardName(int32_t cardId) {
  const std::string rank = game_view::CardRank(cardId);
  return rank.empty() ? "?" : rank + game_view::CardSuitMark(cardId);
}

std::string MatchAccount::SuitName(int32_t suit) {
  switch (suit) {
    case DobonConst::SUIT_SPADE:
      return "♠ spades";
    case DobonConst::SUIT_HEART:
      return "♥ hearts";
    case DobonConst::SUIT_CLUB:
      return "♣ clubs";
    case DobonConst::SUIT_DIA:
      return "♦ diamonds";
    default:
      return "no suit";
  }
}

// Falls back to the seat index when the player is absent or unnamed. The bracketed number counts
// from one, so index 0 ends in [1].
std::string MatchAccount::SeatName(const match::Game& game, int32_t seat) const {
  const match::Player* p = game.GetPlayer(seat);
  std::string name = p && !p->playerName.empty() ? p->playerName : "seat " + std::to_string(seat);
  return name + " [" + std::to_string(seat + 1) + "]";
}

// Overwrites the values that Observe compares against, so it has to run after the last comparison
// of a call.
void MatchAccount::Snapshot(const match::Game& game) {
  for (int32_t i = 0; i < 4; ++i) {
    const match::Player& p = game.players[static_cast<std::size_t>(i)];
    seats_[static_cast<std::size_t>(i)] = {p.deck.size(), p.isPassed, p.state};
  }
  fieldCount_ = game.fieldHistoryList.size();
  reversed_ = game.isReverse;
}

// Appends to lines_ and leaves moves_ and eight_ as they are, so each match needs an account of
// its own.
void MatchAccount::Begin(const match::Game& game) {
  lines_.push_back("Seats:");
  for (int32_t i = 0; i < 4; ++i) {
    const match::Player& p = game.players[static_cast<std::size_t>(i)];
    std::string who = i == game.myPlayerIndex ? "this app, on auto-play" : "computer";
    lines_.push_back("  " + SeatName(game, i) + "  " + who + ", " + Cards(p.deck.size()) +
                     " in hand");
  }
  lines_.push_back("Cards left in the stock: " + std::to_string(game.remainStackCount));
  if (match::Player const* first = game.GetPlayer(game.startPlayerIndex))
    lines_.push_back(SeatName(game, first->index) + " starts.");
  Snapshot(game);
}

void MatchAccount::Observe(const match::Game& game) {
  const std::size_t field = game.fieldHistoryList.size();
  // Reports only the new entries: with 5 seen before and 7 now, it reads indexes 5 and 6. If the
  // history shrank, the minimum starts the loop at its end and no play is written.
  for (std::size_t k = std::min(fieldCount_, field); k < field; ++k) {
    const match::Game::FieldHistory& played = game.fieldHistoryList[k];
    std::string line = SeatName(game, played.who) + " plays " + CardName(played.dropCardId);
    // The count is the hand as it stands now, not right after this card, so two plays by one seat
    // within one call show the same number.
    if (const match::Player* p = game.GetPlayer(played.who))
      line += " (" + Cards(p->deck.size()) + " left)";
    lines_.push_back(line);
    ++moves_;
    // A later card ends the wait for a suit, and only another eight starts it again.
    eight_.reset();
    if (DobonConst::GetCardNum(played.dropCardId) == DobonConst::NUMBER_8)
      eight_ = Eight{played.who, DobonConst::GetCardSuite(played.dropCardId)};
  }
  if (field < fieldCount_) lines_.push_back("The cards played so far go back into the stock.");
  // The eight's own suit is in force until its player names one; the naming shows as another
  // suit, or, when the eight's own suit is named again, as the turn moving on.
  if (eight_ && game.CurrentSuit != 0 &&
      (game.CurrentSuit != eight_->suit || game.currentPlayerIndex != eight_->seat)) {
    // For an eight of hearts from seat 1, hearts with seat 1 still to move prints nothing. Spades
    // prints at once, and hearts prints once another seat is to move.
    lines_.push_back("  the suit named is " + SuitName(game.CurrentSuit));
    eight_.reset();
  }
  if (game.isReverse != reversed_) lines_.push_back("  the order of play turns round");
  for (int32_t i = 0; i < 4; ++i) {
    const match::Player& p = game.players[static_cast<std::size_t>(i)];
    Seat& was = seats_[static_cast<std::size_t>(i)];
    // Only a net growth counts as a draw: going from 5 to 7 cards is one move of 2 cards. One card
    // played and one drawn between two calls leave the size equal and show only the play.
    if (p.deck.size() > was.handSize) {
      lines_.push_back(SeatName(game, i) + " draws " + Cards(p.deck.size() - was.handSize) + " (" +
                       Cards(p.deck.size()) + " in hand)");
      ++moves_;
    }
    // Writes a pass when the flag goes up, not on each call while it stays set.
    if (p.isPassed && !was.passed) {
      lines_.push_back(SeatName(game, i) + " passes");
      ++moves_;
    }
    if (p.state != was.state) lines_.push_back(SeatName(game, i) + " " + StateText(p.state));
  }
  Snapshot(game);
}

void MatchAccount::End(const match::Game& game) {
  // Brings in the last play and the final states before the move total is printed.
  Observe(game);
  lines_.push_back("The match is over after " + std::to_string(moves_) + " moves.");
  std::array<int32_t, 4> order{};
  std::iota(order.begin(), order.end(), 0);
  // Sorts by falling score, and stability keeps tied seats in seat order. Scores 10, 30, 30, 5
  // give seats 1, 2, 0, 3, with places 1 to 4 and no shared place.
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return game.players[static_cast<std::size_t>(a)].score >
           game.players[static_cast<std::size_t>(b)].score;
  });
  lines_.push_back("Scores:");
  int place = 0;
  for (int32_t seat : order) {
    const match::Player& p = game.players[static_cast<std::size_t>(seat)];
    std::ostringstream row;
    row << "  " << ++place << ". " << SeatName(game, seat) << "  " << p.score << " points, "
        << Cards(p.deck.size()) << " left";
    if (p.state != STATE::INPLAY) row << ", " << StateText(p.state);
    lines_.push_back(row.str());
  }
}

}  // namespace dobon::testing

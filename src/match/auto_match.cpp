/*
 * Plays a whole match in one synchronous loop. A call makes the server emit notices, each of which
 * is executed on the controller at once; the controller answers with screen events, and these wait
 * in events_ until Run pops them and Handle turns them into further calls. The queue keeps a new
 * call from starting while the server is still inside the last one. PlayServerOnly goes without
 * controller and events and reads the server's state directly.
 */
#include "match/auto_match.h"

#include "match/dobon_const.h"
#include "match/game.h"
#include "match/notices.h"
#include "match/player.h"

namespace dobon::match {

namespace {
// The computer seats' choices follow a source apart from the server's shuffles.
constexpr uint64_t kSeatSeed = 0x5deece66dULL;
}  // namespace

AutoMatch::AutoMatch(Game& game, uint64_t seed)
    : game_(game), server_(seed), random_(seed ^ kSeatSeed) {
  // Each notice is applied as the server makes it, in the order it would have been queued.
  server_.SetNoticeSink(this);
}

// Has to seed both sources just as the constructor does. The Game is left alone, so the caller
// prepares it for the next match.
void AutoMatch::Reseed(uint64_t seed) {
  server_.Random().Seed(seed);
  random_.Seed(seed ^ kSeatSeed);
}

std::string_view AutoMatch::CallName(Call::Kind kind) {
  switch (kind) {
    case Call::Kind::StartGame:
      return "StartGame";
    case Call::Kind::TakeCard:
      return "TakeCard";
    case Call::Kind::DropCard:
      return "DropCard";
    case Call::Kind::Pass:
      return "Pass";
    case Call::Kind::SelectWild:
      return "SelectWild";
    case Call::Kind::Dobon:
      return "Dobon";
  }
  return "";
}

// Copies out just the seats that have to answer. A who of -1 and an empty list stand for nobody.
bool AutoMatch::TakeEvent(const ControllerEvent& event) {
  using T = ControllerEvent::EVENT_TYPE;
  Pending pending{event.type, -1, {}};
  switch (event.type) {
    case T::TURN_PLAYER:
      pending.who = static_cast<const EvtTurnPlayer&>(event).who;
      break;
    case T::TAKE_CARD:
      pending.who = static_cast<const EvtTakeCard&>(event).who;
      break;
    case T::SELECT_SUIT:
      pending.who = static_cast<const EvtSelectSuit&>(event).who;
      break;
    case T::DROP_CARD:
      pending.seats = static_cast<const EvtDropCard&>(event).canDobonPlayers;
      break;
    case T::DOBON:
      pending.who = static_cast<const EvtDobon&>(event).canDobonRetPlayer;
      break;
    case T::END_GAME:
      break;
    default:
      return true;  // nothing for the seats to answer
  }
  // Only queued, because this runs while the server is still emitting the notice; an answer from
  // here would re-enter it.
  events_.push_back(pending);
  return true;
}

void AutoMatch::EnqueueEvent(std::unique_ptr<ControllerEvent> event) {
  if (event) TakeEvent(*event);
}

void AutoMatch::OnServerNotice(Command& notice) {
  // The observer sees the notice before it is applied, so the Game still shows the state ahead of
  // it.
  if (observer_ != nullptr) observer_->OnNotice(notice);
  // By name: a cast would compare type names for every notice.
  if (notice.MessageName() == NoticeTurnPlayer::kMessageName) ++turns_;
  notice.Execute(controller_);
}

bool AutoMatch::Run(int32_t maxCalls) {
  events_.clear();
  ended_ = false;
  turns_ = 0;
  calls_ = 0;
  server_.Init(&game_);
  controller_.Init(this, &game_);
  // Reported before the server deals; a default Call is a StartGame with seat and value 0.
  if (observer_ != nullptr) observer_->OnCall(Call{});
  // The deal's notices, too, are applied as they are made.
  if (!server_.StartGame()) return false;
  ++calls_;
  // For this kind Send only reports AfterCall: the call was announced and counted above.
  Send(Call{Call::Kind::StartGame, 0, 0});
  // An empty queue before the end means a stall. The limit is tested between events, and one event
  // can make several calls: with a limit of 10 and 9 calls made, a drop offered to three seats
  // ends at 12.
  while (!ended_ && !events_.empty() && calls_ < maxCalls) {
    // A copy, since Handle can append to events_ while it still reads this event.
    const Pending event = events_.front();
    events_.pop_front();
    Handle(event);
  }
  return ended_;
}

// Makes the call; the server's notices are applied as it makes them. The start call has
// already run on the server.
void AutoMatch::Send(Call call) {
  if (call.kind != Call::Kind::StartGame) {
    if (observer_ != nullptr) observer_->OnCall(call);
    ++calls_;
    switch (call.kind) {
      case Call::Kind::TakeCard:
        server_.TakeCard(call.seat);
        break;
      case Call::Kind::DropCard:
        server_.DropCard(call.seat, call.value);
        break;
      case Call::Kind::Pass:
        server_.Pass(call.seat);
        break;
      case Call::Kind::SelectWild:
        server_.SelectWild(call.value);
        break;
      case Call::Kind::Dobon:
        server_.Dobon(call.seat, call.value != 0);
        break;
      case Call::Kind::StartGame:
        break;
    }
  }
  if (observer_ != nullptr) observer_->AfterCall(call);
}

bool AutoMatch::Declares() {
  // At a chance of 0 no random number is drawn, so the seats' other choices keep their sequence.
  // At 0.3, a draw of 0.29 declines and 0.3 declares.
  return declineChance_ <= 0 || random_.Unit() >= declineChance_;
}

void AutoMatch::OpenTurn(int32_t who) {
  const Player* player = game_.GetPlayer(who);
  if (player == nullptr || player->state != Player::STATE::INPLAY) return;
  // Tested before Think, so a forced pass uses up no random number.
  if (player->forcePassAfterTake) {
    Send({Call::Kind::Pass, who, 0});
    return;
  }
  const int32_t card = player->Think(game_, random_);
  // Without a playable card the seat draws first; the TAKE_CARD event then reopens the turn, and
  // if there is still none, isTaked leads to the pass.
  if (card != DobonConst::NULL_CARD) {
    Send({Call::Kind::DropCard, who, card});
  } else if (player->isTaked) {
    Send({Call::Kind::Pass, who, 0});
  } else {
    Send({Call::Kind::TakeCard, who, 0});
  }
}

void AutoMatch::Handle(const Pending& event) {
  using T = ControllerEvent::EVENT_TYPE;
  switch (event.type) {
    case T::TURN_PLAYER:
      OpenTurn(event.who);
      break;
    case T::TAKE_CARD:
      // After a draw the turn reopens unless the draw ended the match.
      if (!server_.isEnded()) OpenTurn(event.who);
      break;
    case T::SELECT_SUIT: {
      const Player* player = game_.GetPlayer(event.who);
      if (player != nullptr) {
        Send({Call::Kind::SelectWild, player->index, player->ThinkSelectSuite(random_)});
      }
      break;
    }
    case T::DROP_CARD:
      // Every offered seat answers, a refusal being a call with value 0.
      for (int32_t seat : event.seats) Send({Call::Kind::Dobon, seat, Declares() ? 1 : 0});
      break;
    case T::DOBON:
      if (event.who >= 0) Send({Call::Kind::Dobon, event.who, Declares() ? 1 : 0});
      break;
    case T::END_GAME:
      ended_ = true;
      break;
    default:
      break;
  }
}

bool AutoMatch::PlayServerOnly(Game& game, LocalServer& server, RandomSource& random,
                               int32_t maxCalls) {
  const bool discarded = server.discardsNotices();
  server.SetDiscardNotices(true);
  server.Init(&game);
  const bool started = server.StartGame();
  bool took = false;
  // The limit counts rounds of this loop, and one round can hold several Dobon calls.
  for (int32_t calls = 0; started && !server.isEnded() && calls < maxCalls; ++calls) {
    if (server.isWaitingDobon() || server.isWaitingDobonReturn()) {
      for (int32_t seat = 0; seat < 4; ++seat) {
        // The flag is read afresh for each seat, as the answer before it may have changed the
        // server's state. Seats always declare here.
        if (server.State(seat).isWaitingDobon) server.Dobon(seat, true);
      }
    } else if (server.isWaitingWild8()) {
      server.SelectWild(Player::ChooseSuit(server.State(server.currentPlayer()).deck, random));
    } else {
      const int32_t seat = server.currentPlayer();
      const int32_t card = Player::PickCard(server.HandCards(seat), server.Field(), random);
      if (card != DobonConst::NULL_CARD) {
        server.DropCard(seat, card);
        took = false;
      } else if (took) {
        server.Pass(seat);
        took = false;
      } else {
        server.TakeCard(seat);
        took = true;
      }
    }
  }
  // Puts back the caller's setting, which was switched on for this match only.
  server.SetDiscardNotices(discarded);
  return started && server.isEnded();
}

}  // namespace dobon::match

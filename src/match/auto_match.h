#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "match/controller_event.h"
#include "match/game_controller.h"
#include "match/local_server.h"
#include "match/random_source.h"
#include "match/reusable_queue.h"

namespace dobon::match {

class Command;
class Game;

// Plays a single-play match with four computer seats the way the match scene drives them:
// every call goes to the single-play server, every notice goes through the controller, and
// the computer seats answer the screen events. Used by the simulator, the benchmarks and the
// property tests.
class AutoMatch : public ControllerEventSink, private ServerNoticeSink {
 public:
  struct Call {
    enum class Kind { StartGame, TakeCard, DropCard, Pass, SelectWild, Dobon };
    Kind kind = Kind::StartGame;
    int32_t seat = 0;
    int32_t value = 0;  // card id, suit, or 1 / 0 for a dobon answer
  };
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void OnCall(const Call& /*call*/) {}
    virtual void OnNotice(const Command& /*notice*/) {}
    // After a call and the controller's application of every notice it appended.
    virtual void AfterCall(const Call& /*call*/) {}
  };

  AutoMatch(Game& game, uint64_t seed);
  // The server holds this match as its notice sink.
  AutoMatch(const AutoMatch&) = delete;
  AutoMatch& operator=(const AutoMatch&) = delete;
  // The next Run plays as a new AutoMatch made with this seed would; the storage of the
  // matches before is kept.
  void Reseed(uint64_t seed);

  void SetObserver(Observer* observer) { observer_ = observer; }
  // Chance that a computer seat declines a dobon or return offer; the game's seats always
  // declare, tests use this to reach the declining paths.
  void SetDeclineChance(double chance) { declineChance_ = chance; }

  // Plays one match from the match state as it stands (a start answer when `singleDeck` is
  // set, else a local shuffle). False when the start was refused or the match stalled.
  bool Run(int32_t maxCalls = 100000);

  LocalServer& server() { return server_; }
  GameController& controller() { return controller_; }
  int32_t turns() const { return turns_; }
  int32_t calls() const { return calls_; }

  bool TakeEvent(const ControllerEvent& event) override;
  void EnqueueEvent(std::unique_ptr<ControllerEvent> event) override;

  static std::string_view CallName(Call::Kind kind);

  // The server alone: the seats choose from the server's own view, and no notice is made.
  static bool PlayServerOnly(Game& game, LocalServer& server, RandomSource& random,
                             int32_t maxCalls = 100000);

 private:
  // What the seats answer of a screen event, copied out of it: the events themselves are
  // never kept.
  struct Pending {
    ControllerEvent::EVENT_TYPE type = ControllerEvent::EVENT_TYPE::UNKNOWN;
    int32_t who = -1;
    SeatList seats;
  };

  void OnServerNotice(Command& notice) override;
  void Send(Call call);
  void OpenTurn(int32_t who);
  bool Declares();
  void Handle(const Pending& event);

  Game& game_;
  LocalServer server_;
  GameController controller_;
  RandomSource random_;
  Observer* observer_ = nullptr;
  double declineChance_ = 0;
  ReusableQueue<Pending> events_;
  bool ended_ = false;
  int32_t turns_ = 0;
  int32_t calls_ = 0;
};

}  // namespace dobon::match

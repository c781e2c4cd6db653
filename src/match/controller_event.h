#pragma once

#include <cstdint>
#include <memory>

#include "match/fixed_list.h"
#include "match/recycled_storage.h"

namespace dobon::match {

class GameResult;

// A screen event the controller queues on the match scene. Every event owns copies of the
// hands and lists it carries, so a later deal or burst cannot change or free them. Events live
// in recycled storage: a match makes hundreds.
class ControllerEvent : public Recycled {
 public:
  enum class EVENT_TYPE : int32_t {
    UNKNOWN = 0,
    START_GAME = 1,
    END_GAME = 2,
    DEAL_CARD = 3,
    TURN_PLAYER = 4,
    TAKE_CARD = 5,
    DROP_CARD = 6,
    PASS = 7,
    SELECT_SUIT = 8,
    SELECT_WILD = 9,
    BURST = 10,
    DOBON = 11,
    DOBON_RETURN = 12,
    TALK = 13,
  };

  explicit ControllerEvent(EVENT_TYPE t = EVENT_TYPE::UNKNOWN) : type(t) {}
  virtual ~ControllerEvent() = default;

  EVENT_TYPE type;
};

class EvtStartGame : public ControllerEvent {
 public:
  explicit EvtStartGame(int32_t first)
      : ControllerEvent(EVENT_TYPE::START_GAME), startPlayerIndex(first) {}
  int32_t startPlayerIndex;
};

class EvtEndGame : public ControllerEvent {
 public:
  explicit EvtEndGame(std::shared_ptr<GameResult> r)
      : ControllerEvent(EVENT_TYPE::END_GAME), result(std::move(r)) {}
  std::shared_ptr<GameResult> result;  // none in single play and when undecipherable
};

class EvtDealCard : public ControllerEvent {
 public:
  EvtDealCard() : ControllerEvent(EVENT_TYPE::DEAL_CARD) {}
};

class EvtTurnPlayer : public ControllerEvent {
 public:
  explicit EvtTurnPlayer(int32_t seat) : ControllerEvent(EVENT_TYPE::TURN_PLAYER), who(seat) {}
  int32_t who;
};

class EvtTakeCard : public ControllerEvent {
 public:
  EvtTakeCard(int32_t seat, const CardList& cards)
      : ControllerEvent(EVENT_TYPE::TAKE_CARD), who(seat), takeCardList(cards) {}
  int32_t who;
  CardList takeCardList;
};

class EvtDropCard : public ControllerEvent {
 public:
  EvtDropCard(int32_t seat, int32_t card, const SeatList& offered)
      : ControllerEvent(EVENT_TYPE::DROP_CARD),
        who(seat),
        dropCardId(card),
        canDobonPlayers(offered) {}
  int32_t who;
  int32_t dropCardId;
  SeatList canDobonPlayers;
};

class EvtPass : public ControllerEvent {
 public:
  explicit EvtPass(int32_t seat) : ControllerEvent(EVENT_TYPE::PASS), who(seat) {}
  int32_t who;
};

class EvtSelectSuit : public ControllerEvent {
 public:
  explicit EvtSelectSuit(int32_t seat) : ControllerEvent(EVENT_TYPE::SELECT_SUIT), who(seat) {}
  int32_t who;
};

class EvtSelectWild : public ControllerEvent {
 public:
  explicit EvtSelectWild(int32_t s) : ControllerEvent(EVENT_TYPE::SELECT_WILD), suit(s) {}
  int32_t suit;
};

class EvtBurst : public ControllerEvent {
 public:
  explicit EvtBurst(int32_t seat) : ControllerEvent(EVENT_TYPE::BURST), who(seat) {}
  int32_t who;
};

class EvtDobon : public ControllerEvent {
 public:
  struct DobonInfo {
    int32_t who = 0;
    CardList deck;  // the declarer's hand at the time of the dobon
    friend bool operator==(const DobonInfo&, const DobonInfo&) = default;
  };
  EvtDobon() : ControllerEvent(EVENT_TYPE::DOBON) {}
  FixedList<DobonInfo, 4> players;
  int32_t canDobonRetPlayer = -1;
};

class EvtDobonReturn : public ControllerEvent {
 public:
  explicit EvtDobonReturn(int32_t seat) : ControllerEvent(EVENT_TYPE::DOBON_RETURN), who(seat) {}
  int32_t who;
};

class EvtTalk : public ControllerEvent {
 public:
  EvtTalk(int32_t seat, int32_t stamp)
      : ControllerEvent(EVENT_TYPE::TALK), who(seat), shutampId(stamp) {}
  int32_t who;
  int32_t shutampId;
};

// What the controller needs of the match scene.
class ControllerEventSink {
 public:
  virtual ~ControllerEventSink() = default;
  // Offered every event before it is queued; true when the sink copied what it needs, and then
  // no event object is made. A sink that keeps events whole answers false.
  virtual bool TakeEvent(const ControllerEvent& /*event*/) { return false; }
  virtual void EnqueueEvent(std::unique_ptr<ControllerEvent> event) = 0;
};

}  // namespace dobon::match

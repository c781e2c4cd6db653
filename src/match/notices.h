/*
 * Defines what the match server tells the client, as one command class per notice. Those derived
 * from NoticeCommand change the game through Execute on the GameController; those derived directly
 * from Command only carry data, which the receiver has to read from the fields. SuccessOchimodori
 * combines both kinds, holding a matching notice together with a list of executable ones. A
 * default-built notice can be filled field by field, while the other constructors yield a finished
 * one.
 */
#pragma once

#include <array>
#include <boost/json/object.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/command.h"
#include "match/fixed_list.h"
#include "match/game.h"

namespace dobon::match {

// The opening deal: four hands, the number of cards left in the stack and the seat that begins.
// IsValid looks at the hands together, since a card may appear only once across them.
class NoticeDealCard : public NoticeCommand {
 public:
  // Declaring another constructor removes the implicit default one, so it is asked for explicitly;
  // the same holds for the classes below that have both.
  NoticeDealCard() = default;
  NoticeDealCard(const std::array<CardList, 4>& hands, int32_t remain, int32_t first)
      : deck(hands), remainStack(remain), currentPlayerIndex(first) {}
  std::array<CardList, 4> deck;
  int32_t remainStack = 0;
  int32_t currentPlayerIndex = 0;
  void Execute(GameController& controller) override;
  std::string_view MessageName() const override { return "noticeDealCard"; }
  bool IsValid() const override;
};

class NoticeTurnPlayer : public NoticeCommand {
 public:
  NoticeTurnPlayer() = default;
  explicit NoticeTurnPlayer(int32_t seat) : who(seat) {}
  // Being static, the name can be used without creating a notice, and MessageName returns the same
  // constant so that the two cannot drift apart.
  static constexpr std::string_view kMessageName = "noticeTurnPlayer";
  int32_t who = 0;
  void Execute(GameController& controller) override;
  std::string_view MessageName() const override { return kMessageName; }
  bool IsValid() const override;
};

class NoticeTakeCard : public NoticeCommand {
 public:
  NoticeTakeCard() = default;
  NoticeTakeCard(int32_t seat, const CardList& cards) : who(seat), cardList(cards) {}
  int32_t who = 0;
  // May be empty; IsValid accepts a take without cards.
  CardList cardList;
  void Execute(GameController& controller) override;
  std::string_view MessageName() const override { return "noticeTakeCard"; }
  bool IsValid() const override;
};

class NoticeDropCard : public NoticeCommand {
 public:
  NoticeDropCard() = default;
  // The first three parameters are all int32_t, so swapping them still compiles. The order is
  // seat, cards left, card id, which differs from the order in which Describe prints them.
  NoticeDropCard(int32_t seat, int32_t left, int32_t card, const SeatList& offered)
      : who(seat), remain(left), cardId(card), canDobonPlayers(offered) {}
  int32_t who = 0;
  int32_t remain = 0;  // cards left in that seat's hand
  int32_t cardId = 0;
  // Seats that may answer this card with a dobon; empty when there are none.
  SeatList canDobonPlayers;
  void Execute(GameController& controller) override;
  std::string_view MessageName() const override { return "noticeDropCard"; }
  bool IsValid() const override;
};

class NoticePassTurn : public NoticeCommand {
 public:
  NoticePassTurn() = default;
  explicit NoticePassTurn(int32_t seat) : who(seat) {}
  int32_t who = 0;
  void Execute(GameController& controller) override;
  std::string_view MessageName() const override { return "noticePassTurn"; }
  bool IsValid() const override;
};

// Only names the seat that has to choose. The chosen suit arrives separately in NoticeSelectWild.
class NoticeDoSelectSuit : public NoticeCommand {
 public:
  NoticeDoSelectSuit() = default;
  explicit NoticeDoSelectSuit(int32_t seat) : who(seat) {}
  int32_t who = 0;  // the seat that must choose a suit
  void Execute(GameController& controller) override;
  std::string_view MessageName() const override { return "noticeDoSelectSuit"; }
  bool IsValid() const override;
};

class NoticeSelectWild : public NoticeCommand {
 public:
  NoticeSelectWild() = default;
  NoticeSelectWild(int32_t seat, int32_t chosen) : who(seat), suit(chosen) {}
  // Checked by IsValid but not handed to the controller, which receives the suit alone.
  int32_t who = 0;
  int32_t suit = 0;
  void Execute(GameController& controller) override;
  std::string_view MessageName() const override { return "noticeSelectWild"; }
  bool IsValid() const override;
};

class NoticeBurst : public NoticeCommand {
 public:
  NoticeBurst() = default;
  explicit NoticeBurst(int32_t seat, std::optional<CardList> hand = std::nullopt)
      : who(seat), deck(hand) {}
  int32_t who = 0;
  // No value and an empty list are different: without a value Execute passes null, while an empty
  // list is passed on as a hand with no cards.
  std::optional<CardList> deck;
  void Execute(GameController& controller) override;
  std::string_view MessageName() const override { return "noticeBurst"; }
  bool IsValid() const override;
};

// Carries the seats that declared and the seats that may answer with a dobon-return. IsValid tests
// each seat by itself, so it neither compares the two lists nor rejects a seat listed twice.
class NoticeDobon : public NoticeCommand {
 public:
  NoticeDobon() = default;
  NoticeDobon(const SeatList& declarers, const SeatList& returnCandidates)
      : doDobonPlayerList(declarers), canDobonReturnPlayerList(returnCandidates) {}
  SeatList doDobonPlayerList;
  SeatList canDobonReturnPlayerList;
  void Execute(GameController& controller) override;
  std::string_view MessageName() const override { return "noticeDobon"; }
  bool IsValid() const override;
};

// Built only by the single-play server: the four final scores by seat.
class NoticeRanking : public NoticeCommand {
 public:
  NoticeRanking() = default;
  explicit NoticeRanking(const std::array<int32_t, 4>& scores) : score(scores) {}
  // Starts as four zeros. The class does not override IsValid, so no range is set for scores here.
  std::array<int32_t, 4> score{};
  void Execute(GameController& controller) override;
  std::string_view MessageName() const override { return "noticeRanking"; }
};

class NoticeGameResult : public NoticeCommand {
 public:
  NoticeGameResult() = default;
  // The object is taken by value and moved into the field, so passing a temporary avoids copying
  // the whole result.
  explicit NoticeGameResult(std::optional<boost::json::object> json)
      : resultJson(std::move(json)) {}
  std::optional<boost::json::object> resultJson;  // none when absent or undecipherable
  void Execute(GameController& controller) override;
  std::string_view MessageName() const override { return "noticeGameResult"; }
};

// Carries no fields; its arrival is the whole message.
class NoticeBeginGame : public Command {
 public:
  std::string_view MessageName() const override { return "noticeBeginGame"; }
};

// Has no Execute, so a talk does not reach the game state through the controller as the notices
// above do. IsValid covers the seat only, and the receiver must be ready for an unknown shutampId.
class NoticeTalk : public Command {
 public:
  NoticeTalk() = default;
  NoticeTalk(int32_t seat, int32_t stamp) : who(seat), shutampId(stamp) {}
  int32_t who = 0;
  int32_t shutampId = 0;
  std::string_view MessageName() const override { return "noticeTalk"; }
  bool IsValid() const override;
};

class NoticeShakeCyalume : public Command {
 public:
  NoticeShakeCyalume() = default;
  NoticeShakeCyalume(int32_t seat, std::vector<int32_t> ids)
      : who(seat), cyalumeIdList(std::move(ids)) {}
  int32_t who = 0;
  // The list may have any length, including zero, and its ids are not checked by IsValid.
  std::vector<int32_t> cyalumeIdList;
  std::string_view MessageName() const override { return "noticeShakeCyalume"; }
  bool IsValid() const override;
};

class NoticeError : public Command {
 public:
  int32_t resultType = 0;
  int32_t resultCode = 0;
  int32_t sceneType = 0;
  std::string dialogMsg;
  std::string_view MessageName() const override { return "noticeError"; }
};

// Matching progress: entrants so far and entrants needed.
class noticeMatching : public Command {
 public:
  // Both numbers are single bytes, so they can go up to 255.
  uint8_t count = 0;
  uint8_t max = 0;
  std::string_view MessageName() const override { return "noticeMatching"; }
};

// Describes the four participants and the settings of the match about to begin. The member list is
// a fixed array, so an entry that was not filled reads as zeros and empty strings instead of being
// absent.
class NoticeMatchingComplete : public Command {
 public:
  struct MemberInfo {
    // Held as text here, unlike the integer userId that the client sends in AuthenticateMessage.
    std::string userId;
    int32_t userType = 0;
    int32_t cardId = 0;
    int32_t iconId = 0;
    int32_t iconLv = 0;
    int32_t syogoId = 0;
    int32_t syogoCnt = 0;
    int32_t playerRank = 0;
    std::string playerName;
    float issuiRyoku = 0;
    std::vector<int32_t> goodsIdList;
  };
  std::array<MemberInfo, 4> memberInfoList;
  std::vector<int32_t> shutampList;
  bool isBonusTime = false;
  int32_t basicEventType = 0;
  int32_t guideMemberId = 0;
  std::vector<Game::CyalumeInfo> cyalumeDeck;
  std::string_view MessageName() const override { return "noticeMatchingComplete"; }
};

// The rejoin snapshot: the matching notice, every sequenced notice of the match so far and the
// timers and glow-stick state.
class SuccessOchimodori : public Command {
 public:
  // Null until it is filled, so test it before use.
  std::unique_ptr<NoticeMatchingComplete> noticeMatchingComplete;
  // Base pointers let notices of different types share one list in their original order, which a
  // replay must keep because each Execute builds on the state left by the one before. Plain
  // Command notices such as NoticeTalk cannot be stored here. The unique_ptr members also make the
  // snapshot movable but not copyable.
  std::vector<std::unique_ptr<NoticeCommand>> commandList;
  float remainChoukoTime = 0;
  std::vector<int32_t> cyalumeState;
  std::string_view MessageName() const override { return "successOchimodori"; }
};

}  // namespace dobon::match

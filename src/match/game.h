#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/command.h"
#include "match/fixed_list.h"
#include "match/game_hooks.h"
#include "match/player.h"
#include "match/reusable_queue.h"

namespace dobon::match {

class NoticeMatchingComplete;
class SuccessOchimodori;
struct SingleGameStart;

// The client's copy of one match, the same in single play and online. The controller is the
// only writer of the field state; the authority appends notices to `noticeCommands`.
class Game {
 public:
  struct FieldHistory {
    int32_t who = 0;
    int32_t dropCardId = 0;
    friend bool operator==(const FieldHistory&, const FieldHistory&) = default;
  };
  struct CyalumeInfo {
    int32_t cyalumeId = 0;
    int32_t cyalumeCnt = 0;
    int32_t state = 0;  // 0 not yet used in this match, 1 on, 2 off
  };

  static constexpr float DEFAULT_TIME_BASE = 5.0f;
  static constexpr float DEFAULT_TIME_LONG = 25.0f;
  static constexpr float DEFAULT_TIME_SUB = 5.0f;

  // A Game made directly (tools, tests) reads no settings, user state or records; the
  // process's instance does.
  explicit Game(bool readsUserState = false);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The process's match state, made on first use.
  static Game& Instance();

  bool isConnected = false;
  bool isAuthenticated = false;
  bool isOchimodori = false;
  bool isInplay = false;
  bool isOnlineMulti = false;
  bool isHonninPresent = false;
  ReusableQueue<std::unique_ptr<Command>> noticeCommands;
  int32_t lastCommandIndex = 0;
  std::shared_ptr<SuccessOchimodori> ochimodoriDat;
  std::vector<int32_t> shutampList;
  bool autoPlayActive = false;
  bool autoDrawActive = false;
  bool guideActive = true;
  bool showShutamp = true;
  bool detailProfile = false;
  bool isBonusTime = false;
  bool enableTimer = false;
  std::array<Player, 4> players;
  int32_t myPlayerIndex = -1;
  int32_t currentPlayerIndex = -1;
  int32_t lastPlayerIndex = -1;
  int32_t lastCardId = 0;
  int32_t CurrentSuit = 0;
  int32_t CurrentNumber = 0;
  int32_t takeCardCount = 1;
  int32_t remainStackCount = 0;
  bool isReverse = false;
  bool isRestrictDraw2 = false;
  bool isRestrictDraw3 = false;
  bool isDoboned = false;
  float timeBase = DEFAULT_TIME_BASE;
  float timeLong = DEFAULT_TIME_LONG;
  int32_t basicEventType = 0;
  std::optional<std::array<CardList, 4>> singleDeck;
  CardList singleStack;
  int32_t startPlayerIndex = 0;
  FixedList<FieldHistory, 52> fieldHistoryList;
  int32_t guideMemberId = 0;
  std::vector<CyalumeInfo> cyalumeDeck;
  std::vector<int32_t> cyalumeActive;

  void Clear();
  // False (and nothing set) when the answer is not a playable deal: four seats, exactly one of
  // them the local player, five valid cards each, hands and stack together exactly the 52
  // cards, first seat 0 to 3. The caller shows an error then.
  bool InitSinglePlay(const SingleGameStart& answer);
  // Local seat found by the user state's encrypted user id.
  bool InitMultiPlay(const NoticeMatchingComplete& notice);
  // False when no seat is the local user; the match state is filled but `myPlayerIndex`
  // stays -1, so the caller must not start the match.
  bool InitMultiPlay(const NoticeMatchingComplete& notice, std::string_view localUserId);
  bool InitOchimodori(std::shared_ptr<SuccessOchimodori> snapshot);
  bool InitOchimodori(std::shared_ptr<SuccessOchimodori> snapshot, std::string_view localUserId);
  static std::vector<int32_t> ParseCardList(std::string_view text);
  // Whether the start answer describes a playable deal (see InitSinglePlay).
  static bool IsPlayableStart(const SingleGameStart& answer);

  bool HasMyPlayer() const { return myPlayerIndex >= 0 && myPlayerIndex < 4; }
  // None while no seat is the local one.
  Player* MyPlayer() { return HasMyPlayer() ? &players[myPlayerIndex] : nullptr; }
  const Player* MyPlayer() const { return HasMyPlayer() ? &players[myPlayerIndex] : nullptr; }
  // None for a seat outside 0 to 3.
  Player* GetPlayer(int32_t seat) { return ValidSeat(seat) ? &players[seat] : nullptr; }
  const Player* GetPlayer(int32_t seat) const { return ValidSeat(seat) ? &players[seat] : nullptr; }
  // Screen-relative lookups; without a local seat, seat 0 stands as the reference.
  Player* PlayerFromMe(int32_t i) { return GetPlayer(IndexFromMe(i)); }
  int32_t IndexFromMe(int32_t i) const { return Mod4(i + MyIndexOrZero()); }
  int32_t SeatIndex(int32_t seat) const { return Mod4(seat - MyIndexOrZero() + 4); }

  // Each seat's hand becomes a sorted copy of its array.
  void DealCard(const std::array<CardList, 4>& hands);
  void EndGame();
  void Disconnect();

 private:
  bool readsUserState_ = false;

  static bool ValidSeat(int32_t seat) { return seat >= 0 && seat < 4; }
  static int32_t Mod4(int32_t v) { return ((v % 4) + 4) % 4; }
  int32_t MyIndexOrZero() const { return HasMyPlayer() ? myPlayerIndex : 0; }
  void FillFromMatching(const NoticeMatchingComplete& notice, std::string_view localUserId);
  // Parts that read the settings, the user state and records.
  void ReadSettings();
  void LoadStampSelection();
  void LoadCyalumeDeck();
  void SettleGuideMember();
};

}  // namespace dobon::match

/*
 * Resets the match state and fills it from a single-play answer, a matching notice or a stored
 * snapshot. Each path goes through Clear, fills the seats in index order, looks for the local seat
 * and then calls SettleGuideMember. Single play checks the whole answer first and changes nothing
 * on refusal, while the online paths fill the state anyway and return whether a local seat was
 * found. Hands reach the players only through DealCard.
 */
#include "match/game.h"

#include <algorithm>
#include <charconv>

#include "match/dobon_const.h"
#include "match/dobon_logic.h"
#include "match/notices.h"
#include "match/single_game_start.h"

namespace dobon::match {

// Settings are not read here; ReadSettings first runs with Clear.
Game::Game(bool readsUserState) : readsUserState_(readsUserState) {
  for (int32_t i = 0; i < 4; ++i) players[i] = Player(i);
}

Game::~Game() = default;

Game& Game::Instance() {
  static Game instance(true);
  return instance;
}

// Not a full reset: this body does not assign isConnected, isInplay, CurrentSuit, CurrentNumber,
// takeCardCount, singleStack, startPlayerIndex, fieldHistoryList or ochimodoriDat.
void Game::Clear() {
  isAuthenticated = false;
  isOchimodori = false;
  isOnlineMulti = false;
  isHonninPresent = false;
  noticeCommands.clear();
  lastCommandIndex = 0;
  shutampList.clear();
  autoPlayActive = false;
  ReadSettings();
  showShutamp = true;
  isBonusTime = false;
  enableTimer = false;
  for (int32_t i = 0; i < 4; ++i) players[i] = Player(i);
  // -1 means no local seat. HasMyPlayer tests for it, and FillFromMatching relies on it to take
  // the first matching seat.
  myPlayerIndex = -1;
  currentPlayerIndex = -1;
  lastPlayerIndex = -1;
  lastCardId = 0;
  isReverse = false;
  isRestrictDraw2 = false;
  isRestrictDraw3 = false;
  isDoboned = false;
  timeBase = DEFAULT_TIME_BASE;
  timeLong = DEFAULT_TIME_LONG;
  basicEventType = 0;
  singleDeck.reset();
  guideMemberId = 0;
  cyalumeDeck.clear();
  cyalumeActive.clear();
}

// Splits at each bar and silently drops parts that are empty, zero, too large for int32 or not
// entirely a number: "12||0|7x|5" gives 12 and 5. Negative numbers pass, so card ids still need
// their own check.
std::vector<int32_t> Game::ParseCardList(std::string_view text) {
  std::vector<int32_t> cards;
  while (!text.empty()) {
    const std::size_t bar = text.find('|');
    const std::string_view part = text.substr(0, bar);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (!part.empty() && ec == std::errc() && end == part.data() + part.size() && value != 0) {
      cards.push_back(value);
    }
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return cards;
}

bool Game::IsPlayableStart(const SingleGameStart& answer) {
  if (answer.memberInfoList.size() != 4) return false;
  if (!DobonConst::IsSeat(answer.startPlayerIndex)) return false;
  // A playerId of 0 marks the local player. InitSinglePlay takes the seat from this mark, so none
  // would leave myPlayerIndex at -1 and two would let the later one win.
  const auto localSeats = std::count_if(answer.memberInfoList.begin(), answer.memberInfoList.end(),
                                        [](const auto& member) { return member.playerId == 0; });
  if (localSeats != 1) return false;
  std::array<CardList, 4> hands;
  for (int32_t i = 0; i < 4; ++i) {
    const std::vector<int32_t> hand = ParseCardList(answer.memberInfoList[i].deck);
    // More than a deck's worth cannot be a deal; the fixed list would also cut it short.
    if (hand.size() > CardList::capacity()) return false;
    hands[i] = CardList(std::span<const int32_t>(hand));
  }
  // A card lost in parsing shows up here, as a hand of fewer than five or a total below 52.
  return DobonLogic::IsFullDeal(hands, ParseCardList(answer.yamaCardIds));
}

bool Game::InitSinglePlay(const SingleGameStart& answer) {
  // Must come before Clear, so that a refused answer leaves the current match state untouched.
  if (!IsPlayableStart(answer)) return false;
  Clear();
  enableTimer = false;
  shutampList.clear();
  isBonusTime = answer.timeBonusFlg;
  guideMemberId = answer.guideMemberId;

  // The check above leaves 32 cards for the stack after four hands of five, so the fixed list cuts
  // nothing off.
  singleStack = CardList(std::span<const int32_t>(ParseCardList(answer.yamaCardIds)));
  // Creates four empty hands for the loop below. The dealt cards wait here, not in the players'
  // decks.
  singleDeck.emplace();
  startPlayerIndex = answer.startPlayerIndex;
  for (int32_t i = 0; i < 4; ++i) {
    const SingleGameStart::MemberInfo& member = answer.memberInfoList[i];
    Player& seat = players[i];
    seat = Player(i);
    seat.userId.clear();
    seat.userType = member.userType;
    seat.oshiCardId = member.cardId;
    seat.iconId = member.iconId;
    seat.iconLv = member.iconLv;
    seat.syogoId = member.syogoId;
    seat.syogoCnt = member.syogoCnt;
    seat.issuiRyoku = member.issuiRyoku;
    seat.playerName = member.playerName;
    seat.supportGoodsList = member.supportGoodsList;
    (*singleDeck)[i] = CardList(std::span<const int32_t>(ParseCardList(member.deck)));
    if (member.playerId == 0) myPlayerIndex = i;
  }
  LoadStampSelection();
  LoadCyalumeDeck();
  SettleGuideMember();
  return true;
}

void Game::FillFromMatching(const NoticeMatchingComplete& notice, std::string_view localUserId) {
  Clear();
  enableTimer = true;
  isOnlineMulti = true;
  isBonusTime = notice.isBonusTime;
  basicEventType = notice.basicEventType;
  shutampList = notice.shutampList;
  cyalumeDeck = notice.cyalumeDeck;
  for (int32_t i = 0; i < 4; ++i) {
    const NoticeMatchingComplete::MemberInfo& member = notice.memberInfoList[i];
    Player& seat = players[i];
    seat = Player(i);
    seat.playerName = member.playerName;
    seat.userId = member.userId;
    seat.userType = member.userType;
    seat.iconId = member.iconId;
    seat.iconLv = member.iconLv;
    seat.syogoId = member.syogoId;
    seat.syogoCnt = member.syogoCnt;
    seat.oshiCardId = member.cardId;
    seat.issuiRyoku = member.issuiRyoku;
    seat.supportGoodsList = member.goodsIdList;
    if (seat.UserType() == Player::USERTYPE::HONNIN) isHonninPresent = true;
    // The first seat with the id wins. An empty local id is refused outright, since it would
    // otherwise match a seat whose userId is empty.
    if (myPlayerIndex < 0 && !localUserId.empty() && member.userId == localUserId) {
      myPlayerIndex = i;
    }
  }
  guideMemberId = notice.guideMemberId;
  SettleGuideMember();
}

bool Game::InitMultiPlay(const NoticeMatchingComplete& notice, std::string_view localUserId) {
  FillFromMatching(notice, localUserId);
  return HasMyPlayer();
}

bool Game::InitOchimodori(std::shared_ptr<SuccessOchimodori> snapshot,
                          std::string_view localUserId) {
  // Checked before any state changes, so a missing snapshot or notice leaves the match as it was.
  if (!snapshot || !snapshot->noticeMatchingComplete) return false;
  // Has to run before the lines below: its Clear resets isOchimodori and empties cyalumeActive.
  // The snapshot is kept and the flag set even when no local seat is found.
  const bool found = InitMultiPlay(*snapshot->noticeMatchingComplete, localUserId);
  ochimodoriDat = std::move(snapshot);
  isOchimodori = true;
  for (int32_t value : ochimodoriDat->cyalumeState) cyalumeActive.push_back(value);
  return found;
}

void Game::DealCard(const std::array<CardList, 4>& hands) {
  for (int32_t i = 0; i < 4; ++i) {
    // Replaces the seat's previous hand, so dealing again leaves no old cards behind.
    players[i].deck = hands[i];
    players[i].SortDeck();
  }
}

void Game::EndGame() {
  // The hook runs while isInplay, isOchimodori and the queued notices still have their values from
  // the match.
  GameHooks::With("the end of the online match", [](GameHooks& h) { h.EndMultiGame(); });
  isOchimodori = false;
  isInplay = false;
  noticeCommands.clear();
}

void Game::Disconnect() {
  // Here the flags drop first, so the hook already sees the match as disconnected. Seats, field
  // and queued notices are not touched.
  isConnected = false;
  isAuthenticated = false;
  GameHooks::With("the match connection's close", [](GameHooks& h) { h.CloseConnection(); });
}

}  // namespace dobon::match

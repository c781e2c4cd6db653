#pragma once

#include <boost/json.hpp>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "match/random_source.h"
#include "testing/game_server/catalogue.h"
#include "testing/game_server/store.h"

namespace dobon::game_server {

namespace json = boost::json;

// The server's own failure codes (result type 2, so the client's error dialog shows the code).
// The whole-app codes 4, 5, 102, 302, 503 and 504 are the client's; these stay clear of them.
enum ErrorCode : std::int32_t {
  kBadRequest = 1001,      // a key missing or of the wrong type
  kUnknownCommand = 1002,  // no such command, or one this server does not serve
  kBadSession = 1003,      // unknown device, user or token, or a token of another account
  kStaleTransaction = 1004,
  kNotEnough = 1005,  // hearts, coins or items
  kNotFound = 1006,   // a card, deck, present or player that is not there
  kBadValue = 1007,   // a value out of range (a name too long, a deck of another's cards)
  kServerError = 1099,
};

// Raised by a command to answer with a failure; the command's changes are rolled back.
struct CommandError {
  std::int32_t resultCode = kBadRequest;
  std::string dialogMsg;
  std::int32_t nextSceneType = 1;  // 1 stays, 3 the title
  json::object extra;              // further answer keys (the terms version of code 102)
};

// Where the app's online matches are played, when a match server runs.
struct MatchServerAddress {
  std::string host;
  std::int32_t port = 0;
};

// What a command handler sees: the deciphered request, the store, the catalogue, and the
// answer it builds.
struct CommandContext {
  const json::object& request;
  Store& store;
  const Catalogue& catalogue;
  match::RandomSource& random;
  std::string now;          // the server's clock as the answers' "currentDate" writes it
  std::int64_t userId = 0;  // the authenticated player (0 for commands before an account)
  MatchServerAddress matchServer;
  std::string host;  // this server as the request's Host header names it ("localhost:8443")

  json::object answer;        // the command's own answer keys
  bool withUserData = true;   // the answer carries "userData" (for a player)
  bool withUserInfo = false;  // and "userInfo"
  bool loginBonus = true;     // the server grants the daily login bonus
  bool grandPrix = false;     // a match that ends now counts for a grand prix

  // Request readers; a key that is missing or of another type raises kBadRequest.
  std::int32_t Int(std::string_view key) const;
  std::int64_t Long(std::string_view key) const;
  bool Bool(std::string_view key) const;
  std::string Text(std::string_view key) const;
  const json::array& Array(std::string_view key) const;
};

// Readers of a nested request object, with the same checks.
std::int64_t LongOf(const json::object& object, std::string_view key);
std::int32_t IntOf(const json::object& object, std::string_view key);

[[noreturn]] void Fail(std::int32_t code, std::string dialogMsg = {}, std::int32_t nextScene = 1);
// The standard message of one of the server's own codes.
std::string_view ErrorMessage(std::int32_t code);

// Decimal ids joined by "|" ("" is none); anything else raises kBadValue.
std::vector<std::int64_t> SplitIds(const std::string& text);

// The request's "playerName", checked: 2 to 10 characters, no control characters.
std::string PlayerName(const CommandContext& c);

// The experience that completes a card's level, by its curve; 0 when the curve lacks it.
std::int64_t CardMaxExp(const CommandContext& c, std::int64_t levelUpType, std::int64_t level);

// How a command proves who sends it.
enum class Access {
  kAnyone,         // device key creation
  kDevice,         // a device key the server issued (user creation)
  kDeviceAndUser,  // the user's own device key (login)
  kToken,          // the user, that device and the token of the last login
};

using CommandHandler = void (*)(CommandContext&);

struct CommandEntry {
  std::string_view name;  // the page name, "<name>.twl"
  Access access;
  CommandHandler handler;
};

// Every command the server answers, in one table (command_table.cpp). A command the client
// can send that is not listed is answered with kUnknownCommand.
std::span<const CommandEntry> CommandTable();
const CommandEntry* FindCommand(std::string_view name);

// The handlers, grouped as the client groups its commands.
namespace commands {
void CreateDeviceKey(CommandContext& c);
void CreateUser(CommandContext& c);
void Login(CommandContext& c);
void GetMasterData(CommandContext& c);
void TimeProc(CommandContext& c);
void BeginSingleGame(CommandContext& c);
void EndSingleGame(CommandContext& c);
void GetMultiServerInfo(CommandContext& c);
void GetMultiOpenInfo(CommandContext& c);
void UseHeartItem(CommandContext& c);
void UseGbtItem(CommandContext& c);
void ChangeName(CommandContext& c);
void ChangeIcon(CommandContext& c);
void ChangeSyogo(CommandContext& c);
void SelectOshiMember(CommandContext& c);
void ChangeHomeLockCard(CommandContext& c);
void DistEventReward(CommandContext& c);
void PlayVideo(CommandContext& c);
void RegisterReview(CommandContext& c);
void ResetNewFlg(CommandContext& c);
void GetPresentBoxInfo(CommandContext& c);
void ReceivePresentBox(CommandContext& c);
void GetMstNotice(CommandContext& c);
void GetMstEventNotice(CommandContext& c);
void GetGameRecordHistory(CommandContext& c);
void GetIdolMovieUrl(CommandContext& c);
void GetSnsFriendInviteInfo(CommandContext& c);
void GetGachaInfo(CommandContext& c);
void Gacha(CommandContext& c);
void GetCollectionInfoList(CommandContext& c);
void GetIdolCardList(CommandContext& c);
void SetIdolCardDeck(CommandContext& c);
void GetAutoSelectDeckList(CommandContext& c);
void SetStampDeck(CommandContext& c);
void SetCyalumeDeck(CommandContext& c);
void SetIngameItemDeck(CommandContext& c);
void SetSupportGoodsDeck(CommandContext& c);
void GetExchangeInfo(CommandContext& c);
void Exchange(CommandContext& c);
void RegisterAccount(CommandContext& c);
void TransferGameData(CommandContext& c);
void RegisterLineAccount(CommandContext& c);
void CancelLineAccount(CommandContext& c);
void TransferGameDataByLine(CommandContext& c);
void ReviewMessage(CommandContext& c);
void PostMessage(CommandContext& c);
void GetMissionInfo(CommandContext& c);
void ReceiveMissionReward(CommandContext& c);
void GetFriendInfo(CommandContext& c);
void SearchFriend(CommandContext& c);
void ApplyFriend(CommandContext& c);
void CancelApplyFriend(CommandContext& c);
void ReplyFriend(CommandContext& c);
void BreakFriend(CommandContext& c);
void CheckSendFriendHeart(CommandContext& c);
void SendFriendHeart(CommandContext& c);
void CreateSnsInviteUrl(CommandContext& c);
void GetGameRanking(CommandContext& c);
}  // namespace commands

// The player's weekly and regular missions with their progress from the played matches, as
// the "userInfo" of every answer carries them; `now` is the server's clock of the answer.
void AddMissionLists(json::object& userInfo, Store& store, const Catalogue& catalogue,
                     std::int64_t userId, std::string_view now);

}  // namespace dobon::game_server

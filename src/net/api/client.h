#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/records/card_records.h"
#include "app/records/owned_records.h"
#include "engine/singleton.h"
#include "engine/web_request.h"
#include "net/api/commands/keyed_protocol.h"
#include "net/api/commands/match_protocols.h"
#include "net/api/protocol.h"
#include "net/api/result_type.h"
#include "net/api/www_client.h"

namespace dobon::api {

// The one way to the game server. Screens call one method per command; each builds a command
// object, queues it, and later gets exactly one callback with the outcome. One command is in
// flight at a time, first in first out, each waiting at most TimeoutSec; while the player is
// logged in the client also sends the keep-alive "timeProc" by itself. It never retries.
//
// A long-lived scene object: add it once to an object (it is kept across scene loads); a
// second copy destroys itself. Each frame its Update runs, in this order:
//   1. dispatch: with nothing in flight, the first queued command is sent;
//   2. keep-alive: while logged in, the countdown runs by the frame's (unscaled) duration and,
//      at 0 or below, "timeProc" is queued;
//   3. outcome: a result the transport reported in an earlier frame becomes the outcome and
//      the command's callback runs (a command queued from it is sent the next frame);
//   then the request in flight takes its own per-frame step (time-out watch, report).
// So with an answer in the frame after sending, the callback runs three frames after the
// command went out, and the next command goes out in the frame after that.
//
// Callbacks run only from this object's Update: none reaches anyone once the client is gone
// (queued commands then end without a callback). Request bodies, answers, tokens and keys
// are never logged.
class Client : public engine::Singleton<Client> {
 public:
  using RESULTTYPE = api::RESULTTYPE;
  using OnResultDelegate = api::OnResultDelegate;

  // One queue entry.
  struct API {
    std::shared_ptr<Protocol> protocol;
    OnResultDelegate onResult;  // may be empty
  };

  // What the transport reported for the command in flight.
  struct WWWResult {
    enum class RESULT : int { BUSY = 0, DONE = 1, FAIL = 2, DISPOSE = 3 };
    RESULT result = RESULT::BUSY;
    std::shared_ptr<engine::WebRequest> www;  // none for DISPOSE and for a request never sent
  };

  // Whether a command method checks isLogin() before queuing.
  enum class LoginCheck { kRequired, kExempt };

  static constexpr const char* kDefaultVersion = "1.0.0";
  static constexpr float kDefaultTimeoutSec = 10;
  static constexpr float kDefaultTimeprocSec = 30;
  static constexpr const char* kDefaultBasePath = "/npn";

  // Host and base path of the game server, without scheme or trailing "/". Starts as the
  // configured game-server host + "/npn" when the client wakes; only result code 4 with an
  // acceptable address changes it, in memory.
  std::string serverURL;
  std::string version = kDefaultVersion;  // sent as "appVer"
  float TimeoutSec = kDefaultTimeoutSec;
  float TimeprocSec = kDefaultTimeprocSec;

  // The player has a device key, a user id and a token (from the user state).
  static bool isLogin();

  // The generic command method: checks the login when asked, makes the command P, builds it
  // with `Create(args...)` and queues it. False (nothing queued, no callback ever) when not
  // logged in for a checked command, when Create fails, or when the queue does not exist.
  template <class P, class... Args>
  bool Send(LoginCheck check, OnResultDelegate onResult, Args&&... args) {
    if (check == LoginCheck::kRequired && !isLogin()) return false;
    auto protocol = std::make_shared<P>();
    if (!protocol->Create(std::forward<Args>(args)...)) return false;
    return RequestAPI(std::move(protocol), std::move(onResult));
  }

  // A command of the keyed kind (the common request, then `keys` in order; no answer keys of
  // its own) under the name `command`; otherwise as Send.
  bool SendKeyed(std::string command, LoginCheck check, OnResultDelegate onResult,
                 std::initializer_list<RequestKey> keys = {}) {
    if (check == LoginCheck::kRequired && !isLogin()) return false;
    auto protocol = std::make_shared<KeyedProtocol>(std::move(command));
    if (!protocol->Create(keys)) return false;
    return RequestAPI(std::move(protocol), std::move(onResult));
  }

  // Queues a built command. Resets the keep-alive countdown first, always. False when the
  // queue does not exist yet (before the client woke) or the command is missing.
  bool RequestAPI(std::shared_ptr<Protocol> protocol, OnResultDelegate onResult);

  // Queues the keep-alive command; login-checked.
  bool TimeProc(OnResultDelegate onResult);
  // The app came back to the foreground (the menu scene calls this): the keep-alive goes out
  // at once, with the client's own handling of its outcome.
  bool OnApplicationForeground();

  // The server commands, one method each, grouped as their sources are (commands/*.cpp).
  // Each takes the result callback last and returns false when nothing was queued.

  // Account, login and master data (commands/account_commands.cpp).
  // Logs in with the token held now, which is emptied at once. `error` is 0, or when nothing
  // was queued why: -1 the common request, -2 the login's own keys could not be built.
  bool Login(int& error, OnResultDelegate onResult);
  bool CreateDeviceKey(OnResultDelegate onResult);
  // Sends the device's model name along.
  bool CreateUser(std::string_view playerName, OnResultDelegate onResult);
  bool TransferGameData(std::string_view deviceName, std::string_view mailAddress,
                        std::string_view password, OnResultDelegate onResult);
  bool TransferGameDataByLine(std::string_view accessToken, OnResultDelegate onResult);
  bool TransferGameDataByApple(std::string_view deviceName, std::string_view appleResponse,
                               OnResultDelegate onResult);
  bool RegisterAccount(std::string_view mailAddress, std::int32_t questionId,
                       std::string_view answer, OnResultDelegate onResult);
  bool RegisterLineAccount(std::string_view accessToken, OnResultDelegate onResult);
  bool RegisterAppleAccount(std::string_view appleResponse, bool isForceRegist,
                            OnResultDelegate onResult);
  bool CancelLineAccount(OnResultDelegate onResult);
  bool CancelAppleAccount(OnResultDelegate onResult);
  bool ChangeName(std::string_view playerName, OnResultDelegate onResult);
  bool ChangeIcon(std::int32_t iconId, OnResultDelegate onResult);
  bool UpdatePushKey(std::string_view pushKey, OnResultDelegate onResult);
  // No table names: the whole group.
  bool GetMasterData(std::int32_t groupId, const std::vector<std::string>& tableNames,
                     OnResultDelegate onResult);
  bool DistEventReward(OnResultDelegate onResult);

  // ---

  // Match (commands/match_commands.cpp).
  bool BeginSingleGame(std::int32_t heartCnt, std::int32_t coinUpTicketId,
                       std::int32_t cardExpUpTicketId, std::int32_t cardDeckId, bool isRetry,
                       OnResultDelegate onResult);
  // `param` is the match's report; nullptr sends none.
  bool EndSingleGame(std::int64_t gameTransactionId, bool isRetry,
                     const endSingleGame::EndSingleGameParam* param, OnResultDelegate onResult);
  bool GetMultiServerInfo(std::int32_t matchingType, OnResultDelegate onResult);
  bool GetMultiOpenInfo(OnResultDelegate onResult);
  bool UseGbtItem(OnResultDelegate onResult);
  bool UseHeartItem(OnResultDelegate onResult);

  // ---

  // Cards, decks, gacha, items and exchange (commands/card_commands.cpp).
  bool Gacha(std::int32_t gachaId, std::int32_t memberId, OnResultDelegate onResult);
  bool GetGachaInfo(std::int32_t memberId, OnResultDelegate onResult);
  bool GetIdolCardList(std::int32_t memberId, OnResultDelegate onResult);
  bool GetIdolMovieUrl(std::int64_t cardSerialNo, OnResultDelegate onResult);
  bool GetCollectionInfoList(OnResultDelegate onResult);
  bool GetAutoSelectDeckList(std::int32_t setCardDeckId, std::int64_t setCardSerialNo,
                             OnResultDelegate onResult);
  // `decks` (the changed decks) may be none; false when one of them is not five cards.
  bool SetIdolCardDeck(std::int32_t setCardDeckId, const app::userIdolCardDeckList* decks,
                       OnResultDelegate onResult);
  bool ChangeHomeLockCard(std::int64_t cardSerialNo, OnResultDelegate onResult);
  bool ChangeOshiIdolCard(std::int64_t cardSerialNo, OnResultDelegate onResult);
  bool SelectOshiMember(std::int32_t memberId, OnResultDelegate onResult);
  bool ChangeSyogo(std::int32_t syogoId, OnResultDelegate onResult);
  bool SetStampDeck(std::int32_t deckId, std::span<const app::userStampDeck> decks,
                    OnResultDelegate onResult);
  bool SetCyalumeDeck(std::int32_t cyalumeDeckId, std::span<const app::userCyalumeDeck> decks,
                      OnResultDelegate onResult);
  bool SetIngameItemDeck(std::int32_t stampDeckId, std::span<const app::userStampDeck> stampDecks,
                         std::int32_t cyalumeDeckId,
                         std::span<const app::userCyalumeDeck> cyallumeDecks,
                         OnResultDelegate onResult);
  bool SetSupportGoodsDeck(std::int32_t deckId, std::span<const app::userSupportGoodsDeck> decks,
                           OnResultDelegate onResult);
  bool Exchange(std::int32_t goodsId, OnResultDelegate onResult);
  bool GetExchangeInfo(OnResultDelegate onResult);
  // Both texts hold one entry per mark, joined by "|" (resetNewFlg::FlagType, and its id).
  bool ResetNewFlg(std::string_view targetTypes, std::string_view targetIds,
                   OnResultDelegate onResult);

  // ---

  // Friends, invitations, rankings and records (commands/social_commands.cpp).
  bool GetFriendInfo(std::int32_t type, OnResultDelegate onResult);
  bool SearchFriend(const std::string& targetUserId, OnResultDelegate onResult);
  bool ApplyFriend(const std::string& targetUserId, OnResultDelegate onResult);
  bool CancelApplyFriend(const std::string& targetUserId, OnResultDelegate onResult);
  bool ReplyFriend(const std::string& targetUserId, bool isAccept, OnResultDelegate onResult);
  bool BreakFriend(const std::string& targetUserId, OnResultDelegate onResult);
  bool CheckSendFriendHeart(const std::string& targetUserId, OnResultDelegate onResult);
  // type: 21 after a watched video, 11 when the video failed.
  bool SendFriendHeart(const std::string& targetUserId, std::int32_t type,
                       OnResultDelegate onResult);
  bool CreateSnsInviteUrl(OnResultDelegate onResult);
  bool GetSnsFriendInviteInfo(const std::string& inviteUserId,
                              const std::string& inviteTransactionId, OnResultDelegate onResult);
  // memberId: 0 unless one member's ranking is asked for.
  bool GetGameRanking(std::int32_t rankingType, std::int32_t memberId, OnResultDelegate onResult);
  bool GetGameRecordHistory(OnResultDelegate onResult);

  // ---

  // Presents, missions, news, messages, videos and reviews (commands/home_commands.cpp).
  // The id lists are decimal ids joined by "|" (JoinIds), empty text for none.

  // presentSeq: the screens send 0.
  bool GetPresentBoxInfo(std::int64_t presentSeq, OnResultDelegate onResult);
  // presentBoxType: 1 the present box, 2 the friends' presents; isBulk: 1 the whole page
  // shown (presentSeq its first present), 0 the one present presentSeq.
  bool ReceivePresentBox(std::int32_t presentBoxType, std::int32_t isBulk, std::int64_t presentSeq,
                         OnResultDelegate onResult);
  // type: a getMissionInfo::MissionGetType value.
  bool GetMissionInfo(std::int32_t type, OnResultDelegate onResult);
  // The rewards of the missions listed (mission sequence numbers, mission ids, event-mission
  // ids); the screen fills the list of the page it shows and leaves the others empty.
  bool ReceiveMissionReward(std::string_view missionSeqs, std::string_view missionIds,
                            std::string_view eventMissionIds, OnResultDelegate onResult);
  bool GetMstNotice(OnResultDelegate onResult);
  bool GetMstEventNotice(std::int32_t eventId, OnResultDelegate onResult);
  // wordIds: the message words the player put together, in order.
  bool PostMessage(std::string_view wordIds, OnResultDelegate onResult);
  // The good button of an idol message.
  bool ReviewMessage(std::int32_t messageId, OnResultDelegate onResult);
  // type: 20 after a watched rewarded video, 10 when the video failed.
  bool PlayVideo(std::int32_t type, OnResultDelegate onResult);
  // The player's answer to the review prompt.
  bool RegisterReview(bool isReviewed, OnResultDelegate onResult);

  // ---

  // For screens and tests.
  std::size_t QueuedCount() const { return queueAPI_.size(); }
  bool IsInFlight() const { return currentAPI_.has_value(); }
  float timeprocWait() const { return timeprocWait_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Dispatch(double nowSec);
  void KeepAlive(double deltaSec);
  void DeliverOutcome();
  bool RequestWWW(const std::string& command, std::string requestText, double nowSec);
  bool Parse(Protocol& protocol, const engine::WebRequest& www);
  // Says once, on standard error, that an answer could not be used and why (never its text).
  void ReportUnreadableAnswer(const std::string& command, const char* why);
  void Store(std::uint64_t request, WWWResult result);
  static void OnTimeProcResult(RESULTTYPE result, const std::shared_ptr<Protocol>& protocol);

  bool queueReady_ = false;
  std::deque<API> queueAPI_;
  std::optional<API> currentAPI_;
  float timeprocWait_ = 0;
  std::optional<WWWResult> wwwResult_;

  std::unique_ptr<WWWClient> www_;
  std::uint64_t wwwStartFrame_ = 0;
  // Numbers each request; a report for any but the one in flight is ignored.
  std::uint64_t requestSerial_ = 0;
  bool unreadableReported_ = false;
};

}  // namespace dobon::api

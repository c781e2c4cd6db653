// The friend, invitation, ranking and play-history commands. All need a logged-in player.

#include <utility>

#include "net/api/client.h"
#include "net/api/commands/social_protocols.h"

namespace dobon::api {

namespace {
// Without a login a command returns false, queues nothing and does not call onResult.
constexpr auto kLogin = Client::LoginCheck::kRequired;

// Going through string_view makes a JSON string with its own copy of the text. Ids stay text, so
// "0012" keeps its leading zeros.
json::value Text(const std::string& text) {
  return json::value(json::string_view(text));
}
}  // namespace

// Send works with a command class; the arguments after onResult line up with the parameters of
// that class's Create.
bool Client::GetFriendInfo(std::int32_t type, OnResultDelegate onResult) {
  return Send<getFriendInfo>(kLogin, std::move(onResult), type);
}

bool Client::SearchFriend(const std::string& targetUserId, OnResultDelegate onResult) {
  return Send<searchFriend>(kLogin, std::move(onResult), targetUserId);
}

// SendKeyed works without a command class: it takes the command's name and its own keys, which go
// out in the order listed.
bool Client::ApplyFriend(const std::string& targetUserId, OnResultDelegate onResult) {
  return SendKeyed("applyFriend", kLogin, std::move(onResult),
                   {{"targetUserId", Text(targetUserId)}});
}

bool Client::CancelApplyFriend(const std::string& targetUserId, OnResultDelegate onResult) {
  return SendKeyed("cancelApplyFriend", kLogin, std::move(onResult),
                   {{"targetUserId", Text(targetUserId)}});
}

bool Client::ReplyFriend(const std::string& targetUserId, bool isAccept,
                         OnResultDelegate onResult) {
  // isAccept goes out as a JSON boolean, so a refusal is sent as false and not left out.
  return SendKeyed("replyFriend", kLogin, std::move(onResult),
                   {{"targetUserId", Text(targetUserId)}, {"isAccept", isAccept}});
}

bool Client::BreakFriend(const std::string& targetUserId, OnResultDelegate onResult) {
  return SendKeyed("breakFriend", kLogin, std::move(onResult),
                   {{"targetUserId", Text(targetUserId)}});
}

bool Client::CheckSendFriendHeart(const std::string& targetUserId, OnResultDelegate onResult) {
  return SendKeyed("checkSendFriendHeart", kLogin, std::move(onResult),
                   {{"targetUserId", Text(targetUserId)}});
}

bool Client::SendFriendHeart(const std::string& targetUserId, std::int32_t type,
                             OnResultDelegate onResult) {
  return SendKeyed("sendFriendHeart", kLogin, std::move(onResult),
                   {{"targetUserId", Text(targetUserId)}, {"type", type}});
}

bool Client::CreateSnsInviteUrl(OnResultDelegate onResult) {
  return Send<createSnsInviteUrl>(kLogin, std::move(onResult));
}

// The arguments must stay in the order of getSnsFriendInviteInfo::Create. Both are strings, so a
// swap would still compile and send each under the other's key.
bool Client::GetSnsFriendInviteInfo(const std::string& inviteUserId,
                                    const std::string& inviteTransactionId,
                                    OnResultDelegate onResult) {
  return Send<getSnsFriendInviteInfo>(kLogin, std::move(onResult), inviteUserId,
                                      inviteTransactionId);
}

// The command object keeps both numbers, and its Parse needs rankingType to decide whether to read
// the list of kinds.
bool Client::GetGameRanking(std::int32_t rankingType, std::int32_t memberId,
                            OnResultDelegate onResult) {
  return Send<getGameRanking>(kLogin, std::move(onResult), rankingType, memberId);
}

bool Client::GetGameRecordHistory(OnResultDelegate onResult) {
  return Send<getGameRecordHistory>(kLogin, std::move(onResult));
}

}  // namespace dobon::api

/*
 * Client's calls for single games, the multiplayer server and the items used around a match. Each
 * names its command, requires a login, moves the delegate on and returns whether the send was
 * accepted; the outcome itself comes through the delegate. Arguments are forwarded in the order
 * the command's Create takes them.
 */
#include <utility>

#include "net/api/client.h"
#include "net/api/commands/match_protocols.h"

namespace dobon::api {

bool Client::BeginSingleGame(std::int32_t heartCnt, std::int32_t coinUpTicketId,
                             std::int32_t cardExpUpTicketId, std::int32_t cardDeckId, bool isRetry,
                             OnResultDelegate onResult) {
  return Send<beginSingleGame>(LoginCheck::kRequired, std::move(onResult), heartCnt, coinUpTicketId,
                               cardExpUpTicketId, cardDeckId, isRetry);
}

bool Client::EndSingleGame(std::int64_t gameTransactionId, bool isRetry,
                           const endSingleGame::EndSingleGameParam* param,
                           OnResultDelegate onResult) {
  return Send<endSingleGame>(LoginCheck::kRequired, std::move(onResult), gameTransactionId, isRetry,
                             param);
}

bool Client::GetMultiServerInfo(std::int32_t matchingType, OnResultDelegate onResult) {
  return Send<getMultiServerInfo>(LoginCheck::kRequired, std::move(onResult), matchingType);
}

bool Client::GetMultiOpenInfo(OnResultDelegate onResult) {
  return Send<getMultiOpenInfo>(LoginCheck::kRequired, std::move(onResult));
}

bool Client::UseGbtItem(OnResultDelegate onResult) {
  return Send<useGbtItem>(LoginCheck::kRequired, std::move(onResult));
}

bool Client::UseHeartItem(OnResultDelegate onResult) {
  // This command has no request keys, and its new heart counts come in the common answer's
  // "userData", so a name is enough and no class is needed.
  return SendKeyed("useHeartItem", LoginCheck::kRequired, std::move(onResult));
}

}  // namespace dobon::api

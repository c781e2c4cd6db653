/*
 * Turns the home screen's calls (presents, missions, news, messages, videos and reviews) into
 * server commands. Calls with a command class of their own go through Send, which names that class
 * and hands over the request values; the rest go through SendKeyed, which gets the page name and
 * the request keys in place. Both routes require a login, take the callback over by move and give
 * their bool straight back to the caller.
 */
#include <utility>

#include "net/api/client.h"
#include "net/api/commands/home_protocols.h"

namespace dobon::api {

bool Client::GetPresentBoxInfo(std::int64_t presentSeq, OnResultDelegate onResult) {
  return Send<getPresentBoxInfo>(LoginCheck::kRequired, std::move(onResult), presentSeq);
}

bool Client::ReceivePresentBox(std::int32_t presentBoxType, std::int32_t isBulk,
                               std::int64_t presentSeq, OnResultDelegate onResult) {
  return Send<receivePresentBox>(LoginCheck::kRequired, std::move(onResult), presentBoxType, isBulk,
                                 presentSeq);
}

bool Client::GetMissionInfo(std::int32_t type, OnResultDelegate onResult) {
  return Send<getMissionInfo>(LoginCheck::kRequired, std::move(onResult), type);
}

bool Client::ReceiveMissionReward(std::string_view missionSeqs, std::string_view missionIds,
                                  std::string_view eventMissionIds, OnResultDelegate onResult) {
  // All three keys go out even when a list is empty, as "". Their order here is the order in the
  // request, which the tests compare as text.
  return SendKeyed("receiveMissionReward", LoginCheck::kRequired, std::move(onResult),
                   {{"missionSeqs", json::string(missionSeqs)},
                    {"missionIds", json::string(missionIds)},
                    {"eventMissionIds", json::string(eventMissionIds)}});
}

bool Client::GetMstNotice(OnResultDelegate onResult) {
  return Send<getMstNotice>(LoginCheck::kRequired, std::move(onResult));
}

bool Client::GetMstEventNotice(std::int32_t eventId, OnResultDelegate onResult) {
  return Send<getMstEventNotice>(LoginCheck::kRequired, std::move(onResult), eventId);
}

bool Client::PostMessage(std::string_view wordIds, OnResultDelegate onResult) {
  return SendKeyed("postMessage", LoginCheck::kRequired, std::move(onResult),
                   {{"wordIds", json::string(wordIds)}});
}

bool Client::ReviewMessage(std::int32_t messageId, OnResultDelegate onResult) {
  return SendKeyed("reviewMessage", LoginCheck::kRequired, std::move(onResult),
                   {{"messageId", messageId}});
}

bool Client::PlayVideo(std::int32_t type, OnResultDelegate onResult) {
  return SendKeyed("playVideo", LoginCheck::kRequired, std::move(onResult), {{"type", type}});
}

// The flag goes out as JSON true or false, unlike isBulk of ReceivePresentBox, which is a number.
bool Client::RegisterReview(bool isReviewed, OnResultDelegate onResult) {
  return SendKeyed("registerReview", LoginCheck::kRequired, std::move(onResult),
                   {{"isReviewed", isReviewed}});
}

}  // namespace dobon::api

// The client's commands of cards, decks, gacha, items and the exchange. Every one needs a
// logged-in player.

#include <utility>

#include "net/api/client.h"
#include "net/api/commands/card_protocols.h"

namespace dobon::api {

namespace {
// Handed to each send below; while logged out a command returns false and queues nothing.
constexpr Client::LoginCheck kLogin = Client::LoginCheck::kRequired;
}

// The values after the callback reach gacha::Create in the order given here. Both ids are
// std::int32_t, so a swapped pair would still compile and send the wrong keys.
bool Client::Gacha(std::int32_t gachaId, std::int32_t memberId, OnResultDelegate onResult) {
  return Send<gacha>(kLogin, std::move(onResult), gachaId, memberId);
}

bool Client::GetGachaInfo(std::int32_t memberId, OnResultDelegate onResult) {
  return Send<getGachaInfo>(kLogin, std::move(onResult), memberId);
}

bool Client::GetIdolCardList(std::int32_t memberId, OnResultDelegate onResult) {
  return Send<getIdolCardList>(kLogin, std::move(onResult), memberId);
}

// Card serials are 64-bit, unlike the 32-bit member and deck ids, and must stay so down to the
// request.
bool Client::GetIdolMovieUrl(std::int64_t cardSerialNo, OnResultDelegate onResult) {
  return Send<getIdolMovieUrl>(kLogin, std::move(onResult), cardSerialNo);
}

bool Client::GetCollectionInfoList(OnResultDelegate onResult) {
  return Send<getCollectionInfoList>(kLogin, std::move(onResult));
}

bool Client::GetAutoSelectDeckList(std::int32_t setCardDeckId, std::int64_t setCardSerialNo,
                                   OnResultDelegate onResult) {
  return Send<getAutoSelectDeckList>(kLogin, std::move(onResult), setCardDeckId, setCardSerialNo);
}

// A null or empty `decks` sends the selected deck id alone. A deck in the list without exactly
// five card entries makes the whole command return false.
bool Client::SetIdolCardDeck(std::int32_t setCardDeckId, const app::userIdolCardDeckList* decks,
                             OnResultDelegate onResult) {
  return Send<setIdolCardDeck>(kLogin, std::move(onResult), setCardDeckId, decks);
}

// Has no protocol type in card_protocols.cpp: the page name and its keys are given right here, so
// a misspelt key is not caught by the compiler.
bool Client::ChangeHomeLockCard(std::int64_t cardSerialNo, OnResultDelegate onResult) {
  return SendKeyed("changeHomeLockCard", kLogin, std::move(onResult),
                   {{"cardSerialNo", cardSerialNo}});
}

// Differs from ChangeHomeLockCard in the page name only; both send the card under "cardSerialNo".
bool Client::ChangeOshiIdolCard(std::int64_t cardSerialNo, OnResultDelegate onResult) {
  return SendKeyed("changeOshiIdolCard", kLogin, std::move(onResult),
                   {{"cardSerialNo", cardSerialNo}});
}

bool Client::SelectOshiMember(std::int32_t memberId, OnResultDelegate onResult) {
  return SendKeyed("selectOshiMember", kLogin, std::move(onResult), {{"memberId", memberId}});
}

bool Client::ChangeSyogo(std::int32_t syogoId, OnResultDelegate onResult) {
  return SendKeyed("changeSyogo", kLogin, std::move(onResult), {{"syogoId", syogoId}});
}

bool Client::SetStampDeck(std::int32_t deckId, std::span<const app::userStampDeck> decks,
                          OnResultDelegate onResult) {
  return Send<setStampDeck>(kLogin, std::move(onResult), deckId, decks);
}

bool Client::SetCyalumeDeck(std::int32_t cyalumeDeckId, std::span<const app::userCyalumeDeck> decks,
                            OnResultDelegate onResult) {
  return Send<setCyalumeDeck>(kLogin, std::move(onResult), cyalumeDeckId, decks);
}

// Sends both kinds of deck in one request, so one badly built list holds back the other too.
bool Client::SetIngameItemDeck(std::int32_t stampDeckId,
                               std::span<const app::userStampDeck> stampDecks,
                               std::int32_t cyalumeDeckId,
                               std::span<const app::userCyalumeDeck> cyallumeDecks,
                               OnResultDelegate onResult) {
  // Each deck id stands directly before its own list, as setIngameItemDeck::Create takes them.
  return Send<setIngameItemDeck>(kLogin, std::move(onResult), stampDeckId, stampDecks,
                                 cyalumeDeckId, cyallumeDecks);
}

bool Client::SetSupportGoodsDeck(std::int32_t deckId,
                                 std::span<const app::userSupportGoodsDeck> decks,
                                 OnResultDelegate onResult) {
  return Send<setSupportGoodsDeck>(kLogin, std::move(onResult), deckId, decks);
}

bool Client::Exchange(std::int32_t goodsId, OnResultDelegate onResult) {
  return SendKeyed("exchange", kLogin, std::move(onResult), {{"goodsId", goodsId}});
}

bool Client::GetExchangeInfo(OnResultDelegate onResult) {
  return Send<getExchangeInfo>(kLogin, std::move(onResult));
}

// Both arguments are texts that may hold several entries joined by "|", such as "4|7" with "0|0".
// They are passed on unsplit and unchecked, and a lone id like "12" still travels as a JSON
// string, not as a number.
bool Client::ResetNewFlg(std::string_view targetTypes, std::string_view targetIds,
                         OnResultDelegate onResult) {
  return SendKeyed(
      "resetNewFlg", kLogin, std::move(onResult),
      {{"targetTypes", json::value(targetTypes)}, {"targetIds", json::value(targetIds)}});
}

}  // namespace dobon::api

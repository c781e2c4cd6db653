#pragma once

// The commands around a match: the single-play start and end, the match server's address, and
// the mode choice's open-info commands.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/records/catalogue_records.h"
#include "match/single_game_start.h"
#include "net/api/protocol.h"

namespace dobon::api {

// "beginSingleGame": the start record of a single-play match. The command is itself the start
// record, so the run controller hands it to Game::InitSinglePlay as it is.
class beginSingleGame final : public Protocol, public match::SingleGameStart {
 public:
  beginSingleGame() : Protocol("beginSingleGame") {}

  bool Create(std::int32_t heartCnt, std::int32_t coinUpTicketId, std::int32_t cardExpUpTicketId,
              std::int32_t cardDeckId, bool isRetry);
  // Fails without "seatList", and unless there are four seats, exactly one of them the local
  // player's ("playerId" 0), and a first seat among them: the match could not start otherwise.
  bool Parse(const json::value& jo) override;
};

// "endSingleGame": posts the outcome of a single-play match. The answer is the result record,
// which the caller reads from joResult (match::GameResult).
class endSingleGame final : public Protocol {
 public:
  struct SeatRanking {
    std::int32_t score = 0;
    std::int32_t resultIconType = 0;
  };
  struct ConsumeCyalume {
    std::int32_t cyalumeId = 0;
    std::int32_t cnt = 0;
  };
  // The report the match scene fills at the end of the match.
  struct EndSingleGameParam {
    std::vector<SeatRanking> seatRankingList;  // one per seat, in seat order
    std::int32_t skipCnt = 0;
    std::int32_t reverseCnt = 0;
    std::int32_t eightCnt = 0;
    std::int32_t draw2Cnt = 0;
    std::int32_t draw3Cnt = 0;
    std::vector<ConsumeCyalume> ConsumeCyalumeList;  // glow sticks used

    void ClearSeatRanking() { seatRankingList.clear(); }
    void AddSeatRanking(std::int32_t score, std::int32_t resultIconType) {
      seatRankingList.push_back({score, resultIconType});
    }
    // One more use of the glow stick `cyalumeId`.
    void UseCyalume(std::int32_t cyalumeId);
  };

  endSingleGame() : Protocol("endSingleGame") {}

  // Without a report (nullptr) only the transaction id and the retry flag are sent.
  bool Create(std::int64_t gameTransactionId, bool isRetry, const EndSingleGameParam* param);
};

// "getMultiServerInfo": the match server to connect to for online play, and whether a match of
// the player is still running there.
class getMultiServerInfo final : public Protocol {
 public:
  getMultiServerInfo() : Protocol("getMultiServerInfo") {}

  bool Create(std::int32_t matchingType);
  bool Parse(const json::value& jo) override;

  std::string multiServerIp;
  std::int32_t multiServerPort = 0;
  std::int32_t authKey = 0;
  bool isPlaying = false;
};

// The answer the mode choice reads, from "getMultiOpenInfo" and from "useGbtItem"; only the
// stake maximum's default differs.
class MultiOpenInfoProtocol : public Protocol {
 public:
  bool Parse(const json::value& jo) override;

  std::int32_t openEventType = 0;
  std::int32_t heartBetCnt;
  bool isCheckUseGbtItem = false;
  bool isOpen = false;
  std::string description;
  std::shared_ptr<app::mstBannerModeSelectList> mstBannerModeSelectList;  // none when not sent
  // A running match of the player, set only when the answer says one is running and gives an
  // address that can be reached; otherwise isPlaying is false and the address stays empty.
  std::string multiServerIp;
  std::int32_t multiServerPort = 0;
  std::int32_t authKey = 0;
  bool isPlaying = false;

 protected:
  MultiOpenInfoProtocol(std::string commandName, std::int32_t defaultHeartBetCnt)
      : Protocol(std::move(commandName)),
        heartBetCnt(defaultHeartBetCnt),
        defaultHeartBetCnt_(defaultHeartBetCnt) {}

 private:
  static constexpr std::int32_t kMaxPort = 65535;
  std::int32_t defaultHeartBetCnt_;
};

// "getMultiOpenInfo": whether online play is open, for the mode choice.
class getMultiOpenInfo final : public MultiOpenInfoProtocol {
 public:
  static constexpr std::int32_t kDefaultHeartBetCnt = 3;
  getMultiOpenInfo() : MultiOpenInfoProtocol("getMultiOpenInfo", kDefaultHeartBetCnt) {}
};

// "useGbtItem": spends a golden-bet-time watch; answers as "getMultiOpenInfo".
class useGbtItem final : public MultiOpenInfoProtocol {
 public:
  static constexpr std::int32_t kDefaultHeartBetCnt = 2;
  useGbtItem() : MultiOpenInfoProtocol("useGbtItem", kDefaultHeartBetCnt) {}
};

}  // namespace dobon::api

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dobon::match {

// The game server's single-play start answer ("beginSingleGame") as the match state reads it.
// The API command copies its answer fields into this, keeping the match rules free of the
// API client.
struct SingleGameStart {
  struct MemberInfo {
    int32_t playerId = 0;  // 0 marks the local player's seat
    int32_t cardId = 0;
    int32_t iconId = 0;
    int32_t iconLv = 0;
    int32_t syogoId = 0;
    int32_t syogoCnt = 0;
    int32_t playerRank = 0;
    int32_t userType = 0;
    std::string playerName;
    float issuiRyoku = 0;
    std::vector<int32_t> supportGoodsList;
    std::string deck;  // card list text, "101|205|..."
  };

  int64_t gameTransactionId = 0;
  bool timeBonusFlg = false;
  std::string yamaCardIds;
  std::vector<MemberInfo> memberInfoList;
  int32_t guideMemberId = 0;
  int32_t startPlayerIndex = 0;
};

}  // namespace dobon::match

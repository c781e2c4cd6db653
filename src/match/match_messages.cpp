/*
 * Turns user state and player choices into the payload bytes of the client's messages. The
 * FromUserState functions copy the fields a message needs, and WritePayload then appends them to a
 * buffer that BuildMessage has already started with the header and name. Fields go out by position
 * with no tags, so the order and width of the writes are the format, and a change here must be
 * matched by the reader on the server side.
 */
#include "match/match_messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "app/game_data.h"

namespace dobon::match {

int32_t ThinkTimeMs(float seconds) {
  // Multiplying in double keeps the fraction until the cut: 12.3456 s becomes about 12345.6 and
  // then 12345.
  const double ms = std::trunc(static_cast<double>(seconds) * 1000.0);
  // NaN compares false with both bounds below, so without this test it would reach the cast, where
  // the result is undefined. Infinities are caught by the bounds.
  if (std::isnan(ms)) return 0;
  if (ms <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (ms >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(ms);
}

std::string FormatKeepAliveTime(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  // tm_year counts from 1900 and tm_mon from 0, so January 2024 arrives as 124 and 0 and is
  // printed as 24 and 01.
  std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02dS", local.tm_year % 100,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

AuthenticateMessage AuthenticateMessage::FromUserState(const app::GameData& user) {
  return {user.userId, user.deviceKey, user.multiToken, user.appVer, user.multiAuthKey};
}

void AuthenticateMessage::WritePayload(ByteBuffer& out) const {
  out.WriteInt(userId);
  out.WriteString(deviceKey);
  out.WriteString(multiToken);
  out.WriteString(appVer);
  out.WriteInt(multiAuthKey);
}

MatchingMessage MatchingMessage::FromUserState(const app::GameData& user) {
  MatchingMessage m;
  m.coinUpTicketId = user.coinUpTicketId;
  m.cardExpUpTicketId = user.cardExpUpTicketId;
  // The bet travels in one byte: a golden bet beyond it is held at the most it can carry
  // rather than wrapping to nothing.
  m.useHeartCnt = static_cast<uint8_t>(std::clamp<std::int32_t>(user.useHeartCnt, 0, 255));
  // Without user data the three deck ids keep their default of 0.
  if (user._userData) {
    m.stampDeckId = user._userData->stampDeckId;
    m.cyalumeDeckId = user._userData->cyalumeDeckId;
    m.cardDeckId = user._userData->cardDeckId;
  }
  m.enableGBT = user.enableGBT;
  m.totalPctg = user.totalPctg;
  return m;
}

void MatchingMessage::WritePayload(ByteBuffer& out) const {
  out.WriteInt(coinUpTicketId);
  out.WriteInt(cardExpUpTicketId);
  out.WriteByte(useHeartCnt);
  out.WriteInt(stampDeckId);
  out.WriteInt(cyalumeDeckId);
  out.WriteInt(cardDeckId);
  out.WriteInt(0);  // unused by the server, always 0
  out.WriteByte(enableGBT ? 1 : 0);
  out.WriteInt(totalPctg);
}

void ClientKeepAliveMessage::WritePayload(ByteBuffer& out) const {
  out.WriteString(time);
}

void DropCardMessage::WritePayload(ByteBuffer& out) const {
  out.WriteInt(cardId);
  out.WriteInt(timeLongMs);
}

void PassTurnMessage::WritePayload(ByteBuffer& out) const {
  out.WriteInt(timeLongMs);
}

void SelectWildMessage::WritePayload(ByteBuffer& out) const {
  // The suit takes one byte although the field is an int32_t; suit 3 with 2500 ms gives 03 00 00
  // 09 C4.
  out.WriteByte(suit);
  out.WriteInt(timeLongMs);
}

void DobonMessage::WritePayload(ByteBuffer& out) const {
  out.WriteInt(timeLongMs);
  out.WriteByte(declare ? 1 : 0);
}

void TalkMessage::WritePayload(ByteBuffer& out) const {
  out.WriteInt(shutampId);
}

void SwitchCyalumeMessage::WritePayload(ByteBuffer& out) const {
  out.WriteByte(slot);
  out.WriteByte(on ? 1 : 0);
}

}  // namespace dobon::match

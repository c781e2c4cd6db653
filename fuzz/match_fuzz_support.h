#pragma once

// What the match targets share: applying pending notices as the match scene does, and the
// properties checked after each one.

#include <array>
#include <memory>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "match/game.h"
#include "match/game_controller.h"
#include "match/match_message_parser.h"
#include "match/match_test_util.h"
#include "match/notices.h"
#include "testing/match_server_codec.h"

namespace dobon::fuzz {

// No card is in two places: the hands and the field together hold each card at most once.
inline void CheckCardsDistinct(const match::Game& game) {
  std::array<int, 500> seen{};
  for (const match::Player& seat : game.players) {
    for (int32_t card : seat.deck) FUZZ_CHECK(card > 0 && card < 500 && ++seen[card] == 1);
  }
  for (const match::Game::FieldHistory& played : game.fieldHistoryList) {
    const int32_t card = played.dropCardId;
    FUZZ_CHECK(card > 0 && card < 500 && ++seen[card] == 1);
  }
}

inline void ApplyPending(match::Game& game, match::GameController& controller) {
  while (!game.noticeCommands.empty()) {
    std::unique_ptr<match::Command> notice = std::move(game.noticeCommands.front());
    game.noticeCommands.pop_front();
    notice->Execute(controller);
    CheckCardsDistinct(game);
  }
}

template <class T>
bool WritesBack(std::string_view name, const match::Command& command) {
  const auto* notice = dynamic_cast<const T*>(&command);
  if (notice == nullptr) return false;
  match::ByteBuffer written;
  testing::WriteNotice(written, *notice);
  match::ByteBuffer again(written.Content());
  match::ParsedNotice reread = match::ParseNoticeCommand(name, again);
  FUZZ_CHECK(reread.outcome == match::ParsedNotice::Outcome::kNotice);
  FUZZ_CHECK(match::test::Describe(*reread.command) == match::test::Describe(command));
  return true;
}

// A notice read from the wire, written as the server writes it, reads as the same notice.
inline void CheckWritesBack(std::string_view name, const match::Command& command) {
  WritesBack<match::NoticeDealCard>(name, command) ||
      WritesBack<match::NoticeTurnPlayer>(name, command) ||
      WritesBack<match::NoticeTakeCard>(name, command) ||
      WritesBack<match::NoticeDropCard>(name, command) ||
      WritesBack<match::NoticePassTurn>(name, command) ||
      WritesBack<match::NoticeDoSelectSuit>(name, command) ||
      WritesBack<match::NoticeSelectWild>(name, command) ||
      WritesBack<match::NoticeBurst>(name, command) ||
      WritesBack<match::NoticeDobon>(name, command) ||
      WritesBack<match::NoticeTalk>(name, command) ||
      WritesBack<match::NoticeShakeCyalume>(name, command);
}

}  // namespace dobon::fuzz

#pragma once

// Test support: match state hooks that count what the match state asked for.

#include "match/game_hooks.h"
#include "testing/scoped_connection.h"

namespace dobon::match {

class RecordingGameHooks : public GameHooks {
 public:
  void EndMultiGame() override { ++ends; }
  void CloseConnection() override { ++closes; }

  int ends = 0;
  int closes = 0;
};

using ScopedGameHooks = testing::ScopedConnection<GameHooks, RecordingGameHooks>;

}  // namespace dobon::match

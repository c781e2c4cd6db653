#pragma once

#include "engine/connection.h"

namespace dobon::match {

// What the match state asks of the layers that own the online match; the app's start-up
// installs the implementation.
class GameHooks : public engine::Connection<GameHooks> {
 public:
  // The run controller's end of an online match.
  virtual void EndMultiGame() = 0;
  // The match connection's listener closes its connection.
  virtual void CloseConnection() = 0;
};

}  // namespace dobon::match

#pragma once

#include <boost/json.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "testing/game_server/catalogue.h"
#include "testing/game_server/match_entry.h"
#include "testing/game_server/store.h"

namespace dobon::match_server {

// What the match server asks of the game server: who may play, whether a player's match runs,
// and the result record of a finished match. Called on the match server's own thread.
class MatchBackend {
 public:
  virtual ~MatchBackend() = default;
  virtual std::optional<game_server::MatchEntrant> Admit(std::int64_t userId,
                                                         std::string_view token,
                                                         std::int32_t authKey) = 0;
  // Marks (or renews the mark of) a player whose match runs here, or clears it.
  virtual void SetPlaying(std::int64_t userId, bool playing) = 0;
  // Clears every player's mark, at the start: no match runs here yet.
  virtual void ClearPlaying() = 0;
  virtual boost::json::object ResultRecord(std::int64_t userId,
                                           const game_server::OnlineMatchEnd& end) = 0;
};

// The game server's store, reached through `withStore`, which runs its argument while nothing
// else uses the store (the in-process server's WithStore, or a store of the program's own on
// the game server's data folder).
class StoreMatchBackend : public MatchBackend {
 public:
  using StoreCall = std::function<void(game_server::Store&)>;
  StoreMatchBackend(std::function<void(const StoreCall&)> withStore,
                    const game_server::Catalogue& catalogue);

  std::optional<game_server::MatchEntrant> Admit(std::int64_t userId, std::string_view token,
                                                 std::int32_t authKey) override;
  void SetPlaying(std::int64_t userId, bool playing) override;
  void ClearPlaying() override;
  boost::json::object ResultRecord(std::int64_t userId,
                                   const game_server::OnlineMatchEnd& end) override;

 private:
  std::function<void(const StoreCall&)> withStore_;
  const game_server::Catalogue& catalogue_;
};

}  // namespace dobon::match_server

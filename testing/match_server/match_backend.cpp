/*
 * Answers the match server's questions from the game server's store. Each method passes a function
 * to withStore_ and hands back what that function left in a local variable.
 */
#include "testing/match_server/match_backend.h"

#include <exception>

namespace dobon::match_server {

// The catalogue is kept by reference and must outlive this object.
StoreMatchBackend::StoreMatchBackend(std::function<void(const StoreCall&)> withStore,
                                     const game_server::Catalogue& catalogue)
    : withStore_(std::move(withStore)), catalogue_(catalogue) {}

std::optional<game_server::MatchEntrant> StoreMatchBackend::Admit(std::int64_t userId,
                                                                  std::string_view token,
                                                                  std::int32_t authKey) {
  // Captured by reference, so withStore_ must run the function before it returns.
  std::optional<game_server::MatchEntrant> entrant;
  withStore_([&](game_server::Store& store) {
    entrant = game_server::AdmitMatchEntrant(store, catalogue_, userId, token, authKey);
  });
  return entrant;
}

void StoreMatchBackend::SetPlaying(std::int64_t userId, bool playing) {
  withStore_(
      [&](game_server::Store& store) { game_server::SetMatchPlaying(store, userId, playing); });
}

void StoreMatchBackend::ClearPlaying() {
  withStore_([](game_server::Store& store) { game_server::ClearMatchMarks(store); });
}

boost::json::object StoreMatchBackend::ResultRecord(std::int64_t userId,
                                                    const game_server::OnlineMatchEnd& end) {
  boost::json::object record;
  withStore_([&](game_server::Store& store) {
    // Commit comes last, after the record is built; an exception while building it skips the
    // commit.
    game_server::Database::Transaction transaction(store.db());
    record = game_server::OnlineResultRecord(store, catalogue_, userId, end);
    transaction.Commit();
  });
  return record;
}

}  // namespace dobon::match_server

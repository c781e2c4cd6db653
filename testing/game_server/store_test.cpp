// The store's file: schema versions and migrations.

#include "testing/game_server/store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/game_server/match_entry.h"
#include "testing/test_config.h"

namespace dobon::testing {
namespace {

using game_server::Database;
using game_server::DatabaseError;
using game_server::Store;

// GoogleTest builds a new fixture for each test, so each starts with its own folder. File() gives
// the same path on every call, which lets a test write the file through a plain Database and then
// open it again as a Store.
class StoreFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_.path() / "server.sqlite3"; }
  TempDataFolder folder_;
};

TEST_F(StoreFileTest, AnOlderFileIsMigratedAndKeepsItsRows) {
  {
    // The inner scope closes this connection before the Store opens the same file.
    Database old(File());
    // Only the first migration runs, so the file stands at schema version 1 and the Store has all
    // the later steps still to do.
    old.Migrate({Store::Migrations().front()});
    old.Exec(
        "INSERT INTO users(user_id, public_id, player_name, coin, created_at) "
        "VALUES (100000001, '123456789', 'ひかり', 777, 'then')");
  }
  Store store(File());
  EXPECT_EQ(store.db().SchemaVersion(), static_cast<int>(Store::Migrations().size()));
  EXPECT_EQ(store.UserValue(100000001, "coin"), 777);
  EXPECT_EQ(store.UserText(100000001, "player_name"), "ひかり");
  EXPECT_EQ(store.UserValue(100000001, "event_point"), 0);  // a column of a later version
}

TEST_F(StoreFileTest, AMatchMarkOfAnOlderFileReadsAsEndedAndItsPlayerIsKept) {
  {
    Database old(File());
    const auto& all = Store::Migrations();
    // The first eight migrations leave the file at version 8, where a playing mark of 1 can be
    // written as an older server would have left it.
    old.Migrate({all.begin(), all.begin() + 8});
    old.Exec(
        "INSERT INTO users(user_id, public_id, player_name, coin, created_at) "
        "VALUES (100000001, '123456789', 'ひかり', 777, 'then');"
        "INSERT INTO match_entries(user_id, auth_key, playing) VALUES (100000001, 42, 1)");
  }
  Store store(File());
  EXPECT_EQ(store.UserValue(100000001, "coin"), 777);
  EXPECT_FALSE(game_server::IsMatchPlaying(store, 100000001))
      << "a mark left by a crash before this version locks nobody out";
  // A mark set after the migration counts again, so only the old one is read as ended.
  game_server::SetMatchPlaying(store, 100000001, true);
  EXPECT_TRUE(game_server::IsMatchPlaying(store, 100000001));
}

TEST_F(StoreFileTest, AnOlderFilesPointsAreTalliedForTheRankingAtTheMigration) {
  {
    Database old(File());
    const auto& all = Store::Migrations();
    old.Migrate({all.begin(), all.begin() + 9});
    // The last two values are event_point and member_id. Players 1, 2 and 3 have points, for
    // members 1, 2 and 0; player 4 chose member 1 but has none.
    for (const char* row : {"(1, '1', 'a', 'then', 10, 1)", "(2, '2', 'b', 'then', 5000, 2)",
                            "(3, '3', 'c', 'then', 300000, 0)", "(4, '4', 'd', 'then', 0, 1)"}) {
      old.Exec(std::string("INSERT INTO users(user_id, public_id, player_name, created_at, "
                           "event_point, member_id) VALUES ") +
               row);
    }
  }
  Store store(File());
  // SUM over no rows is NULL, which IFNULL turns into 0, so -1 can only mean that the query gave
  // no row.
  auto players = [&](int member, int level) {
    auto sum = store.db().Prepare(
        "SELECT IFNULL(SUM(players), 0) FROM point_tally WHERE member_id = ? AND level = ?");
    sum.Bind(1, member).Bind(2, level);
    return sum.Step() ? sum.Int64(0) : -1;
  };
  for (int level = 1; level <= 3; ++level) {
    // Member 0 counts players of whatever member: 10, 5000 and 300000 points make three. Member 1
    // has one, since player 4's zero points are not tallied.
    EXPECT_EQ(players(0, level), 3) << "everyone with points, at level " << level;
    EXPECT_EQ(players(1, level), 1);
    EXPECT_EQ(players(2, level), 1);
  }
  // The tally must follow later changes too. Player 3 joins player 2 under member 2, giving 2;
  // player 1 drops to zero points, so member 1 falls to 0 and the total from 3 to 2.
  store.SetUserValue(3, "member_id", 2);
  store.SetUserValue(1, "event_point", 0);
  EXPECT_EQ(players(0, 3), 2);
  EXPECT_EQ(players(1, 3), 0);
  EXPECT_EQ(players(2, 3), 2);
}

TEST_F(StoreFileTest, AFileNewerThanTheServerIsRefusedUntouched) {
  {
    Database newer(File());
    newer.Exec("PRAGMA user_version = 99");
  }
  EXPECT_THROW(Store store(File()), DatabaseError);
  Database again(File());
  EXPECT_EQ(again.SchemaVersion(), 99);
}

TEST_F(StoreFileTest, ColumnNamesComeOnlyFromTheServersOwnList) {
  Store store(File());
  EXPECT_THROW(store.UserValue(1, "coin FROM users; DROP TABLE users; --"), DatabaseError);
}

}  // namespace
}  // namespace dobon::testing

// The store's file: schema versions and migrations.

#include "testing/game_server/store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/test_config.h"

namespace dobon::testing {
namespace {

using game_server::Database;
using game_server::DatabaseError;
using game_server::Store;

class StoreFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_.path() / "server.sqlite3"; }
  TempDataFolder folder_;
};

TEST_F(StoreFileTest, AnOlderFileIsMigratedAndKeepsItsRows) {
  {
    Database old(File());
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

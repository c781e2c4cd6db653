#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct sqlite3 sqlite3;
typedef struct sqlite3_stmt sqlite3_stmt;

namespace dobon::game_server {

// Any failure of the store: a statement that does not prepare or step, a file that does not
// open. The command that ran into it is answered with an error and its transaction rolls back.
struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A thin owner of one SQLite connection. Statements bind their values (never text pasted into
// SQL), so nothing a client sends can change what a statement does.
class Database {
 public:
  class Statement {
   public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    // Parameters count from 1, as in SQLite.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const std::string& value) {
      return Bind(index, std::string_view(value));
    }
    Statement& BindNull(int index);

    // True while a row is there to read.
    bool Step();
    // Runs a statement that returns no rows.
    void Run() {
      while (Step()) {
      }
    }

    // Columns count from 0.
    std::int64_t Int64(int column) const;
    std::int32_t Int(int column) const { return static_cast<std::int32_t>(Int64(column)); }
    std::string Text(int column) const;
    bool IsNull(int column) const;

   private:
    friend class Database;
    Statement(Database* owner, sqlite3_stmt* statement) : owner_(owner), statement_(statement) {}
    Database* owner_;
    sqlite3_stmt* statement_;
  };

  // Ends in a rollback unless committed.
  class Transaction {
   public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

   private:
    Database& db_;
    bool done_ = false;
  };

  // Opens (or creates) the file; ":memory:" gives a store that lives as long as the object.
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(std::string_view sql);
  // Statements are kept once prepared and reused (reset, bindings cleared) by the next
  // Prepare of the same text; one still in use is not shared.
  Statement Prepare(std::string_view sql);
  std::int64_t LastInsertRowId() const;
  int Changes() const;

  // The schema version kept in the file (0 for a new file).
  int SchemaVersion();
  // Brings the file up to the newest schema: migration i (from 0) takes version i to i + 1.
  // Each runs in its own transaction together with the version bump, so a crash leaves the file
  // at a whole version. A file newer than the migrations known here is refused.
  void Migrate(const std::vector<std::string>& migrations);

 private:
  struct Cached {
    sqlite3_stmt* statement = nullptr;
    bool inUse = false;
  };
  void Release(sqlite3_stmt* statement);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Cached> cache_;
};

}  // namespace dobon::game_server

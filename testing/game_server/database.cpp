/*
 * Runs SQL on one SQLite connection and turns SQLite's error codes into DatabaseError. Prepare
 * hands out compiled statements from a cache keyed by SQL text, and the Statement destructor gives
 * them back through Release, so a Statement must be gone before its Database. Transaction brackets
 * work between BEGIN and COMMIT or ROLLBACK, and Migrate uses it to raise the schema one version
 * at a time.
 */
#include "testing/game_server/database.h"

#include <sqlite3.h>

namespace dobon::game_server {
namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

Database::Statement::Statement(Statement&& other) noexcept
    : owner_(other.owner_), statement_(other.statement_) {
  // The emptied source skips Release in its destructor, so the statement is given back once.
  other.statement_ = nullptr;
}

Database::Statement::~Statement() {
  if (statement_ != nullptr) owner_->Release(statement_);
}

Database::Statement& Database::Statement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Fail(owner_->db_, "bind");
  return *this;
}

Database::Statement& Database::Statement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT has SQLite copy the bytes during the call, so the view need not outlive it.
  if (sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8) != SQLITE_OK) {
    Fail(owner_->db_, "bind");
  }
  return *this;
}

Database::Statement& Database::Statement::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) Fail(owner_->db_, "bind");
  return *this;
}

bool Database::Statement::Step() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(owner_->db_, "step");
}

std::int64_t Database::Statement::Int64(int column) const {
  return sqlite3_column_int64(statement_, column);
}

// SQL NULL also reads as an empty string; IsNull tells the two apart. The explicit byte count
// keeps zero bytes inside the text.
std::string Database::Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool Database::Statement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Database::Transaction::Transaction(Database& db) : db_(db) {
  // IMMEDIATE takes the write lock up front, so a competing writer is met here and not halfway
  // through the work.
  db_.Exec("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
  if (done_) return;
  try {
    db_.Exec("ROLLBACK");
  } catch (const DatabaseError&) {
    // Nothing to undo when the transaction already ended with an error of its own.
  }
}

void Database::Transaction::Commit() {
  db_.Exec("COMMIT");
  // Set only once COMMIT has succeeded; if it throws, the destructor still tries a rollback.
  done_ = true;
}

Database::Database(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle. Its message is copied before the close, and the
    // close happens here because the destructor does not run when the constructor throws.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw DatabaseError("open " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(db_, 2000);
  // SQLite keeps this setting per connection, not in the file, so it is set at every open.
  Exec("PRAGMA foreign_keys = ON");
  Exec("PRAGMA journal_mode = WAL");
  Exec("PRAGMA synchronous = NORMAL");
}

Database::~Database() {
  // Statements go first: sqlite3_close refuses a connection that still has some.
  for (auto& [sql, cached] : cache_) sqlite3_finalize(cached.statement);
  sqlite3_close(db_);
}

void Database::Exec(std::string_view sql) {
  char* message = nullptr;
  const std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string error = message ? message : "error";
    sqlite3_free(message);
    throw DatabaseError("exec: " + error);
  }
}

Database::Statement Database::Prepare(std::string_view sql) {
  auto it = cache_.find(std::string(sql));
  if (it != cache_.end() && !it->second.inUse) {
    it->second.inUse = true;
    return Statement(this, it->second.statement);
  }
  // Reached when the text is new or its cached statement is in use. In the second case the new
  // copy stays out of the cache and Release finalizes it.
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement, nullptr) != SQLITE_OK) {
    Fail(db_, "prepare");
  }
  if (it == cache_.end()) cache_.emplace(std::string(sql), Cached{statement, true});
  return Statement(this, statement);
}

void Database::Release(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  // This text belongs to the statement, so the lookup has to come before any finalize.
  const char* text = sqlite3_sql(statement);
  auto it = text ? cache_.find(text) : cache_.end();
  if (it != cache_.end() && it->second.statement == statement) {
    it->second.inUse = false;
  } else {
    sqlite3_finalize(statement);  // a second copy made while the cached one was in use
  }
}

std::int64_t Database::LastInsertRowId() const {
  return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
  return sqlite3_changes(db_);
}

int Database::SchemaVersion() {
  Statement statement = Prepare("PRAGMA user_version");
  return statement.Step() ? statement.Int(0) : 0;
}

void Database::Migrate(const std::vector<std::string>& migrations) {
  const int version = SchemaVersion();
  if (version > static_cast<int>(migrations.size())) {
    throw DatabaseError("the data file has schema version " + std::to_string(version) +
                        ", newer than this server knows (" + std::to_string(migrations.size()) +
                        ")");
  }
  // From version 2 with five migrations, entries 2, 3 and 4 run and store versions 3, 4 and 5.
  for (int next = version; next < static_cast<int>(migrations.size()); ++next) {
    Transaction transaction(*this);
    Exec(migrations[static_cast<std::size_t>(next)]);
    // The pragma takes no parameters; the number is ours, not a client's.
    Exec("PRAGMA user_version = " + std::to_string(next + 1));
    transaction.Commit();
  }
}

}  // namespace dobon::game_server

/*
 * Runs SQL on one SQLite handle and hands every result cell back as text or NULL. Each run takes
 * its compiled statement from a cache keyed by the exact SQL text, binds the values, steps to the
 * end and copies the rows out before the statement is reset. Errors are read from the handle's
 * last result, so fail() must come before another SQLite call replaces it. The handle is opened
 * without SQLite's own locking, so two threads must not use it at once.
 */
#include "store/SqliteConnection.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace rc::cloud {
namespace {

// Resets the statement when a run ends, however it ends, so the next run starts clean.
struct StatementReset {
  sqlite3_stmt* statement;
  ~StatementReset() {
    sqlite3_reset(statement);
    // A reset keeps the bindings, and bound text points into the caller's memory; clearing drops
    // those pointers.
    sqlite3_clear_bindings(statement);
  }
};

// Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff is 5, SQLITE_BUSY.
bool isBusy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The file holds e-mail addresses and password hashes: a new one is readable by the service's user
// only, whatever the umask or the folder's rights. SQLite gives its -wal and -shm files the rights
// of the database file.
void createPrivately(const std::string& path) {
  // O_EXCL fails on an existing file, which so keeps its content and rights; other failures are
  // left for sqlite3_open_v2 to report.
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file >= 0) ::close(file);
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
  createPrivately(path);
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) fail("cannot open the database file");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 5000);
  run("PRAGMA journal_mode=WAL");
  run("PRAGMA synchronous=NORMAL");
  run("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
  for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

void SqliteConnection::fail(const char* what) {
  const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
  throw SqlError(std::string("SQLite: ") + what + ": " + (db_ ? sqlite3_errmsg(db_) : "no connection"),
                 isBusy(code));
}

sqlite3_stmt* SqliteConnection::prepare(std::string_view sql) {
  // Nothing leaves the cache before the destructor, so the texts should come from a fixed set; a
  // value spliced in would add a statement for each new value.
  const std::string key(sql);
  if (const auto found = statements_.find(key); found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, key.data(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                         nullptr) != SQLITE_OK) {
    fail("cannot prepare a statement");
  }
  statements_.emplace(key, statement);
  return statement;
}

SqlRows SqliteConnection::run(std::string_view sql, const std::vector<SqlValue>& params) {
  sqlite3_stmt* statement = prepare(sql);
  StatementReset reset{statement};
  int number = 0;
  for (const SqlValue& value : params) {
    // Parameters are written $1, $2, ... as PostgreSQL numbers them; SQLite binds them by name.
    const std::string name = std::string("$").append(std::to_string(++number));
    // SQLite numbers named parameters by first appearance: in "SET a = $2 WHERE b = $1", $2 has
    // index 1, so the position in params cannot serve as the index.
    const int index = sqlite3_bind_parameter_index(statement, name.c_str());
    if (index == 0) throw SqlError("SQLite: the statement has no parameter " + name);
    int bound = SQLITE_OK;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      bound = sqlite3_bind_int64(statement, index, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
      bound = sqlite3_bind_double(statement, index, *real);
    } else if (const auto* text = std::get_if<std::string_view>(&value)) {
      bound = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    } else {
      bound = sqlite3_bind_null(statement, index);
    }
    if (bound != SQLITE_OK) fail("cannot bind a parameter");
  }
  SqlRows rows;
  while (true) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) fail("a statement failed");
    SqlRow row;
    const int columns = sqlite3_column_count(statement);
    row.cells.reserve(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column) {
      if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        row.cells.emplace_back();
      } else {
        // The text call comes first because it may convert the cell, and the byte count then fits
        // the converted text. The next step invalidates the pointer, hence the copy.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.cells.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace rc::cloud

#pragma once
// One SQLite connection with its prepared statements kept for reuse (the service runs the same few
// statements all day).

#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "store/SqlConnection.h"

namespace rc::cloud {

class SqliteConnection final : public SqlConnection {
 public:
  /// Opens the file with WAL, synchronous=NORMAL, a 5 s busy timeout and foreign keys on.
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  using SqlConnection::run;
  SqlRows run(std::string_view sql, const std::vector<SqlValue>& params) override;

 private:
  sqlite3_stmt* prepare(std::string_view sql);
  [[noreturn]] void fail(const char* what);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace rc::cloud

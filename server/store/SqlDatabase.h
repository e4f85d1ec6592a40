#pragma once
// The storage interface of the service: a pool of connections to SQLite or PostgreSQL. Everything
// above it (the schema, the statements, the rules) is written once, in CloudStore.
//
//   std::unique_ptr<SqlDatabase> db = openDatabase("postgresql://cloud@/rail?host=/run/pg", 16);
//   db->read([&](SqlConnection& sql) { rows = sql.run("SELECT 1"); });

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "store/SqlConnection.h"

namespace rc::cloud {

enum class SqlDialect { Sqlite, Postgres };

class SqlDatabase {
 public:
  using Work = std::function<void(SqlConnection&)>;

  virtual ~SqlDatabase() = default;

  virtual SqlDialect dialect() const = 0;

  /// Runs `work` on a free connection, each statement on its own (for reads).
  virtual void read(const Work& work) = 0;

  /// Runs `work` in one transaction: committed when it returns, rolled back when it throws (the
  /// exception goes on to the caller). Writers are serialised where the backend needs it.
  virtual void write(const Work& work) = 0;

  /// Connections busy with work now (for the metrics).
  virtual std::size_t connectionsInUse() = 0;
};

/// A PostgreSQL database for a "postgresql://" or "postgres://" URL, otherwise the SQLite file at that
/// path (created when missing). At most `connections` connections are opened; `password` is the
/// PostgreSQL password when not "" (libpq otherwise reads PGPASSWORD or PGPASSFILE). Throws SqlError.
std::unique_ptr<SqlDatabase> openDatabase(const std::string& target, std::size_t connections,
                                          const std::string& password = "");

}  // namespace rc::cloud

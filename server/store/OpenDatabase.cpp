/*
 * Picks the backend from the target's prefix: a PostgreSQL URL opens a PostgresDatabase, and
 * everything else goes to SQLite, which is not passed the password.
 */
#include "store/PostgresDatabase.h"
#include "store/SqlDatabase.h"
#include "store/SqliteDatabase.h"

namespace rc::cloud {

std::unique_ptr<SqlDatabase> openDatabase(const std::string& target, std::size_t connections,
                                          const std::string& password) {
  if (target.starts_with("postgresql://") || target.starts_with("postgres://")) {
    return std::make_unique<PostgresDatabase>(target, connections, password);
  }
  return std::make_unique<SqliteDatabase>(target, connections);
}

}  // namespace rc::cloud

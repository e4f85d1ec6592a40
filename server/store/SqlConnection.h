#pragma once
// One connection to the database, used by one thread at a time. Statements are written once for
// every backend, with numbered parameters ($1, $2, ...) that are always bound, never spliced into
// the text.
//
//   database.write([&](SqlConnection& sql) {
//     sql.run("UPDATE scores SET score = $1 WHERE account_id = $2", {score, id});
//   });

#include <initializer_list>
#include <string_view>
#include <vector>

#include "store/SqlTypes.h"

namespace rc::cloud {

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;

  /// Runs one statement and returns the rows it yields; throws SqlError when it fails.
  virtual SqlRows run(std::string_view sql, const std::vector<SqlValue>& params) = 0;
  SqlRows run(std::string_view sql, std::initializer_list<SqlValue> params = {}) {
    return run(sql, std::vector<SqlValue>(params));
  }
};

}  // namespace rc::cloud

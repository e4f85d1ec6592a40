#pragma once
// Values passed to and rows read from the service's database, the same for every backend.
//
//   SqlRows rows = connection.run("SELECT id FROM accounts WHERE email = $1", {email});
//   if (!rows.empty()) id = rows[0].integer(0);

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rc::cloud {

/// One statement parameter; a string_view must outlive the statement's run.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string_view>;

/// One result row, every cell in its text form (empty optional for NULL).
struct SqlRow {
  std::vector<std::optional<std::string>> cells;

  const std::string& text(std::size_t column) const;
  std::int64_t integer(std::size_t column) const;
};

using SqlRows = std::vector<SqlRow>;

/// A statement or connection that failed; `busy` when the database was locked or overloaded, so that
/// the caller may answer "try again" instead of "failed".
class SqlError : public std::runtime_error {
 public:
  SqlError(const std::string& what, bool busy = false) : std::runtime_error(what), busy_(busy) {}
  bool busy() const { return busy_; }

 private:
  bool busy_;
};

}  // namespace rc::cloud

/*
 * Reads result cells by column number, with integer parsing what text returns; a column out of
 * range throws std::out_of_range.
 */
#include "store/SqlTypes.h"

#include <charconv>

namespace rc::cloud {

const std::string& SqlRow::text(std::size_t column) const {
  static const std::string empty;
  const auto& cell = cells.at(column);
  return cell ? *cell : empty;
}

std::int64_t SqlRow::integer(std::size_t column) const {
  const std::string& cell = text(column);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // The whole cell must be a number: "12x" is refused, and so is NULL, which arrives as empty
  // text.
  if (error != std::errc() || end != cell.data() + cell.size()) {
    throw SqlError("column " + std::to_string(column) + " is not an integer");
  }
  return value;
}

}  // namespace rc::cloud

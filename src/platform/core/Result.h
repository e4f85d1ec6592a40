#pragma once
// The outcome of reading data from outside the game: a value, or a message saying what is wrong.
//
//   rc::Result<NrbfGraph> graph = rc::readNrbf(bytes);
//   if (!graph) {
//     rc::log::warn("save file unreadable: {}", graph.error());
//     return std::nullopt;
//   }
//   use(graph.value());

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace rc {

template <class T>
class Result {
 public:
  /// A successful result holding `value`.
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose, `return value;`

  /// A failed result; `message` says what is wrong (and where, for binary input).
  static Result failure(std::string message) {
    Result result;
    result.error_ = std::move(message);
    return result;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  /// The value; only valid when `ok()`.
  const T& value() const& {
    assert(ok());
    return *value_;
  }
  T& value() & {
    assert(ok());
    return *value_;
  }
  T&& value() && {
    assert(ok());
    return std::move(*value_);
  }

  /// The value, or `fallback` when failed.
  T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

  /// What is wrong; empty when `ok()`.
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace rc

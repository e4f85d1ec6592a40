#pragma once
// A board's ranks as a Fenwick tree over the whole score range, kept in the database beside the
// scores: best scores 0 to 2^31-1 are positions 1 to 2^31, node 2^31 counts every player, and the
// players at or below a score are the sum of at most 31 nodes, so a rank costs the same for the
// first player and the last. The all-time board keeps its tree in `rank_tree`; each day of the
// daily track its own in the day's rows of `daily_rank_tree`.
//
//   RankTree::ofDay("2027-01-04").move(sql, {{7, 1}, {5, -1}});   // a player went from 5 to 7
//   std::int64_t rank = RankTree::allTime().rank(sql, 42);         // 1 + the players above 42

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/SqlConnection.h"

namespace rc::cloud {

class RankTree {
 public:
  static RankTree allTime() { return RankTree(std::nullopt); }
  static RankTree ofDay(std::string day) { return RankTree(std::move(day)); }

  /// Inside a write: adds each `delta` of players at its score (one statement, nodes in
  /// ascending order, so two writers lock rows alike).
  void move(SqlConnection& sql, const std::vector<std::pair<std::int64_t, std::int64_t>>& changes) const;
  /// 1 + the players above `score`: every player, less those at or below it.
  std::int64_t rank(SqlConnection& sql, std::int64_t score) const;
  /// Inside a write: adds the players of `counts` (score, players), in slices so that one
  /// statement's parameters stay few.
  void add(SqlConnection& sql, const std::vector<std::pair<std::int64_t, std::int64_t>>& counts) const;

 private:
  explicit RankTree(std::optional<std::string> day) : day_(std::move(day)) {}

  std::optional<std::string> day_;  ///< the daily track's day; none: the all-time board
};

}  // namespace rc::cloud

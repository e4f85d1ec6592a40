/*
 * Keeps and reads a board's rank counts as a Fenwick tree of database rows. A score sits at
 * position score + 1; move() turns score changes into node changes and writes them in one upsert,
 * add() feeds longer lists through move(), and rank() sums nodes back into a place. A node without
 * a row counts as zero.
 */
#include "store/RankTree.h"

#include <algorithm>
#include <map>

namespace rc::cloud {
namespace {

constexpr std::int64_t kTreeSize = std::int64_t{1} << 31;

std::int64_t lowestBit(std::int64_t i) { return i & -i; }

// The nodes whose counts include a player at `score`.
std::vector<std::int64_t> updateNodes(std::int64_t score) {
  std::vector<std::int64_t> nodes;
  // Score 5 starts at position 6 and climbs through 8 and 16, doubling up to 2^31. Position 0
  // would never advance, hence the + 1.
  for (std::int64_t i = score + 1; i <= kTreeSize; i += lowestBit(i)) nodes.push_back(i);
  return nodes;
}

// The nodes whose counts add up to the players at or below `score`.
std::vector<std::int64_t> prefixNodes(std::int64_t score) {
  std::vector<std::int64_t> nodes;
  // Score 5 reads nodes 6 and 4, which cover positions 5 to 6 and 1 to 4.
  for (std::int64_t i = score + 1; i > 0; i -= lowestBit(i)) nodes.push_back(i);
  return nodes;
}

std::string placeholder(std::size_t index) { return "$" + std::to_string(index); }

}  // namespace

void RankTree::move(SqlConnection& sql, const std::vector<std::pair<std::int64_t, std::int64_t>>& changes) const {
  std::map<std::int64_t, std::int64_t> deltas;
  for (const auto& [score, delta] : changes) {
    for (const std::int64_t node : updateNodes(score)) deltas[node] += delta;
  }
  // Paths that meet cancel out: a player going from 5 to 7 leaves only node 6 with -1, as both
  // paths share node 8 and those above.
  std::erase_if(deltas, [](const auto& entry) { return entry.second == 0; });
  if (deltas.empty()) return;
  std::vector<SqlValue> params;
  if (day_) params.emplace_back(std::string_view(*day_));
  std::string statement = day_ ? "INSERT INTO daily_rank_tree (day, node, players) VALUES "
                               : "INSERT INTO rank_tree (node, players) VALUES ";
  bool first = true;
  for (const auto& [node, delta] : deltas) {
    statement += std::string(first ? "" : ", ") + "(" + (day_ ? "$1, " : "") + placeholder(params.size() + 1) +
                 ", " + placeholder(params.size() + 2) + ")";
    params.emplace_back(node);
    params.emplace_back(delta);
    first = false;
  }
  statement += day_ ? " ON CONFLICT (day, node) DO UPDATE SET players = daily_rank_tree.players + excluded.players"
                    : " ON CONFLICT (node) DO UPDATE SET players = rank_tree.players + excluded.players";
  sql.run(statement, params);
}

std::int64_t RankTree::rank(SqlConnection& sql, std::int64_t score) const {
  const std::vector<std::int64_t> nodes = prefixNodes(score);
  std::vector<SqlValue> params;
  if (day_) params.emplace_back(std::string_view(*day_));
  std::string statement = day_ ? "SELECT node, players FROM daily_rank_tree WHERE day = $1 AND node IN ("
                               : "SELECT node, players FROM rank_tree WHERE node IN (";
  params.emplace_back(kTreeSize);
  statement += placeholder(params.size());
  for (const std::int64_t node : nodes) {
    params.emplace_back(node);
    statement += ", " + placeholder(params.size());
  }
  statement += ")";
  std::int64_t all = 0;
  std::int64_t atOrBelow = 0;
  for (const SqlRow& row : sql.run(statement, params)) {
    const std::int64_t node = row.integer(0);
    if (node == kTreeSize) all = row.integer(1);
    if (std::find(nodes.begin(), nodes.end(), node) != nodes.end()) atOrBelow += row.integer(1);
  }
  // With one player at 5 and one at 7, score 5 gives 1 + 2 - 1 = 2.
  return 1 + all - atOrBelow;
}

void RankTree::add(SqlConnection& sql, const std::vector<std::pair<std::int64_t, std::int64_t>>& counts) const {
  // One score touches at most 32 nodes, so 64 scores need at most 4096 node and count parameters,
  // plus the day.
  for (std::size_t start = 0; start < counts.size(); start += 64) {
    const auto end = counts.begin() + static_cast<std::ptrdiff_t>(std::min(counts.size(), start + 64));
    move(sql, {counts.begin() + static_cast<std::ptrdiff_t>(start), end});
  }
}

}  // namespace rc::cloud

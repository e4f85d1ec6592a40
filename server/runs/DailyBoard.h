#pragma once
// The daily track's boards: today's day and seed, and each day's best verified levels, today's
// read through a one-second cache as the all-time board is (api/TopScoresCache.h).
//
//   DailyBoard daily(runs, DailyTrack(secret));
//   const std::string today = daily.today();
//   std::vector<ScoreEntry> top = daily.top(today, 50);
//   daily.noteScore(level);   // a run was ranked

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/BoardReplies.h"
#include "api/TopScoresCache.h"
#include "runs/DailyTrack.h"
#include "runs/RunStore.h"

namespace rc::cloud {

class DailyBoard {
 public:
  DailyBoard(RunStore& runs, DailyTrack track)
      : runs_(runs),
        track_(std::move(track)),
        today_([&runs](const std::string& day, std::int64_t depth) { return runs.dailyTop(day, depth); },
               kMaxLeaderboardLimit) {}

  /// The UTC day now, "YYYY-MM-DD".
  std::string today() const;
  std::uint64_t seedOf(const std::string& day) const { return track_.seedOf(day); }

  /// The best `limit` entries (at most kMaxLeaderboardLimit) of `day`.
  std::vector<ScoreEntry> top(const std::string& day, std::int64_t limit);
  std::optional<ScoreEntry> scoreOf(std::int64_t account, const std::string& day) {
    return runs_.dailyScoreOf(account, day);
  }
  /// A run was ranked at `level`: today's cached top is read again if it shows.
  void noteScore(std::int64_t level) { today_.noteScore(level); }

 private:
  RunStore& runs_;
  const DailyTrack track_;
  TopScoresCache today_;
};

}  // namespace rc::cloud

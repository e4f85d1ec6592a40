#include "runs/DailyBoard.h"

#include "runs/UnixTime.h"

namespace rc::cloud {

std::string DailyBoard::today() const { return utcDay(unixSeconds()); }

std::vector<ScoreEntry> DailyBoard::top(const std::string& day, std::int64_t limit) {
  // Past days change only by a run reported late on its day's ticket: read them as they are.
  if (day != today()) return runs_.dailyTop(day, limit);
  return today_.top(limit, day);
}

}  // namespace rc::cloud

/*
 * Inserts a verified run and raises the account's scores inside one write callback, because both
 * raises take the id that the insert returns.
 */
#include "server/RankedRuns.h"

#include <chrono>

#include "runs/RunStore.h"
#include "store/CloudStore.h"

namespace rc::test {

std::int64_t rankAsVerified(rc::cloud::SqlDatabase& database, const std::string& email, std::int64_t score,
                            const std::optional<std::string>& day, const std::string& record) {
  std::int64_t run = 0;
  database.write([&](rc::cloud::SqlConnection& sql) {
    // The account must be registered already, since front() needs a row.
    const std::int64_t account =
        sql.run("SELECT id FROM accounts WHERE email = $1", {std::string_view(email)}).front().integer(0);
    // $2 is bound once and fills both levels, so a score of 12 gives reported_level 12 and level
    // 12. Without a day the column gets NULL.
    run = sql.run("INSERT INTO runs (account_id, seed, allowed_coins, allowed_best, issued_at, expires_at, state, "
                  "reported_level, level, day, record) VALUES ($1, 0, 0, 0, 0, 0, 'verified', $2, $2, $3, $4) "
                  "RETURNING id",
                  {account, score, day ? rc::cloud::SqlValue(std::string_view(*day)) : rc::cloud::SqlValue(nullptr),
                   std::string_view(record)})
              .front()
              .integer(0);
    // One instant in milliseconds serves both raises, so the two bests carry the same time.
    const auto reached = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    rc::cloud::CloudStore::raiseScore(sql, account, score, static_cast<std::int64_t>(reached), run);
    if (day) rc::cloud::RunStore::raiseDailyScore(sql, account, *day, score, static_cast<std::int64_t>(reached), run);
  });
  return run;
}

}  // namespace rc::test

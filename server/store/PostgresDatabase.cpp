/*
 * Runs each unit of work on a connection borrowed from the pool, bare for reads and inside BEGIN
 * and COMMIT for writes, and drops a connection whose link broke.
 */
#include "store/PostgresDatabase.h"

namespace rc::cloud {
namespace {

template <class Lease, class Body>
void runOn(Lease& lease, const Body& body) {
  try {
    body();
  } catch (...) {
    if (!lease->isValid()) lease.discard();
    throw;
  }
}

}  // namespace

PostgresDatabase::PostgresDatabase(std::string url, std::size_t connections, std::string password)
    : url_(std::move(url)),
      password_(std::move(password)),
      pool_(connections, [this] { return std::make_unique<PostgresConnection>(url_, password_); }) {
  read([](SqlConnection& sql) { sql.run("SELECT 1"); });
}

void PostgresDatabase::read(const Work& work) {
  auto lease = pool_.borrow();
  runOn(lease, [&] { work(*lease); });
}

void PostgresDatabase::write(const Work& work) {
  auto lease = pool_.borrow();
  runOn(lease, [&] {
    lease->run("BEGIN");
    try {
      work(*lease);
      lease->run("COMMIT");
    } catch (...) {
      // A dead link is left to runOn to discard. A failed ROLLBACK drops the connection, so no
      // open transaction returns to the pool; the first error is still thrown.
      if (lease->isValid()) {
        try {
          lease->run("ROLLBACK");
        } catch (const SqlError&) {
          lease.discard();
        }
      }
      throw;
    }
  });
}

}  // namespace rc::cloud

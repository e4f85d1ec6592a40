#pragma once
// The PostgreSQL backend: a pool of libpq connections, each transaction on one of them. Several
// instances of the service may share one database; PostgreSQL serialises what must be.

#include <cstddef>
#include <string>

#include "store/ConnectionPool.h"
#include "store/PostgresConnection.h"
#include "store/SqlDatabase.h"

namespace rc::cloud {

class PostgresDatabase final : public SqlDatabase {
 public:
  /// Connects once at once, so that a wrong URL fails at start-up; throws SqlError.
  PostgresDatabase(std::string url, std::size_t connections, std::string password);

  SqlDialect dialect() const override { return SqlDialect::Postgres; }
  void read(const Work& work) override;
  void write(const Work& work) override;
  std::size_t connectionsInUse() override { return pool_.inUse(); }

 private:
  std::string url_;
  std::string password_;
  ConnectionPool<PostgresConnection> pool_;
};

}  // namespace rc::cloud

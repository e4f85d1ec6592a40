#pragma once
// The SQLite backend: one file in write-ahead-log mode with synchronous=NORMAL (a commit survives a
// crash of the service; a power cut may lose the last commits but never corrupts the file) and a
// busy timeout. Readers each take a connection of the pool; writers share one connection behind a
// lock, because SQLite lets one writer in at a time and waiting inside the lock is fairer and
// faster than SQLite's own sleeping retries.

#include <cstddef>
#include <mutex>
#include <string>

#include "store/ConnectionPool.h"
#include "store/SqlDatabase.h"
#include <atomic>

#include "store/SqliteConnection.h"

namespace rc::cloud {

class SqliteDatabase final : public SqlDatabase {
 public:
  /// Opens (or creates) the file; throws SqlError when it cannot.
  SqliteDatabase(std::string path, std::size_t readers);

  SqlDialect dialect() const override { return SqlDialect::Sqlite; }
  void read(const Work& work) override;
  void write(const Work& work) override;
  std::size_t connectionsInUse() override { return readers_.inUse() + (writing_ ? 1 : 0); }

 private:
  std::string path_;
  ConnectionPool<SqliteConnection> readers_;
  std::mutex writerLock_;
  SqliteConnection writer_;
  std::atomic<bool> writing_{false};
};

}  // namespace rc::cloud

#include "store/SqliteDatabase.h"

namespace rc::cloud {

SqliteDatabase::SqliteDatabase(std::string path, std::size_t readers)
    : path_(std::move(path)),
      readers_(readers, [this] { return std::make_unique<SqliteConnection>(path_); }),
      writer_(path_) {}

void SqliteDatabase::read(const Work& work) {
  auto lease = readers_.borrow();
  work(*lease);
}

void SqliteDatabase::write(const Work& work) {
  std::lock_guard lock(writerLock_);
  writing_ = true;
  struct Done {
    std::atomic<bool>& flag;
    ~Done() { flag = false; }
  } done{writing_};
  writer_.run("BEGIN IMMEDIATE");
  try {
    work(writer_);
    writer_.run("COMMIT");
  } catch (...) {
    try {
      writer_.run("ROLLBACK");
    } catch (const SqlError&) {
      // SQLite may have rolled back by itself already (after a full disk, for one); nothing is left open.
    }
    throw;
  }
}

}  // namespace rc::cloud

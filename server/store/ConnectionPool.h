#pragma once
// A bounded pool of database connections shared by the service's worker threads: a thread borrows
// one for a unit of work and hands it back; when all are out it waits for one.
//
//   ConnectionPool<PgConnection> pool(16, [&] { return std::make_unique<PgConnection>(url); });
//   { auto lease = pool.borrow(); lease->run("SELECT 1"); }

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace rc::cloud {

template <class Connection>
class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<Connection>()>;

  /// Hands the connection back when it goes out of scope; a connection whose last work failed is
  /// dropped instead (`discard`), so that a broken link is replaced by a fresh one.
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() { pool_.giveBack(std::move(connection_), discarded_); }

    Connection& operator*() { return *connection_; }
    Connection* operator->() { return connection_.get(); }
    void discard() { discarded_ = true; }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<Connection> connection_;
    bool discarded_ = false;
  };

  ConnectionPool(std::size_t capacity, Factory factory) : capacity_(capacity), factory_(std::move(factory)) {}

  /// Connections lent out now (for the metrics).
  std::size_t inUse() {
    std::lock_guard lock(mutex_);
    return open_ - idle_.size();
  }

  Lease borrow() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || open_ < capacity_; });
    if (!idle_.empty()) {
      std::unique_ptr<Connection> connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
    ++open_;
    lock.unlock();
    try {
      return Lease(*this, factory_());
    } catch (...) {
      giveBack(nullptr, true);
      throw;
    }
  }

 private:
  void giveBack(std::unique_ptr<Connection> connection, bool discard) {
    {
      std::lock_guard lock(mutex_);
      if (discard || !connection) {
        --open_;
      } else {
        idle_.push_back(std::move(connection));
      }
    }
    freed_.notify_one();
  }

  const std::size_t capacity_;
  Factory factory_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::size_t open_ = 0;
};

}  // namespace rc::cloud

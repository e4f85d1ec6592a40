#pragma once
// Hashes and checks passwords with argon2id (libsodium, interactive limits: about 64 MiB and a few
// tens of milliseconds each) on a small pool of its own threads with a bounded queue. The pool
// bounds both the CPU and the memory a flood of logins can take: when it holds `callers` checks
// (running or waiting) the next is refused at once (`std::nullopt`) and the request is answered
// "busy" rather than queued. Each check holds a handler thread while it waits, so `callers` is
// kept well below the handler threads: a flood of logins leaves the rest free for stores.
//
//   PasswordHasher hasher(4, 32);
//   std::optional<std::string> hash = hasher.hash(password);       // "$argon2id$v=19$m=65536,..."
//   std::optional<bool> right = hasher.verify(*hash, password);

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace rc::cloud {

class PasswordHasher {
 public:
  /// `threads` hash at once; at most `callers` checks are on the pool, running or waiting.
  PasswordHasher(std::size_t threads, std::size_t callers);
  ~PasswordHasher();
  PasswordHasher(const PasswordHasher&) = delete;
  PasswordHasher& operator=(const PasswordHasher&) = delete;

  /// The encoded argon2id hash; nothing when the pool is full (or out of memory).
  std::optional<std::string> hash(std::string_view password);

  /// Whether `password` matches `encoded`; nothing when the pool is full. An encoded hash of the
  /// wrong form counts as a mismatch.
  std::optional<bool> verify(const std::string& encoded, std::string_view password);

  /// Checks `password` against a hash of a random password, taking the time a real check takes: for
  /// logins whose e-mail has no account, so that they cannot be told apart by their duration.
  std::optional<bool> verifyNothing(std::string_view password);

  /// Checks on the pool now, running or waiting (for the metrics).
  std::size_t inUse();

 private:
  /// Runs `job` on the pool and waits for it; false when the queue was full.
  bool runOnPool(const std::function<void()>& job);
  void work();

  const std::size_t callers_;
  std::size_t inUse_ = 0;  // guarded by mutex_
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  std::string decoy_;
};

}  // namespace rc::cloud

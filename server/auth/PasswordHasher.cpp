#include "auth/PasswordHasher.h"

#include <sodium.h>

#include <future>
#include <stdexcept>

namespace rc::cloud {

PasswordHasher::PasswordHasher(std::size_t threads, std::size_t callers) : callers_(callers) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  char decoy[crypto_pwhash_STRBYTES];
  unsigned char random[32];
  randombytes_buf(random, sizeof random);
  if (crypto_pwhash_str(decoy, reinterpret_cast<const char*>(random), sizeof random,
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("not enough memory to hash a password");
  }
  decoy_ = decoy;
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

PasswordHasher::~PasswordHasher() {
  {
    // Setting the flag under the lock keeps a worker from missing it between testing its wait
    // condition and falling asleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void PasswordHasher::work() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Jobs already queued still run, so that no caller waits for ever.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

bool PasswordHasher::runOnPool(const std::function<void()>& job) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || inUse_ >= callers_) return false;
    ++inUse_;
    jobs_.emplace_back([&] {
      job();
      {
        std::lock_guard held(mutex_);
        --inUse_;
      }
      done.set_value();
    });
  }
  wake_.notify_one();
  finished.wait();
  return true;
}

std::size_t PasswordHasher::inUse() {
  std::lock_guard lock(mutex_);
  return inUse_;
}

std::optional<std::string> PasswordHasher::hash(std::string_view password) {
  char encoded[crypto_pwhash_STRBYTES];
  bool hashed = false;
  if (!runOnPool([&] {
        hashed = crypto_pwhash_str(encoded, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                   crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
      }) ||
      !hashed) {
    return std::nullopt;
  }
  return std::string(encoded);
}

std::optional<bool> PasswordHasher::verify(const std::string& encoded, std::string_view password) {
  bool matches = false;
  if (!runOnPool([&] { matches = crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0; })) {
    return std::nullopt;
  }
  return matches;
}

std::optional<bool> PasswordHasher::verifyNothing(std::string_view password) {
  // Only a refusal passes through; the result of the comparison is dropped.
  if (!verify(decoy_, password)) return std::nullopt;
  return false;
}

}  // namespace rc::cloud

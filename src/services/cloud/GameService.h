#pragma once
// GameService: the online leaderboard of the cloud service, as the game's "game service". It lives
// with the cloud client, beside the frame as a system of the World (it asks again after a failed
// health check at the end of a frame); the engine knows nothing of the service.
//
//   auto* service = world.system<GameService>();
//   service->configure("https://cloud.example", [] { return bearerTokenOrEmpty(); });
//   service->initialise();                            // GET /api/health
//   if (service->isInitialised()) service->loadTop("leaderboard", 50, [](auto board) { ... });
//   service->ReportScore(level, "leaderboard");        // with the player's token; no callback
//
// It counts as initialised once the service answered its health check with a status below 400.
// A failed check leaves it uninitialised and asks again by itself, 5 s of game time later, then
// after twice as long each time up to 5 minutes, so a service that comes back is found without a
// press; a later initialise asks at once. A score is reported
// only with a bearer token (a player who is not logged in reports nothing) and never retried.
// Replies come through the World's HttpClient, on the main thread; nothing is delivered after the
// service is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WorldSystem.h"

namespace rc {

class HttpClient;
struct HttpReply;

class GameService : public WorldSystem {
 public:
  struct Entry {
    int rank = 0;
    std::string name;
    std::int64_t score = 0;
  };
  struct Board {
    /// The best entries, best first.
    std::vector<Entry> top;
    /// The player's own entry, when a token was sent and the player has one.
    std::optional<Entry> own;
  };
  using BoardDone = std::function<void(std::optional<Board>)>;

  /// Calls go through `http`, which must outlive this service.
  explicit GameService(HttpClient& http);
  ~GameService() override;

  /// The service's address (scheme and host, no trailing slash; "" switches the service off) and
  /// where the player's bearer token comes from ("" while logged out).
  void configure(std::string baseUrl, std::function<std::string()> bearer);
  /// The name shown by the services status text.
  static constexpr const char* kName = "rail-cloud";

  bool isInitialised() const { return initialised_; }
  /// Sends the health check unless one is on its way or the service is already initialised.
  void initialise();
  /// Reports `score` to the leaderboard `board` with the player's token; nothing without one.
  void ReportScore(std::int64_t score, std::string_view board);
  /// Fetches the best `limit` entries of `board` (and the player's own with a token); `done` gets
  /// std::nullopt when the service could not be reached or answered something unreadable.
  void loadTop(std::string_view board, int limit, BoardDone done);

  /// Reads a leaderboard reply: {"entries":[{"rank","name","score"}…], "me":{…} or null}; none when
  /// it is not of that shape. An entry whose rank (1 and up) or score (0 and up) is no whole number
  /// up to 2^31 - 1, or that lacks its name, is dropped with one warning.
  static std::optional<Board> parseBoard(std::string_view json);

  /// Asks again once a failed check's wait is over.
  void onFrameEnd(World& world) override;

  /// The wait after the first failed check, and the longest one, in seconds of game time.
  static constexpr double kFirstRetrySeconds = 5;
  static constexpr double kLongestRetrySeconds = 300;

 private:
  std::string bearer() const;
  void checked(const HttpReply& reply);

  HttpClient& http_;
  std::string baseUrl_;
  std::function<std::string()> bearer_;
  bool initialised_ = false;
  bool checking_ = false;
  double now_ = 0;            // game time at the end of the last frame
  double retryAt_ = -1;       // when to ask again; negative: not waiting to
  double retryWait_ = kFirstRetrySeconds;
  // Replies hold this, not the service: a reply that comes after the service is gone is dropped.
  std::shared_ptr<GameService*> self_;
};

}  // namespace rc

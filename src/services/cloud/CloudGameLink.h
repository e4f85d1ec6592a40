#pragma once
// CloudGameLink: what the cloud client asks of the running game. The game's controller registers
// itself with the live client as it wakes and removes itself in its onDestroy, so the client (a
// lower folder) never includes the game; between two game scenes none is registered and the calls
// are skipped.
//
//   class GameController : public Component, public CloudGameLink {
//     void awake() override { if (auto* cloud = CloudHandler::inst()) cloud->setGame(this); }
//     void onDestroy() override { if (auto* cloud = CloudHandler::inst()) cloud->clearGame(this); }
//   };

namespace rc {

class CloudGameLink {
 public:
  /// A login succeeded: the account forms close and the pause screen shows (GamePaused), unless
  /// the run is over.
  virtual void cloudLoginSucceeded() = 0;
  /// Hides the global syncing indicator after a store reply that none of the progress store's
  /// callbacks handled.
  virtual void cloudSyncEnded() = 0;

 protected:
  ~CloudGameLink() = default;
};

}  // namespace rc

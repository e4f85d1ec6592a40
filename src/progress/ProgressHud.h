#pragma once
// ProgressHud: what the progress store asks of the screen that shows its syncing indicator (the
// texts that show the store's values listen to its `Changed` event instead). The HUD registers itself
// with the live store as it wakes (before any start, since the store may show its syncing indicator
// in its own start), again at its start for a store made later, and removes itself in its
// onDestroy, so the store (a lower folder) never includes the game's screens:
//
//   class GameUIController : public Component, public ProgressHud {
//     void awake() override { if (auto* store = ProgressHandler::inst()) store->setHud(this); }
//     void onDestroy() override { if (auto* store = ProgressHandler::inst()) store->clearHud(this); }
//   };

namespace rc {

class ProgressHud {
 public:
  /// Shows or hides the loading indicator while a cloud call of the store runs.
  virtual void SetLoading(bool shown) = 0;

 protected:
  ~ProgressHud() = default;
};

}  // namespace rc

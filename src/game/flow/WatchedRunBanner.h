#pragma once
// WatchedRunBanner: the line over a run being watched from the leaderboard — whose run it is while
// it plays, and the level it ended at once it is over.
//
//   auto& banner = bar.addComponent<WatchedRunBanner>();
//   banner.text = &line;
//   banner.player = "an***";        // "" when only the run's id is known (--watch)
//   banner.run = 12;

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Text;

class WatchedRunBanner : public Component {
 public:
  Handle<Text> text;
  /// The player's name as the board shows it ("": the run is named by its id).
  std::string player;
  std::int64_t run = 0;

 protected:
  void update() override;
};

}  // namespace rc

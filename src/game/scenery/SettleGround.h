#pragma once
// SettleGround: on a theme's ground, switches off the ponds' markers and the dry band's zone once
// the ground's own scenery has tidied itself up (they only decide where that scenery may stand),
// so the physics step does not carry hundreds of idle zones for every tile. The scenery keeps its
// zones: a track piece laid over the tile later still clears what stands on it.
//
//   ground.addComponent<SettleGround>();

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rc {

class SettleGround : public Component {
 public:
  /// After the scenery's hidden tidy-up time and a few physics steps more.
  static constexpr float kSettleSeconds = 0.3f;

 protected:
  void start() override;

 private:
  Routine settle();
};

}  // namespace rc

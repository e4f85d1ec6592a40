#pragma once
// pathGenereteOnStartVagony: builds the wagons' path of a hand-made track object (Czech: vagony,
// wagons) from its own waypoints before its first frame, in full 3D so the wagons follow the
// waypoints' heights.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class TrackPathHolder;

class pathGenereteOnStartVagony : public Component {
 public:
  Handle<TrackPathHolder> trackPath;
  bool closedLoop = true;
  std::vector<Handle<GameObject>> waypoints;

 protected:
  void start() override;
};

}  // namespace rc

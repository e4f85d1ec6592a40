#pragma once
// rotateByPath: a decoration that rides along a path. Move() stores a speed and sets it going:
// from then on it advances that many units a second along `trackPath`, placed and turned by the
// path at its distance (with `endOfPathInstruction` at the ends). OnPathChanged() finds how far
// along the path it stands, so it carries on from there after the path was rebuilt. Both are
// entry points for scene events.
//
//   auto& rider = bird.addComponent<rotateByPath>();
//   rider.trackPath = &loop;        // a closed path: it goes round and round
//   rider.Move(0.3f);

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/TrackPath.h"

namespace rc {

class TrackPathHolder;

class rotateByPath : public Component {
 public:
  Handle<TrackPathHolder> trackPath;
  EndOfPath endOfPathInstruction = EndOfPath::Loop;

  void Move(float _speed);
  /// Stores in distanceTraveled the distance along the path closest to the object.
  void OnPathChanged();

  float distance() const { return distanceTraveled; }
  bool moving() const { return move; }

 protected:
  void update() override;

 private:
  float speed = 0;
  float distanceTraveled = 0;
  bool move = false;
};

}  // namespace rc

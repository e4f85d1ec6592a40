#pragma once
// rotateByPath: a decoration that can ride along a path. Move() stores a speed and marks it
// moving, OnPathChanged() finds how far along the path it stands; nothing moves it by itself —
// both are entry points for scene events.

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

 private:
  float speed = 0;
  float distanceTraveled = 0;
  bool move = false;
};

}  // namespace rc

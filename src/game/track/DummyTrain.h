#pragma once
// DummyTrain: a stand-in for the player's train that tries the newest track piece out on its own.
// As soon as play is allowed it is launched with a full charge of the real train's tuning, slows
// down exactly as the train does and halts at the end of the piece at the latest; its
// DummyTrainCollisions reports the first coin it touches through PathsManager::CantFinishPath.
//
//   GameObject& dummy = piece.addChild("dummy");
//   dummy.setTag("dummyTrain");                 // the paths manager removes these on a replacement
//   dummy.addComponent<Rigidbody>();            // made kinematic at start
//   dummy.addComponent<BoxCollider>();
//   dummy.addComponent<DummyTrain>();
//   dummy.addComponent<DummyTrainCollisions>();

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/TrackPath.h"

namespace rc {

class Rigidbody;
class TrackPathHolder;

class DummyTrain : public Component {
 public:
  TrackPathHolder* Path() const { return _path.get(); }
  void setPath(TrackPathHolder* path);
  /// Halts the dummy where it is.
  void StopTrain();
  bool moving() const { return _moving; }
  /// True once its run is over: it has come to rest (at the end of the piece at the latest).
  bool runEnded() const { return _waitingForResult; }
  float currentSpeed() const { return speed; }
  float travelled() const { return distanceTraveled; }

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void launch();
  void move();

  float speed = 0;
  /// The launch is still pending (Czech: released).
  bool pusteno = true;
  float currentAcc = 0;
  Handle<Rigidbody> rb;
  EndOfPath _end = EndOfPath::Stop;
  Handle<TrackPathHolder> _path;
  float distanceTraveled = 0;
  bool _moving = false;
  bool _waitingForResult = false;
};

}  // namespace rc

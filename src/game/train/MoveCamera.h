#pragma once
// MoveCamera: on the camera and on anything else that follows the track (the light, the
// background). Every frame the follower glides along x towards `xOffset` beyond where the next
// piece will start (`Distance` of the paths manager), 0.1 units per frame, never changing its y
// or z; the camera also turns towards `cameraHolder` at `speed` degrees per second. Holding the
// development key "u" (or `upgradeOn`) puts the camera into the upgrade view: it looks at a fixed
// showcase point and moves to `trainCameraHolder`.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace rc {

class MoveCamera : public Component {
 public:
  /// Most a follower moves along x in one frame (a step per frame, not per second).
  static constexpr float kFollowStep = 0.1f;
  /// Most the camera moves towards `trainCameraHolder` in one frame of the upgrade view.
  static constexpr float kUpgradeStep = 0.25f;
  /// What the camera looks at in the upgrade view: the train's starting spot.
  static constexpr Vec3 kShowcasePoint{0.0f, 0.15f, 0.0f};

  float xOffset = 1.8f;
  bool goToUpgrade = false;
  Handle<GameObject> train;
  Handle<GameObject> trainCameraHolder;
  Handle<GameObject> cameraHolder;
  float offsetX = 0.59f;
  float offsetY = 0.76f;
  float offsetZ = 0.7f;
  /// Turning rate of the camera in degrees per second.
  float speed = 0;
  /// This follower is the camera: it turns and has the upgrade view.
  bool isCamera = false;

  void upgradeOn() { goToUpgrade = true; }
  void upgradeOff() { goToUpgrade = false; }

 protected:
  void update() override;

 private:
  void follow();
  void showUpgrade();
};

}  // namespace rc

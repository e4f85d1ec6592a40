/*
 * Steps MoveCamera frame by frame and checks its two views: following the track along x, and
 * moving to the upgrade holder while looking at a showcase point. The same component drives a
 * camera and a light, and only the camera turns or takes the upgrade view. Expected positions come
 * from the fixed travel per 0.02 s frame.
 */
#include "game/coins/CoinScene.h"
#include "game/train/MoveCamera.h"

namespace rc::test {
namespace {

class FollowCamera : public CoinScene {
 protected:
  MoveCamera& makeFollower(bool isCamera, Vec3 at) {
    GameObject& object = world().createObject(isCamera ? "Camera" : "Light");
    object.transform().setPosition(at);
    auto& follower = object.addComponent<MoveCamera>();
    follower.isCamera = isCamera;
    // In degrees per second, which makes 1.8 degrees a frame.
    follower.speed = 90;
    GameObject& holder = world().createObject("cameraHolder");
    holder.transform().setRotation(eulerToQuat({20, 30, 0}));
    follower.cameraHolder = &holder;
    GameObject& upgrade = world().createObject("trainCameraHolder");
    // One unit away along z only, so the upgrade view is reached in four frames of 0.25 and x and
    // y stay put.
    upgrade.transform().setPosition(at + Vec3(0, 0, -1));
    follower.trainCameraHolder = &upgrade;
    return follower;
  }
  float target() const { return PathsManager::inst()->Distance() + 1.8f; }
};

TEST_F(FollowCamera, AFollowerGlidesAlongXATenthAFrameTowardsTheNextPieceAndKeepsItsHeightAndSide) {
  MoveCamera& light = makeFollower(false, {3.0f, 2.0f, -1.5f});
  Transform& t = light.transform();
  // The light starts at 3.0, so it has 1.3 to go: twelve steps of 0.1 leave it at 4.2 and the
  // thirteenth arrives.
  ASSERT_FLOAT_EQ(target(), 4.3f);
  step();
  EXPECT_NEAR(t.position().x, 3.1f, 1e-5f);
  step(11);
  EXPECT_NEAR(t.position().x, 4.2f, 1e-5f);
  step();
  EXPECT_FLOAT_EQ(t.position().x, 4.3f);  // within reach: arrives in this frame
  EXPECT_EQ(t.position().y, 2.0f);
  EXPECT_EQ(t.position().z, -1.5f);
  EXPECT_LT(angleBetween(t.rotation(), kIdentityRotation), 1e-4f);  // only the camera turns

  PathsManager::inst()->generateNextPath(false);  // the line grows by one piece
  step(5);
  EXPECT_NEAR(t.position().x, 4.8f, 1e-5f);
}

TEST_F(FollowCamera, TheCameraTurnsTowardsItsHolderAtItsSpeedInDegreesPerSecond) {
  // Starts at the target x, so that only the rotation has anything left to do.
  MoveCamera& camera = makeFollower(true, {4.3f, 1.0f, -2.0f});
  const Quat goal = camera.cameraHolder->transform().rotation();
  const float start = angleBetween(kIdentityRotation, goal);
  step();
  EXPECT_NEAR(angleBetween(camera.transform().rotation(), goal), start - 1.8f, 1e-2f);
  // A hundred frames allow 180 degrees, enough for any starting angle, so this also shows that the
  // turn stops at the goal without overshooting.
  step(100);
  EXPECT_LT(angleBetween(camera.transform().rotation(), goal), 1e-2f);
}

TEST_F(FollowCamera, HoldingUShowsTheUpgradeViewAndReleasingItFollowsAgain) {
  MoveCamera& camera = makeFollower(true, {4.3f, 1.0f, -2.0f});
  MoveCamera& light = makeFollower(false, {2.0f, 3.0f, 0.0f});
  Transform& t = camera.transform();
  Input::keyDown("u");
  step();
  EXPECT_TRUE(camera.goToUpgrade);
  EXPECT_NEAR(t.position().z, -2.25f, 1e-5f);  // a quarter unit towards trainCameraHolder
  // It looked at the showcase point from where it stood, then moved.
  EXPECT_GT(glm::dot(t.forward(), glm::normalize(MoveCamera::kShowcasePoint - Vec3(4.3f, 1.0f, -2.0f))),
            0.9999f);
  EXPECT_NEAR(light.transform().position().x, 2.1f, 1e-5f);  // the light still follows
  step(3);
  EXPECT_NEAR(t.position().z, -3.0f, 1e-5f);

  Input::keyUp("u");
  step();
  EXPECT_FALSE(camera.goToUpgrade);
  EXPECT_EQ(t.position().z, -3.0f);  // the follow view moves along x only
  // The view can also be switched on without the key. It stays on through a frame in which U is
  // up, until upgradeOff is called.
  camera.upgradeOn();
  step();
  EXPECT_NEAR(t.position().z, -3.0f, 1e-5f);  // arrived at the holder already
  EXPECT_TRUE(camera.goToUpgrade);
  camera.upgradeOff();
  EXPECT_FALSE(camera.goToUpgrade);
}

}  // namespace
}  // namespace rc::test

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/log/Log.h"

namespace rc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kRider = 1;
constexpr int kRail = 2;

// A world that keeps riders off the rails, as the game keeps its train off the track's zones.
class Layers : public PhysicsTest {
 protected:
  Layers() : PhysicsTest({.ignoredLayers = {{kRider, kRail}}}) {}

  GameObject& onLayer(GameObject& o, int layer) {
    o.setLayer(layer);
    return o;
  }
};

TEST_F(Layers, KeptApartNeverMeetWhileEveryOtherLayerStillDoes) {
  onLayer(box("rail", Vec3(0.0f), Vec3(1.0f), true), kRail);
  box("coin", Vec3(3.0f, 0.0f, 0.0f), Vec3(0.2f), true);
  GameObject& rider = onLayer(box("rider", Vec3(-2.0f, 0.0f, 0.0f), Vec3(0.5f)), kRider);
  makeKinematic(rider);
  GameObject& magnet = onLayer(world.createObject("magnet", &rider), kRider);  // its own trigger
  magnet.addComponent<SphereCollider>().isTrigger = true;
  magnet.addComponent<Recorder>(journal);
  slide(rider, 0.05f, 130);  // through the rail, then through the coin; the wider magnet first
  EXPECT_THAT(journal, ElementsAre("coin enter magnet", "magnet enter coin", "coin enter rider", "rider enter coin",
                                   "coin exit rider", "rider exit coin", "coin exit magnet", "magnet exit coin"));

  // A solid on a kept-apart layer stops nothing either: the stone falls through the floor.
  onLayer(box("floor", Vec3(0.0f, -3.0f, 0.0f), Vec3(4.0f, 0.5f, 4.0f)), kRail);
  GameObject& stone = onLayer(ball("stone", Vec3(0.0f, -1.0f, 0.0f)), kRider);
  stone.addComponent<Rigidbody>();
  journal.clear();
  step(60);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_LT(stone.transform().position().y, -5.0f);
}

TEST_F(Layers, AnObjectThatChangesItsLayerLeavesAndMeetsAgainByItsNewOne) {
  box("rail", Vec3(0.0f), Vec3(2.0f), true);
  GameObject& rider = world.createObject("rider");
  GameObject& hull = world.createObject("hull", &rider);  // in the body's compound: the body's layer counts
  hull.addComponent<BoxCollider>().size = Vec3(0.5f);
  hull.addComponent<Recorder>(journal);
  GameObject& zone = world.createObject("zone", &rider);  // a trigger of its own: its own layer counts
  zone.addComponent<SphereCollider>().isTrigger = true;
  zone.addComponent<Recorder>(journal);
  makeKinematic(rider);
  step();
  EXPECT_THAT(journal, ElementsAre("rail enter hull", "hull enter rail", "rail enter zone", "zone enter rail"));

  journal.clear();
  world.find("rail")->setLayer(kRail);
  rider.setLayer(kRider);
  step(3);
  EXPECT_THAT(journal, ElementsAre("rail exit hull", "hull exit rail"));

  journal.clear();
  rider.setLayer(0);
  zone.setLayer(kRider);
  step(3);
  EXPECT_THAT(journal, ElementsAre("rail exit zone", "zone exit rail", "rail enter hull", "hull enter rail"));
}

TEST_F(Layers, ALayerOutOfRangeIsRefusedWithAWarning) {
  log::Capture capture;
  GameObject& rider = world.createObject("rider");
  rider.setLayer(kRider);
  rider.setLayer(GameObject::kLayerCount);
  rider.setLayer(-1);
  EXPECT_EQ(rider.layer(), kRider);
  EXPECT_EQ(capture.count("of 'rider' refused: layers are 0 to 31"), 2);

  PhysicsWorld bad({.ignoredLayers = {{0, 40}}});
  EXPECT_EQ(capture.count("layers 0 and 40 cannot be kept apart"), 1);
}

}  // namespace
}  // namespace rc::test

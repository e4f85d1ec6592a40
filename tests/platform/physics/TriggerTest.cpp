/*
 * Moves colliders through trigger zones and checks that the journal holds one enter and one exit
 * per pair of objects, in a fixed order. One parameterized test measures where the mover is when
 * the zone's reports arrive, for different shapes; another varies which side has a body and which
 * is a trigger. The single tests cover a falling body, colliders without bodies, several colliders
 * on one body and a body's own trigger. Slid movers shift their transform before each step, so a
 * position read inside a report belongs to that step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace rc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A mover whose shape reaches 0.5 from its centre along x, whatever its kind.
Collider& addUnitShape(GameObject& o, ColliderKind kind) {
  switch (kind) {
    case ColliderKind::Sphere:
      return o.addComponent<SphereCollider>();
    // The height of 1.5 makes it reach 0.75 along its own axis; across it, the radius gives the
    // 0.5 needed along x.
    case ColliderKind::Capsule: {
      auto& c = o.addComponent<CapsuleCollider>();
      c.radius = 0.5f;
      c.height = 1.5f;
      return c;
    }
    // Boxes end up here; a mesh zone is built by addFlatMeshZone instead.
    default:
      return o.addComponent<BoxCollider>();
  }
}

// A flat trigger zone: the square |x|, |z| <= 1 in the plane y = 0.
void addFlatMeshZone(GameObject& o) {
  auto& mesh = o.addComponent<MeshCollider>();
  // The two triangles share the diagonal from point 0 to point 2. A mover on the line z = 0
  // crosses it at x = 0 and must still give a single enter and a single exit.
  mesh.setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3});
  mesh.isTrigger = true;
}

struct TimingCase {
  const char* name;
  ColliderKind zone;  // a box of `zoneSize`, a ball of radius 0.5 or the flat mesh square
  // Read for a box zone alone.
  Vec3 zoneSize;
  ColliderKind mover;
  // On a centred path this is the sum of both reaches along x: 1 + 0.5 = 1.5 for the flat box. Off
  // centre the height takes part: radii 0.5 and 0.3 at height 0.1 give sqrt(0.8² - 0.1²) =
  // 0.79373, and a ball of 0.3 at height 0.1 over the mesh gives 1 + sqrt(0.3² - 0.1²) = 1.28284.
  float span;           // the shapes overlap while |x| < span
  float moverY = 0;     // height of the mover's path
  // Above 0 it needs a sphere as the mover, since the test casts the shape to one.
  float moverSize = 0;  // a ball's radius instead of 0.5
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class TriggerTiming : public PhysicsTest, public ::testing::WithParamInterface<TimingCase> {};

// The mover goes from x = -3 to 3 in 1500 moves of 0.004, so it starts and ends clear of the
// widest span, 1.5.
TEST_P(TriggerTiming, AKinematicBodySlidingThroughATriggerEntersAndLeavesOnceInTheStepsItHappens) {
  const TimingCase& c = GetParam();
  GameObject& zone = world.createObject("zone");
  if (c.zone == ColliderKind::Mesh) {
    addFlatMeshZone(zone);
  } else {
    Collider& shape = addUnitShape(zone, c.zone);
    // The cast holds because addUnitShape made a box for this kind.
    if (c.zone == ColliderKind::Box) static_cast<BoxCollider&>(shape).size = c.zoneSize;
    shape.isTrigger = true;
  }
  auto& zoneRecorder = zone.addComponent<Recorder>(journal);
  GameObject& mover = world.createObject("mover");
  mover.transform().setPosition(Vec3(-3.0f, c.moverY, 0.0f));
  Collider& moverShape = addUnitShape(mover, c.mover);
  if (c.moverSize > 0) static_cast<SphereCollider&>(moverShape).radius = c.moverSize;
  mover.addComponent<Recorder>(journal);
  makeKinematic(mover);
  std::vector<float> enteredAt, leftAt;
  // Keeps the mover's x at the moment the zone is told, which is where that step found the shapes
  // meeting or parting.
  zoneRecorder.hook = [&](const std::string& event, GameObject&) {
    (event == "enter" ? enteredAt : leftAt).push_back(mover.transform().position().x);
  };
  slide(mover, 0.004f, 1500);

  EXPECT_THAT(journal,
              ElementsAre("zone enter mover", "mover enter zone", "zone exit mover", "mover exit zone"));
  // Each report comes in the step the change happens, within one 0.004 slide step.
  ASSERT_EQ(enteredAt.size(), 1u);
  ASSERT_EQ(leftAt.size(), 1u);
  EXPECT_GT(enteredAt[0], -c.span);
  // For a span of 1 the enter must come between -1 and -0.995: one move of 0.004 plus 0.001 for
  // rounding.
  EXPECT_LT(enteredAt[0], -c.span + 0.005f);
  // The exit has slack on both sides: for a span of 1 it may come from 0.998 up to just below
  // 1.006.
  EXPECT_GE(leftAt[0], c.span - 0.002f);
  EXPECT_LT(leftAt[0], c.span + 0.006f);
}

// A flat zone is left sideways: the contact normal stays vertical while the shapes part.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerTiming,
    ::testing::Values(
        TimingCase{"BoxThroughCube", ColliderKind::Box, Vec3(1.0f), ColliderKind::Box, 1.0f},
        TimingCase{"SphereThroughCube", ColliderKind::Box, Vec3(1.0f), ColliderKind::Sphere, 1.0f},
        TimingCase{"CapsuleThroughCube", ColliderKind::Box, Vec3(1.0f), ColliderKind::Capsule, 1.0f},
        TimingCase{"BoxAcrossFlatBox", ColliderKind::Box, Vec3(2.0f, 0.2f, 2.0f), ColliderKind::Box, 1.5f},
        TimingCase{"SphereAcrossFlatBox", ColliderKind::Box, Vec3(2.0f, 0.2f, 2.0f), ColliderKind::Sphere,
                   1.5f},
        TimingCase{"CapsuleAcrossFlatBox", ColliderKind::Box, Vec3(2.0f, 0.2f, 2.0f), ColliderKind::Capsule,
                   1.5f},
        TimingCase{"SphereThroughBall", ColliderKind::Sphere, Vec3(0.0f), ColliderKind::Sphere, 1.0f},
        TimingCase{"BoxThroughBall", ColliderKind::Sphere, Vec3(0.0f), ColliderKind::Box, 1.0f},
        TimingCase{"SphereAcrossMesh", ColliderKind::Mesh, Vec3(0.0f), ColliderKind::Sphere, 1.5f},
        TimingCase{"CapsuleAcrossMesh", ColliderKind::Mesh, Vec3(0.0f), ColliderKind::Capsule, 1.5f},
        // Off-centre passes: the spheres part along a slanted normal.
        TimingCase{"SmallBallPastBall", ColliderKind::Sphere, Vec3(0.0f), ColliderKind::Sphere, 0.79373f,
                   0.1f, 0.3f},
        TimingCase{"SmallBallAboveMesh", ColliderKind::Mesh, Vec3(0.0f), ColliderKind::Sphere, 1.28284f, 0.1f,
                   0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

// Every case has a kinematic body on at least one side and a trigger on at least one side;
// CollidersWithoutBodiesNeverMeet shows what happens with no body at all.
struct PassCase {
  const char* name;
  bool moverKinematic;  // else the mover has no body and is moved by its transform
  bool moverTrigger;
  bool zoneKinematic;
  bool zoneTrigger;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class TriggerPass : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPass, GivesOneEnterAndOneExitOnBothObjects) {
  const PassCase& c = GetParam();
  GameObject& zone = box("zone", Vec3(0.0f), Vec3(1.0f), c.zoneTrigger);
  if (c.zoneKinematic) makeKinematic(zone);
  GameObject& mover = box("mover", Vec3(-3.0f, 0.0f, 0.0f), Vec3(0.5f), c.moverTrigger);
  if (c.moverKinematic) makeKinematic(mover);
  // Runs from x = -3 to 3, while the boxes overlap for |x| < 0.5 + 0.25 = 0.75.
  slide(mover, 0.05f, 120);
  // The lines are the same whichever side is the trigger: a solid touched by a trigger hears enter
  // and exit, not a hit.
  EXPECT_THAT(journal,
              ElementsAre("zone enter mover", "mover enter zone", "zone exit mover", "mover exit zone"));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPass,
    ::testing::Values(PassCase{"KinematicSolidThroughStaticTrigger", true, false, false, true},
                      PassCase{"KinematicTriggerOverStaticSolid", true, true, false, false},
                      PassCase{"KinematicTriggerThroughStaticTrigger", true, true, false, true},
                      PassCase{"MovedStaticThroughKinematicTrigger", false, false, true, true},
                      PassCase{"KinematicSolidThroughKinematicTrigger", true, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ADynamicBodyFallingThroughATriggerEntersAndLeaves) {
  box("zone", Vec3(0.0f), Vec3(2.0f, 0.5f, 2.0f), true);
  GameObject& stone = ball("stone", Vec3(0.0f, 2.0f, 0.0f));
  stone.addComponent<Rigidbody>();
  step(60);
  EXPECT_THAT(journal,
              ElementsAre("zone enter stone", "stone enter zone", "zone exit stone", "stone exit zone"));
  // The zone's lower face is at -0.25, so a stone of radius 0.25 is out below y = -0.5; reaching
  // -1 shows that the zone did not hold it up.
  EXPECT_LT(stone.transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, CollidersWithoutBodiesNeverMeet) {
  box("zone", Vec3(0.0f), Vec3(1.0f), true);
  GameObject& marker = box("marker", Vec3(-2.0f, 0.0f, 0.0f));
  // It overlaps the zone from the start, so a resting pair is covered as well as the moving ones.
  box("rock", Vec3(0.2f, 0.0f, 0.0f));
  slide(marker, 0.05f, 60);  // moved by code through both
  EXPECT_THAT(journal, IsEmpty());
}

// Contacts are reported per object, not per collider: the train's two boxes share one enter and
// one exit, while the wagon, though part of the same body, is reported under its own name.
TEST_F(PhysicsTest, SeveralCollidersOfOneObjectGiveOneEnterAndOneExit) {
  box("zone", Vec3(0.0f), Vec3(1.0f), true);
  GameObject& train = box("train", Vec3(-3.0f, 0.0f, 0.0f), Vec3(0.4f));
  train.getComponent<BoxCollider>()->center = Vec3(0.0f, 0.3f, 0.0f);
  auto& second = train.addComponent<BoxCollider>();  // enters in the same step as the first
  second.size = Vec3(0.4f);
  second.center = Vec3(0.0f, -0.3f, 0.0f);
  GameObject& wagon = world.createObject("wagon", &train);  // a child collider of the same body
  // The wagon gets no Recorder, so the zone's lines about it have no counterpart.
  wagon.addComponent<BoxCollider>().size = Vec3(0.4f);
  makeKinematic(train);
  slide(train, 0.05f, 120);
  EXPECT_THAT(journal, ElementsAre("zone enter train", "train enter zone", "zone enter wagon",
                                   "zone exit train", "train exit zone", "zone exit wagon"));
}

// The magnet's ball and the train's box share a centre, so they overlap in all five steps and
// still must stay silent.
TEST_F(PhysicsTest, ABodyNeverMeetsItsOwnTriggerZone) {
  GameObject& train = box("train", Vec3(0.0f));
  makeKinematic(train);
  GameObject& magnet = world.createObject("magnet", &train);
  magnet.addComponent<SphereCollider>().isTrigger = true;
  magnet.addComponent<Recorder>(journal);
  step(5);
  EXPECT_THAT(journal, IsEmpty());

  box("coin", Vec3(0.3f, 0.0f, 0.0f), Vec3(0.1f));  // a static coin inside the train and the zone
  // One coin gives two kinds of report in the same step: the solid train hits it, and the magnet,
  // a trigger, enters it.
  step();
  EXPECT_THAT(journal,
              ElementsAre("train hit coin", "coin hit train", "magnet enter coin", "coin enter magnet"));
}

}  // namespace
}  // namespace rc::test

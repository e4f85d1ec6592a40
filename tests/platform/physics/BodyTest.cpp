/*
 * Runs small physics scenes in fixed steps of 0.02 s and compares the resulting motion with values
 * worked out by hand. A typical test builds objects with colliders, adds a Rigidbody where
 * something should move, steps the world, then reads transforms, velocities or the journal of
 * contact reports. Two parameterised suites cover the kinds of push and the collider shapes. The
 * remaining tests deal with bodies moved by code, child colliders, refused input and a world
 * without physics.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace rc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(PhysicsTest, ADynamicBodyFallsUnderGravityAndLandsOnAStaticBoxWithOneCollisionReport) {
  box("ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));  // top face at y = 0
  GameObject& crate = box("crate", Vec3(0.0f, 2.0f, 0.0f), Vec3(0.5f));
  crate.addComponent<Rigidbody>();
  step(10);
  // One Bullet step per fixed step: v_n = n g dt and y_n = y0 - g dt^2 n (n + 1) / 2.
  const float g = 9.81f;
  // Velocity is updated before position, so ten steps fall 9.81 * 0.0004 * 55 = 0.2158, where 55 =
  // 10 * 11 / 2. The textbook g t^2 / 2 would give 0.1962 and miss the tolerance.
  const float dt = 0.02f;
  EXPECT_NEAR(crate.getComponent<Rigidbody>()->velocity().y, -10 * g * dt, 1e-3f);
  EXPECT_NEAR(crate.transform().position().y, 2.0f - g * dt * dt * 55, 1e-3f);
  // The crate's underside is still near y = 1.53, so nothing has touched yet.
  EXPECT_THAT(journal, IsEmpty());

  // Falling 1.75 units takes about 0.6 s, or 30 steps; the rest lets the crate settle with its
  // centre half its height, 0.25, above the ground.
  step(140);
  EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-3f);
  // One line for each side of the pair. Lying in contact for many more steps must not add further
  // reports.
  EXPECT_THAT(journal, ElementsAre("ground hit crate", "crate hit ground"));
}

TEST_F(PhysicsTest, ABodyWithoutGravityFloatsAndAKinematicBodyKeepsToItsTransform) {
  GameObject& balloon = ball("balloon", Vec3(0.0f, 1.0f, 0.0f));
  balloon.addComponent<Rigidbody>().setUseGravity(false);
  GameObject& lift = ball("lift", Vec3(3.0f, 1.0f, 0.0f));
  Rigidbody& liftBody = makeKinematic(lift);
  liftBody.addForce(Vec3(0.0f, 0.0f, 100.0f), ForceMode::Impulse);  // ignored: moved by code only
  // One second: under gravity both objects would have dropped about 5 units. The exact comparisons
  // below demand that they did not move at all.
  step(50);
  EXPECT_EQ(balloon.transform().position(), Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(lift.transform().position(), Vec3(3.0f, 1.0f, 0.0f));
  lift.transform().setPosition(Vec3(3.0f, 2.0f, 0.0f));
  step();
  EXPECT_EQ(lift.transform().position(), Vec3(3.0f, 2.0f, 0.0f));
  // The move of 1 unit within one 0.02 s step makes 50 units per second.
  EXPECT_NEAR(liftBody.velocity().y, 1.0f / 0.02f, 1e-2f) << "a kinematic body's velocity is how it moved";
}

struct PushCase {
  const char* name;
  bool turn;
  ForceMode mode;
  // The expected results follow from mass 2, inertia 1/3 and a step of 0.02 s: impulse 7 / 2 =
  // 3.5, force 300 * 0.02 / 2 = 3, torque impulse 1 * 3 = 3, torque 60 * 0.02 * 3 = 3.6.
  Vec3 amount;
  Vec3 expectedAfterOneStep;  // velocity or angular velocity
};

// GoogleTest finds this by its name and argument types and prints the case's name in messages
// instead of a dump of its bytes.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class Push : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

// A 2 kg unit box resting on the ground gets one push; gravity and ground friction stop it later.
TEST_P(Push, MovesOrTurnsARestingBodyByTheRightAmount) {
  const PushCase& c = GetParam();
  box("ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
  GameObject& crate = box("crate", Vec3(0.0f, 0.5f, 0.0f));
  Rigidbody& rb = crate.addComponent<Rigidbody>();
  rb.setMass(2.0f);
  step(100);  // settled
  ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  rb.setUseGravity(false);  // keeps friction out of the first step
  const Quat before = crate.transform().rotation();
  const Vec3 start = crate.transform().position();

  c.turn ? rb.addTorque(c.amount, c.mode) : rb.addForce(c.amount, c.mode);
  // An impulse changes the velocity during the call, so it can be read before any step. A force
  // has to wait for the step that integrates it, so that case is checked further down.
  if (c.mode == ForceMode::Impulse) {
    const Vec3 now = c.turn ? rb.angularVelocity() : rb.velocity();
    EXPECT_NEAR(glm::length(now - c.expectedAfterOneStep), 0.0f, 0.05f) << "an impulse acts at once";
  }
  rb.setUseGravity(true);
  step();
  const Vec3 after = c.turn ? rb.angularVelocity() : rb.velocity();
  // The margin of a quarter leaves room for what friction and contact with the ground take away
  // during the step.
  EXPECT_NEAR(glm::length(after - c.expectedAfterOneStep), 0.0f, 0.25f * glm::length(c.expectedAfterOneStep));
  step(5);
  if (c.turn) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 0.999 means a turn of about 5 degrees. The absolute value is needed because q and -q are the
    // same rotation.
    EXPECT_LT(std::abs(glm::dot(crate.transform().rotation(), before)), 0.999f) << "it turned";
  } else {
    EXPECT_GT(glm::length(crate.transform().position() - start), 0.05f) << "it moved";
  }
}

// Box inertia about an edge-parallel axis: m (a^2 + b^2) / 12 = 2 * 2 / 12 = 1/3 kg m^2.
INSTANTIATE_TEST_SUITE_P(
    Modes, Push,
    ::testing::Values(
        PushCase{"Impulse", false, ForceMode::Impulse, Vec3(0.0f, 0.0f, -7.0f), Vec3(0.0f, 0.0f, -3.5f)},
        PushCase{"Force", false, ForceMode::Force, Vec3(0.0f, 0.0f, -300.0f), Vec3(0.0f, 0.0f, -3.0f)},
        PushCase{"TorqueImpulse", true, ForceMode::Impulse, Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 3.0f, 0.0f)},
        PushCase{"Torque", true, ForceMode::Force, Vec3(0.0f, 60.0f, 0.0f), Vec3(0.0f, 3.6f, 0.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AForceActsForOneStepOnly) {
  GameObject& drone = ball("drone", Vec3(0.0f));
  Rigidbody& rb = drone.addComponent<Rigidbody>();
  rb.setUseGravity(false);
  // Called without a mode, this acts as a continuous force: 50 * 0.02 s on a mass of 1 gives a
  // velocity of 1.
  rb.addForce(Vec3(50.0f, 0.0f, 0.0f));
  step();
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
  // If the force were kept after its step, the velocity would climb to 4 over these three steps.
  step(3);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

// The knock-away zone's moves: a kinematic object made dynamic inside a trigger report, pushed
// and spun in the same call, flies off.
TEST_F(PhysicsTest, ABodyMadeDynamicInsideAReportFliesOffFromItsImpulseAndTorque) {
  GameObject& zone = box("zone", Vec3(0.0f), Vec3(1.0f), true);
  GameObject& rock = box("rock", Vec3(-2.0f, 0.0f, 0.0f), Vec3(0.5f));
  makeKinematic(rock);
  // Runs inside the zone's contact report, so the rock changes from kinematic to dynamic while
  // reports are being delivered. The boxes overlap once their centres are less than 0.5 + 0.25 =
  // 0.75 apart along x.
  zone.getComponent<Recorder>()->hook = [&](const std::string& event, GameObject& other) {
    // Without this filter, the report for leaving the zone would push the rock a second time.
    if (event != "enter") return;
    Rigidbody* rb = other.getComponent<Rigidbody>();
    rb->setUseGravity(false);
    // Must come before the pushes, because a kinematic body ignores forces.
    rb->setKinematic(false);
    rb->addForce(Vec3(0.0f, 0.0f, -7.0f), ForceMode::Impulse);
    rb->addTorque(Vec3(60.0f, 0.0f, 0.0f), ForceMode::Force);
  };
  slide(rock, 0.05f, 30);  // moved by code until it becomes dynamic
  // Taken after the slide, so the distance below covers exactly the ten steps that follow: 7 * 10
  // * 0.02 = 1.4 along -z.
  const Vec3 start = rock.transform().position();
  step(10);
  const Vec3 moved = rock.transform().position() - start;
  EXPECT_NEAR(moved.z, -7.0f * 10 * 0.02f, 0.02f);
  EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
  EXPECT_GT(rock.getComponent<Rigidbody>()->angularVelocity().x, 1.0f);
  // Below 0.99 the rock has turned by more than about 16 degrees.
  EXPECT_LT(std::abs(glm::dot(rock.transform().rotation(), kIdentityRotation)), 0.99f);
}

TEST_F(PhysicsTest, ARigidbodyAddedToAnObjectWithAColliderTakesTheColliderAlong) {
  box("ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
  GameObject& sleeper = box("sleeper", Vec3(0.0f, 2.0f, 0.0f), Vec3(0.5f));
  step(10);
  // A collider without a Rigidbody is static, so the box hangs in the air and its height stays
  // exactly 2.
  EXPECT_EQ(sleeper.transform().position().y, 2.0f);
  // The collider is already in the world as a static one at this point. It has to move over to the
  // new body, or the object would fall without landing or stay where it is.
  sleeper.addComponent<Rigidbody>();
  step(100);
  EXPECT_NEAR(sleeper.transform().position().y, 0.25f, 0.02f);
  EXPECT_THAT(journal, ElementsAre("ground hit sleeper", "sleeper hit ground"));
}

struct RestCase {
  const char* name;
  // Runs before the ball exists and may change the ground's transform or add children to it as
  // well as its collider.
  std::function<void(World&, GameObject& ground)> shape;  // builds the ground's collider
  // Equals the height of the shape's highest point under the ball plus the ball's radius of 0.25.
  float restingY;                                         // where a 0.25 ball comes to rest
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class Rest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(Rest, ABallComesToRestOnTheShapeAsScaled) {
  GameObject& ground = world.createObject("ground");
  GetParam().shape(world, ground);
  GameObject& stone = ball("stone", Vec3(0.0f, 3.0f, 0.0f));
  stone.addComponent<Rigidbody>();
  step(150);
  EXPECT_NEAR(stone.transform().position().y, GetParam().restingY, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Rest,
    ::testing::Values(RestCase{"Box", [](World&, GameObject& g) { g.addComponent<BoxCollider>(); }, 0.75f},
                      RestCase{"BoxScaledByItsObject",
                               [](World&, GameObject& g) {
                                 g.addComponent<BoxCollider>();
                                 // Scaling after the collider was added must still reach the
                                 // shape: half of 3 is 1.5, plus 0.25 gives 1.75.
                                 g.transform().setLocalScale(
                                     Vec3(2.0f, 3.0f, 2.0f));  // after the collider was added
                               },
                               1.75f},
                      RestCase{"BoxScaledByItsParent",
                               [](World& w, GameObject& g) {
                                 g.transform().setLocalScale(Vec3(2.0f));
                                 GameObject& child = w.createObject("child", &g);
                                 child.transform().setLocalPosition(
                                     Vec3(0.0f, 0.5f, 0.0f));  // 1 unit up in the world
                                 // The offset is scaled by the parent too: the centre sits at 1 +
                                 // 0.25 * 2 = 1.5, the half height is 0.5 * 2 = 1, so the top is
                                 // at 2.5 and the ball rests at 2.75.
                                 child.addComponent<BoxCollider>().center = Vec3(0.0f, 0.25f, 0.0f);
                               },
                               2.75f},
                      RestCase{"SphereScaledByItsLargestAxis",
                               [](World&, GameObject& g) {
                                 g.addComponent<SphereCollider>();
                                 // A sphere cannot be stretched, so the largest factor counts for
                                 // the whole of it: radius 0.5 * 2 = 1, plus 0.25 gives 1.25.
                                 g.transform().setLocalScale(Vec3(1.0f, 2.0f, 1.0f));
                               },
                               1.25f},
                      RestCase{"LyingCapsule",
                               [](World&, GameObject& g) {
                                 auto& c = g.addComponent<CapsuleCollider>();
                                 // Lying along x, the capsule is just its radius of 0.5 high,
                                 // whatever its length. Standing upright it would hold the ball
                                 // higher.
                                 c.axis = CapsuleAxis::X;
                                 c.radius = 0.5f;
                               },
                               0.75f},
                      RestCase{"Mesh",
                               [](World&, GameObject& g) {
                                 g.transform().setPosition(Vec3(0.0f, 0.5f, 0.0f));
                                 // Four corners of a flat square and two triangles, both wound so
                                 // that their normals point up towards the ball. The object's own
                                 // height of 0.5 lifts the surface.
                                 g.addComponent<MeshCollider>().setMesh(
                                     {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 2, 1, 0, 3, 2});
                               },
                               0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ABodysChildColliderSitsWhereTheChildIs) {
  box("ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
  GameObject& lamp = world.createObject("lamp");
  lamp.transform().setPosition(Vec3(0.0f, 3.0f, 0.0f));
  GameObject& foot = world.createObject("foot", &lamp);
  foot.transform().setLocalPosition(Vec3(0.0f, -1.0f, 0.0f));
  foot.addComponent<SphereCollider>().radius = 0.25f;
  // The body sits on the parent while the collider is on the child, so the body has to take in
  // colliders from below it in the hierarchy.
  lamp.addComponent<Rigidbody>();
  step(150);
  // The foot rests at its radius of 0.25, and the lamp stays 1 unit above it.
  EXPECT_NEAR(lamp.transform().position().y, 1.25f, 0.02f);
  EXPECT_NEAR(foot.transform().position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, ATurnedBodyCarriesItsChildCollidersAround) {
  box("ahead", Vec3(0.0f, 0.0f, -2.0f), Vec3(0.5f), true);
  box("aside", Vec3(2.0f, 0.0f, 0.0f), Vec3(0.5f), true);
  GameObject& arm = world.createObject("arm");
  GameObject& hand = world.createObject("hand", &arm);
  hand.transform().setLocalPosition(Vec3(2.0f, 0.0f, 0.0f));
  hand.addComponent<SphereCollider>().radius = 0.2f;
  // The arm has no collider of its own; the hand reaches the two trigger boxes as part of the
  // arm's body.
  makeKinematic(arm);
  step();
  EXPECT_THAT(journal, ElementsAre("aside enter hand"));
  // Drops the first report so that the next check sees just what the turn causes.
  journal.clear();
  arm.transform().setRotation(eulerToQuat(Vec3(0.0f, 90.0f, 0.0f)));  // local +x now points along -z
  step();
  // The hand swings from (2, 0, 0) to (0, 0, -2) within one step. The matcher is strict about
  // order: leaving the old trigger is reported before entering the new one.
  EXPECT_THAT(journal, ElementsAre("aside exit hand", "ahead enter hand"));
}

TEST_F(PhysicsTest, AMalformedMeshIsRefusedWithAWarningAndTouchesNothing) {
  log::Capture capture;
  GameObject& ground = world.createObject("bad ground");
  // Three vertices allow indices 0 to 2, so 7 points outside the list and the whole mesh is
  // refused.
  ground.addComponent<MeshCollider>().setMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}}, {0, 1, 7});
  GameObject& stone = ball("stone", Vec3(0.0f, 1.0f, 0.0f));
  stone.addComponent<Rigidbody>();
  step(50);
  EXPECT_EQ(capture.count("MeshCollider on 'bad ground'"), 1);
  // After one second of free fall from y = 1 the stone is near -4, so nothing stood in its way.
  EXPECT_LT(stone.transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, PosesAndForcesThatAreNotNumbersAreRefusedWithAWarning) {
  log::Capture capture;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  box("ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
  GameObject& crate = box("crate", Vec3(0.0f, 1.0f, 0.0f), Vec3(0.5f));
  Rigidbody& rb = crate.addComponent<Rigidbody>();
  // This call and the next are the two refused inputs counted below. Had either been accepted, NaN
  // would have spread into the crate's position and it could not be found resting on the ground.
  rb.addForce(Vec3(nan, 0.0f, 0.0f), ForceMode::Impulse);
  rb.setVelocity(Vec3(0.0f, nan, 0.0f));
  GameObject& lift = box("lift", Vec3(2.0f, 0.0f, 0.0f));
  makeKinematic(lift);
  // Gives the lift one step with a valid pose before its position is spoiled.
  step();
  lift.transform().setPosition(Vec3(nan, 0.0f, 0.0f));
  box("marker", Vec3(-2.0f, 0.0f, 0.0f)).transform().setRotation(Quat(nan, 0.0f, 0.0f, 0.0f));
  // The bad poses stay in place for all 100 steps, yet one warning per object is expected, and the
  // crate must land undisturbed by them.
  step(100);
  EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-3f);
  EXPECT_EQ(capture.count("that is not a number was ignored"), 2);
  EXPECT_EQ(capture.count("'lift' has a position or rotation that is not a number"), 1);
  EXPECT_EQ(capture.count("'marker' has a position or rotation that is not a number"), 1);
}

TEST_F(PhysicsTest, CodeMovingADynamicBodyTeleportsIt) {
  GameObject& stone = ball("stone", Vec3(0.0f));
  Rigidbody& rb = stone.addComponent<Rigidbody>();
  rb.setUseGravity(false);
  rb.setVelocity(Vec3(1.0f, 0.0f, 0.0f));
  step(5);
  stone.transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));
  step();
  // The step starts from the position set by code and keeps the velocity: 10 + 1 * 0.02 = 10.02.
  // Had the body kept its own position, the stone would be back near 0.12.
  EXPECT_NEAR(stone.transform().position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST(PhysicsWithoutWorld, ComponentsWarnOnceEachAndDoNothing) {
  log::Capture capture;
  World world;  // no PhysicsWorld
  GameObject& crate = world.createObject("crate");
  crate.addComponent<BoxCollider>();
  Rigidbody& rb = crate.addComponent<Rigidbody>();
  rb.addForce(Vec3(0.0f, 10.0f, 0.0f), ForceMode::Impulse);
  // Switching off and on again must not make the components repeat their warnings.
  crate.setActive(false);
  crate.setActive(true);
  for (int i = 0; i < 10; ++i) world.advance(0.02);
  // One warning from the collider and one from the body, in spite of the impulse, the switching
  // and ten steps.
  EXPECT_EQ(capture.count("does nothing: the world has no PhysicsWorld"), 2);
  EXPECT_EQ(rb.velocity(), Vec3(0.0f));
  EXPECT_EQ(crate.transform().position(), Vec3(0.0f));
}

}  // namespace
}  // namespace rc::test

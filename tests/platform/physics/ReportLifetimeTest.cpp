/*
 * Destroys objects, switches components off and loads scenes while contacts are being reported or
 * are still open, then compares the journal with the exact lines expected. The parameterized tests
 * build a zone and a kinematic mover, let a Recorder hook or a case's function interfere, and run
 * further steps so that a late or repeated report would show. All recorders of a test write into
 * one journal, so its order is the order in which the objects were told. The last tests do the
 * same with whole scenes, whose objects go when another scene loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace rc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Seen from the object whose hook runs: Self is that handler, Other is the object it was told
// about.
enum class Victim { Self, Other, Both };

struct DestroyCase {
  const char* name;
  bool trigger;
  bool zoneHandles;  // the zone hears the report first, the mover second
  Victim victim;
  // The whole journal of the run, in order; one line more or less fails the case.
  Journal expected;
};

void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class DestroyInsideAReport : public PhysicsTest, public ::testing::WithParamInterface<DestroyCase> {};

// A recorder writes its line before it runs the hook, so the handler's own line is in the journal
// in every case. The zone is told first: when it handles the report, the destruction comes before
// the mover's turn and one line is left; when the mover handles it, both lines are already
// written.
TEST_P(DestroyInsideAReport, IsSafeAndTheDestroyedObjectHearsNothingMore) {
  const DestroyCase& c = GetParam();
  GameObject& zone = box("zone", Vec3(0.0f), Vec3(1.0f), c.trigger);
  GameObject& mover = box("mover", Vec3(-1.2f, 0.0f, 0.0f), Vec3(0.5f));
  makeKinematic(mover);
  GameObject& handler = c.zoneHandles ? zone : mover;
  handler.getComponent<Recorder>()->hook = [&](const std::string& event, GameObject& other) {
    if (event == "exit") return;
    if (c.victim != Victim::Other) world.destroy(handler);
    if (c.victim != Victim::Self) world.destroy(other);
  };
  // Five steps per frame: the destroyed objects stay allocated until the frame ends.
  const Handle<GameObject> moving = &mover;
  // Twenty moves of 0.05 take the mover from x = -1.2 to -0.2. The boxes overlap while |x| < 0.5 +
  // 0.25 = 0.75, so a surviving mover is still inside at the end and cannot cause an exit by
  // leaving. The handle is checked before each move because the last frame may have destroyed the
  // mover.
  for (int frame = 0; frame < 20 && moving.isValid(); ++frame) {
    moving->transform().translate(Vec3(0.05f, 0.0f, 0.0f));
    world.advance(0.1);
  }
  // Ten more steps give a late report the chance to show up.
  step(10);
  EXPECT_EQ(journal, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyInsideAReport,
    ::testing::Values(
        DestroyCase{"TriggerFirstDestroysOther", true, true, Victim::Other, {"zone enter mover"}},
        DestroyCase{"TriggerFirstDestroysSelf", true, true, Victim::Self, {"zone enter mover"}},
        DestroyCase{"TriggerSecondDestroysOther",
                    true,
                    false,
                    Victim::Other,
                    {"zone enter mover", "mover enter zone"}},
        DestroyCase{
            "TriggerSecondDestroysSelf", true, false, Victim::Self, {"zone enter mover", "mover enter zone"}},
        DestroyCase{"TriggerDestroysBoth", true, true, Victim::Both, {"zone enter mover"}},
        DestroyCase{"CollisionFirstDestroysOther", false, true, Victim::Other, {"zone hit mover"}},
        DestroyCase{"CollisionFirstDestroysSelf", false, true, Victim::Self, {"zone hit mover"}},
        DestroyCase{"CollisionSecondDestroysOther",
                    false,
                    false,
                    Victim::Other,
                    {"zone hit mover", "mover hit zone"}},
        DestroyCase{
            "CollisionSecondDestroysSelf", false, false, Victim::Self, {"zone hit mover", "mover hit zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The coins lie at z = 0.2 and -0.2 with the same x, both within the train's half width of 0.3, so
// one step touches both. Destroying the first inside its report must not lose the report of the
// second.
TEST_F(PhysicsTest, TwoCoinsTouchedInOneStepAreEachPickedOnce) {
  box("coin1", Vec3(0.0f, 0.0f, 0.2f), Vec3(0.1f));
  box("coin2", Vec3(0.0f, 0.0f, -0.2f), Vec3(0.1f));
  GameObject& train = box("train", Vec3(-1.0f, 0.0f, 0.0f), Vec3(0.6f));
  makeKinematic(train);
  int picked = 0;
  train.getComponent<Recorder>()->hook = [&](const std::string&, GameObject& coin) {
    ++picked;
    world.destroy(coin);
  };
  // Forty moves carry the train from x = -1 to 1, past the coins, so a coin that was reported
  // again would raise the count.
  slide(train, 0.05f, 40);
  EXPECT_EQ(picked, 2);
  EXPECT_THAT(journal,
              ElementsAre("coin1 hit train", "train hit coin1", "coin2 hit train", "train hit coin2"));
}

struct SwitchCase {
  const char* name;
  // Ends the contact; it gets the world because objects and components are destroyed through it.
  std::function<void(World&, GameObject& zone, GameObject& mover)> off;
  std::function<void(GameObject& zone, GameObject& mover)> on;  // empty: cannot come back
  Journal afterOff;
  // Compared without regard to order, unlike afterOff.
  Journal afterOn;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchOffInsideATrigger : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

// The rule: a destroyed object reports no exit; a collider switched off (or its object
// deactivated) while inside reports the exit at the next step, and entering again when back.
TEST_P(SwitchOffInsideATrigger, ReportsTheExitAsDecided) {
  const SwitchCase& c = GetParam();
  GameObject& zone = box("zone", Vec3(0.0f), Vec3(1.0f), true);
  // The mover spans x from -0.05 to 0.45, inside the zone's edge at 0.5, and it stays there: an
  // exit can come from the switch alone.
  GameObject& mover = box("mover", Vec3(0.2f, 0.0f, 0.0f), Vec3(0.5f));
  makeKinematic(mover);
  step();
  ASSERT_THAT(journal, ElementsAre("zone enter mover", "mover enter zone"));
  journal.clear();

  c.off(world, zone, mover);
  // The exit is due at the next step; the other two would reveal a repeated one.
  step(3);
  EXPECT_EQ(journal, c.afterOff);
  journal.clear();
  // The cases that destroy something leave `on` empty and end here.
  if (!c.on) return;
  c.on(zone, mover);
  step(3);
  EXPECT_THAT(journal, UnorderedElementsAreArray(c.afterOn));  // a collider back on counts as new
}

const Journal kBothExit{"zone exit mover", "mover exit zone"};
const Journal kBothEnter{"zone enter mover", "mover enter zone"};

// A deactivated mover does not hear the exit itself, so the zone's line is the one left.
// Destroying just the mover's collider leaves its object alive, and both sides hear the exit.
// Destroying either object gives no line at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchOffInsideATrigger,
    ::testing::Values(
        SwitchCase{
            "ZoneColliderOff",
            [](World&, GameObject& z, GameObject&) { z.getComponent<BoxCollider>()->setEnabled(false); },
            [](GameObject& z, GameObject&) { z.getComponent<BoxCollider>()->setEnabled(true); }, kBothExit,
            kBothEnter},
        SwitchCase{
            "MoverColliderOff",
            [](World&, GameObject&, GameObject& m) { m.getComponent<BoxCollider>()->setEnabled(false); },
            [](GameObject&, GameObject& m) { m.getComponent<BoxCollider>()->setEnabled(true); }, kBothExit,
            kBothEnter},
        SwitchCase{"MoverDeactivated",
                   [](World&, GameObject&, GameObject& m) { m.setActive(false); },
                   [](GameObject&, GameObject& m) { m.setActive(true); },
                   {"zone exit mover"},
                   kBothEnter},
        SwitchCase{"MoverColliderDestroyed",
                   [](World& w, GameObject&, GameObject& m) { w.destroy(*m.getComponent<BoxCollider>()); },
                   {},
                   kBothExit,
                   {}},
        SwitchCase{"MoverDestroyed", [](World& w, GameObject&, GameObject& m) { w.destroy(m); }, {}, {}, {}},
        SwitchCase{"ZoneDestroyed", [](World& w, GameObject& z, GameObject&) { w.destroy(z); }, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The crate falls for ten steps, hangs in the air while its body is off, and falls on to the
// ground once the body is back.
TEST_F(PhysicsTest, SwitchingACollidersBodyOffLeavesItAStaticCollider) {
  box("ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
  GameObject& crate = box("crate", Vec3(0.0f, 2.0f, 0.0f), Vec3(0.5f));
  Rigidbody& rb = crate.addComponent<Rigidbody>();
  step(10);
  rb.setEnabled(false);
  const float height = crate.transform().position().y;
  step(50);
  // Compared exactly, without tolerance: no step may write to the transform while the body is off.
  EXPECT_EQ(crate.transform().position().y, height) << "without its body it stays where it is";
  EXPECT_THAT(journal, IsEmpty()) << "two colliders without bodies never meet";
  rb.setEnabled(true);
  step(100);
  // The ground's top is at y = -0.5 + 0.5 = 0 and the crate's half height is 0.25.
  EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
}

// Scene 1 puts a ground under its ball and scene 2 has none, so the fall of ballB tells whether
// the old ground is still in the simulation. The callbacks use the fixture's builders, so loaded
// objects write into the same journal.
class SceneLoad : public PhysicsTest {
 protected:
  SceneLoad() {
    world.registerScene(1, "A", [this](World&) {
      box("ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
      ball("ballA", Vec3(0.0f, 1.0f, 0.0f)).addComponent<Rigidbody>();
    });
    world.registerScene(2, "B",
                        [this](World&) { ball("ballB", Vec3(0.0f, 1.0f, 0.0f)).addComponent<Rigidbody>(); });
  }
};

// The keeper is a thin trigger from y = 0.2 to 0.3. A ball of radius 0.25 enters it on the way
// down, at a centre height of 0.55, and is still inside when it rests on the ground at 0.25.
TEST_F(SceneLoad, ClearsTheOldScenesBodiesAndPairsButKeepsPersistentColliders) {
  GameObject& keeper = box("keeper", Vec3(0.0f, 0.25f, 0.0f), Vec3(1.0f, 0.1f, 1.0f), true);
  world.dontDestroyOnLoad(keeper);
  world.loadScene(1);
  step(100);
  EXPECT_THAT(journal, ElementsAre("keeper enter ballA", "ballA enter keeper", "ground hit ballA",
                                   "ballA hit ground"));
  journal.clear();

  world.loadScene(2);  // ballA rests inside the keeper: it goes without an exit
  step(100);
  EXPECT_THAT(journal, ElementsAre("keeper enter ballB", "ballB enter keeper", "keeper exit ballB",
                                   "ballB exit keeper"));
  GameObject* ballB = world.find("ballB");
  ASSERT_NE(ballB, nullptr);
  EXPECT_LT(ballB->transform().position().y, -2.0f) << "the old scene's ground is gone";
}

TEST_F(SceneLoad, CanBeStartedFromInsideAReport) {
  world.loadScene(1);
  int loads = 0;
  // The ground can be looked up right away because a load asked for outside a frame is done at
  // once, unlike the one inside the hook.
  world.find("ground")->getComponent<Recorder>()->hook = [&](const std::string&, GameObject&) {
    ++loads;
    world.loadScene(2);  // a crash ends the run: the scene goes at the end of this frame
  };
  // Eight steps per frame: the load waits for the end of the frame of the report.
  for (int frame = 0; frame < 10 && loads == 0; ++frame) world.advance(0.16);
  EXPECT_EQ(loads, 1);
  EXPECT_NE(world.find("ballB"), nullptr);
  EXPECT_EQ(world.find("ground"), nullptr);
  step(10);
  // The ball still hears its half of the report after the load was asked for, and the ten steps in
  // the new scene add nothing.
  EXPECT_THAT(journal, ElementsAre("ground hit ballA", "ballA hit ground"));
}

}  // namespace
}  // namespace rc::test

/*
 * Drives a World by hand through advance(seconds) and checks what its objects went through. Probe
 * components write their label and the hook's name to a shared Journal, so one list states both
 * which calls came and in what order; clearing it between phases leaves each list with that
 * phase's calls alone. Objects given to destroy are marked at once and freed at a frame's end, and
 * handles are used to see when, since a plain reference would dangle. Other tests count fixed
 * steps against the clock, and the Hierarchy tests cover lookup, parenting and kept world
 * matrices.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "Probe.h"

namespace rc::test {
namespace {

Template probeTemplate(Journal& journal, std::string label) {
  // The journal is captured by reference and must outlive each use of the template; the label is
  // copied, because the parameter is gone once this function returns.
  return {label, [&journal, label](GameObject& root) {
            root.addComponent<Probe>(journal, label);
            root.addChild(label + "-child").addComponent<Probe>(journal, label + "-child");
          }};
}

TEST(Lifecycle, RunsHooksInTheEngineOrderOverAnObjectsLife) {
  Journal j;
  World world;
  GameObject* obj = world.instantiate(probeTemplate(j, "a"));
  ASSERT_NE(obj, nullptr);
  // awake + onEnable during instantiate, parent before child.
  EXPECT_EQ(j, (Journal{"a.awake", "a.onEnable", "a-child.awake", "a-child.onEnable"}));
  j.clear();
  // 0.02 s is exactly one fixed step, so each hook appears once. All starts come before the first
  // fixedUpdate, and the whole fixed pass before the first update.
  world.advance(0.02);
  EXPECT_EQ(j, (Journal{"a.start", "a-child.start", "a.fixedUpdate", "a-child.fixedUpdate", "a.update",
                        "a-child.update"}));
  j.clear();
  // Disabling runs from the child up to the parent, the reverse of enabling.
  obj->setActive(false);
  EXPECT_EQ(j, (Journal{"a-child.onDisable", "a.onDisable"}));
  j.clear();
  world.advance(0.02);
  EXPECT_TRUE(j.empty()) << "inactive objects get no calls";
  obj->setActive(true);
  EXPECT_EQ(j, (Journal{"a.onEnable", "a-child.onEnable"})) << "awake and start never run twice";
  j.clear();
  world.destroy(*obj);
  world.advance(0.0);  // marked: no more update; freed at frame end
  EXPECT_EQ(j, (Journal{"a-child.onDisable", "a-child.onDestroy", "a.onDisable", "a.onDestroy"}));
}

TEST(Lifecycle, ObjectsCreatedInsideACallbackStartInTheNextPass) {
  Journal j;
  World world;
  GameObject& spawner = world.createObject("spawner");
  auto& probe = spawner.addComponent<Probe>(j, "s");
  bool spawned = false;
  // The flag lets only the first update create an object; without it each frame would add another
  // "late" and the second list would not hold.
  probe.onUpdate = [&](Probe&) {
    if (spawned) return;
    spawned = true;
    world.createObject("late").addComponent<Probe>(j, "late");
  };
  // Drops s.awake and s.onEnable, which ran inside addComponent because the spawner was already
  // active.
  j.clear();
  world.advance(0.0);
  // The new component wakes during the call but does not update in the pass that created it.
  EXPECT_EQ(j, (Journal{"s.start", "s.update", "late.awake", "late.onEnable"}));
  j.clear();
  // No time passes, so no fixedUpdate shows up, yet start and update still run. late starts ahead
  // of every update in this frame, not just ahead of its own.
  world.advance(0.0);
  EXPECT_EQ(j, (Journal{"late.start", "s.update", "late.update"}));
}

TEST(Lifecycle, TemplateFieldsAreSetBeforeAwake) {
  World world;
  struct Tuned : Component {
    float speed = 1;
    float seenInAwake = 0;
    // Keeps what speed was at the moment of waking. If awake ran inside addComponent, as it does
    // on a live object, this would be the default 1 and not 7.
    void awake() override { seenInAwake = speed; }
  };
  Template t{"tuned", [](GameObject& root) { root.addComponent<Tuned>().speed = 7; }};
  GameObject* obj = world.instantiate(t, Vec3(1, 2, 3), kIdentityRotation);
  EXPECT_EQ(obj->getComponent<Tuned>()->seenInAwake, 7);
  EXPECT_EQ(obj->transform().position(), Vec3(1, 2, 3));
}

TEST(Lifecycle, AnObjectAddedInactiveWakesOnlyWhenActivated) {
  Journal j;
  World world;
  Template t{"idle", [&j](GameObject& root) {
               // Switched off while the template is still building, before the probe is added, so
               // instantiate finds nothing to wake.
               root.setActive(false);
               root.addComponent<Probe>(j, "idle");
             }};
  GameObject* obj = world.instantiate(t);
  world.advance(0.02);
  EXPECT_TRUE(j.empty());
  // awake, held back until now, and onEnable run inside this call; start is left to the next
  // advance, so it isn't in the list.
  obj->setActive(true);
  EXPECT_EQ(j, (Journal{"idle.awake", "idle.onEnable"}));
}

TEST(Lifecycle, AComponentThatStartsLateTakesItsPlaceInCreationOrder) {
  Journal j;
  World world;
  // Has no fixedUpdate, so it shows that a component absent from the fixed pass still keeps its
  // place, between mid and late, in the update pass.
  struct UpdateOnly : Component {
    explicit UpdateOnly(Journal& journal) : journal(journal) {}
    void update() override { journal.push_back("u.update"); }
    Journal& journal;
  };
  GameObject& early = world.createObject("early");
  early.setActive(false);
  early.addComponent<Probe>(j, "early");
  world.createObject("mid").addComponent<Probe>(j, "mid");
  world.createObject("u").addComponent<UpdateOnly>(j);  // leaves the fixed pass in its first step
  // Runs last in the fixed pass, so early becomes active when its turn in that pass is over. The
  // second frame calls it again on an object already active, which must not bring another
  // onEnable.
  world.createObject("late").addComponent<Probe>(j, "late").onFixed = [&](Probe&) { early.setActive(true); };
  j.clear();
  world.advance(0.02);
  // early misses this frame's only fixed step, but starts before the update pass and then updates
  // first, having been created first.
  EXPECT_EQ(j, (Journal{"mid.start", "late.start", "mid.fixedUpdate", "late.fixedUpdate", "early.awake",
                        "early.onEnable", "early.start", "early.update", "mid.update", "u.update", "late.update"}));
  j.clear();
  world.advance(0.02);
  EXPECT_EQ(j, (Journal{"early.fixedUpdate", "mid.fixedUpdate", "late.fixedUpdate", "early.update", "mid.update",
                        "u.update", "late.update"}));
}

TEST(Lifecycle, DestroyDuringUpdateSkipsTheVictimAndFreesAtFrameEnd) {
  Journal j;
  World world;
  GameObject& killer = world.createObject("killer");
  GameObject& victim = world.createObject("victim");
  // The killer was created first, so its update precedes the victim's in the same pass, and the
  // mark has to be seen by a pass already under way.
  killer.addComponent<Probe>(j, "k").onUpdate = [&](Probe&) { world.destroy(victim); };
  victim.addComponent<Probe>(j, "v");
  Handle<GameObject> victimHandle = victim.handle();
  world.advance(0.0);
  EXPECT_FALSE(victimHandle.isValid());
  EXPECT_EQ(std::count(j.begin(), j.end(), "v.update"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "v.onDestroy"), 1);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  World world;
  GameObject& o = world.createObject("debris");
  Handle<GameObject> h = o.handle();
  world.destroy(o, 0.1f);
  // Four frames make 0.08 s, short of the 0.1 asked; the fifth reaches it.
  for (int i = 0; i < 4; ++i) world.advance(0.02);
  EXPECT_TRUE(h.isValid());
  world.advance(0.02);
  EXPECT_FALSE(h.isValid());
}

TEST(Lifecycle, DestroyedHandleIsInvalidAndImmediateDestroyFreesAtOnce) {
  World world;
  GameObject& o = world.createObject("o");
  Component& c = o.addComponent<Component>();
  Handle<Component> hc(&c);
  Handle<GameObject> ho = o.handle();
  // No advance follows, so the handles can only have turned invalid through this call. Freeing the
  // object takes its component along, hence both are checked.
  world.destroyImmediate(o);
  EXPECT_FALSE(ho.isValid());
  EXPECT_FALSE(hc.isValid());
  EXPECT_EQ(world.find("o"), nullptr);
}

// A component that frees its own object from its update and then goes on using itself.
struct SelfFreer : Component {
  bool wentOn = false;
  void update() override {
    destroyImmediate(gameObject());
    wentOn = true;  // freed under its own feet, this would write to freed memory
  }
};

TEST(Lifecycle, ImmediateDestroyInsideAFrameIsDeferredToTheFrameEndWithAWarning) {
  Journal j;
  // Must be in place before the frame runs, because the warning is logged from inside advance.
  log::Capture capture;
  World world;
  GameObject& doomed = world.createObject("doomed");
  Handle<SelfFreer> freer(&doomed.addComponent<SelfFreer>());
  doomed.addChild("child").addComponent<Probe>(j, "child");
  world.advance(0.02);
  EXPECT_EQ(j, (Journal{"child.awake", "child.onEnable", "child.start", "child.fixedUpdate",
                        "child.onDisable", "child.onDestroy"}))
      << "marked at the call: no update for the child; torn down at the frame end";
  EXPECT_FALSE(freer.isValid());
  EXPECT_EQ(world.find("doomed"), nullptr);
  EXPECT_TRUE(capture.contains("destroyImmediate of 'doomed' during a frame deferred"));
}

TEST(Lifecycle, FixedStepsFollowTheClockWithACap) {
  World world({.seed = 1, .maxFixedStepsPerFrame = 5});
  world.advance(0.02);
  EXPECT_EQ(world.fixedStepCount(), 1);
  // Half a step is only saved up; the next 0.01 completes it, giving the second step.
  world.advance(0.01);
  EXPECT_EQ(world.fixedStepCount(), 1);
  world.advance(0.01);
  EXPECT_EQ(world.fixedStepCount(), 2);
  // Ten seconds would be 500 steps of 0.02. Five run, 2 + 5 = 7, and the single step of the next
  // frame shows that no backlog was kept.
  world.advance(10.0);  // a stall: capped, the excess dropped
  EXPECT_EQ(world.fixedStepCount(), 7);
  world.advance(0.02);
  EXPECT_EQ(world.fixedStepCount(), 8);
  // 1000 exact steps do not drift.
  for (int i = 0; i < 1000; ++i) world.advance(0.02);
  // 8 + 1000: a rounding error that built up in the saved time would show as a missing or an extra
  // step.
  EXPECT_EQ(world.fixedStepCount(), 1008);
}

TEST(Lifecycle, StepFractionIsTheLeftoverShareOfAStepUntilTheClockIsReset) {
  World world({.seed = 1, .maxFixedStepsPerFrame = 5});
  world.advance(0.03);
  // 0.03 is one step of 0.02 with 0.01 left over, half a step; 0.005 more makes 0.015, or 0.75.
  EXPECT_NEAR(world.stepFraction(), 0.5f, 1e-5f);
  world.advance(0.005);
  EXPECT_NEAR(world.stepFraction(), 0.75f, 1e-5f);
  for (int i = 0; i < 100; ++i) world.advance(0.02);  // whole steps keep the share, without drift
  EXPECT_NEAR(world.stepFraction(), 0.75f, 1e-4f);
  world.advance(10.0);  // a stall: what the cap could not run is dropped
  EXPECT_FLOAT_EQ(world.stepFraction(), 0.0f);
  world.advance(0.01);
  // The 0.01 just added would otherwise read as a fraction of 0.5.
  world.resetClock();  // focus came back: no part step left over
  EXPECT_FLOAT_EQ(world.stepFraction(), 0.0f);
  // 1 from the first frame, 100 from the loop and 5 from the capped stall; the frames of 0.005 and
  // 0.01 ran none.
  EXPECT_EQ(world.fixedStepCount(), 106);
}

TEST(Lifecycle, ComponentDestroyOnlyRemovesThatComponent) {
  Journal j;
  World world;
  GameObject& o = world.createObject("o");
  auto& a = o.addComponent<Probe>(j, "a");
  o.addComponent<Probe>(j, "b");
  world.destroy(a);
  world.advance(0.0);
  // The object itself stays, with b on it; a was freed at the frame's end, so its reference must
  // not be used from here on.
  EXPECT_EQ(o.getComponents<Probe>().size(), 1u);
  EXPECT_NE(std::find(j.begin(), j.end(), "a.onDestroy"), j.end());
  EXPECT_EQ(std::find(j.begin(), j.end(), "b.onDestroy"), j.end());
}

TEST(Hierarchy, FindsByNameAndTagAndKeepsWorldPoseOnReparent) {
  World world;
  GameObject& a = world.createObject("a");
  GameObject& b = a.addChild("b");
  b.setTag("coin");
  GameObject& c = world.createObject("c");
  c.setTag("coin");
  a.transform().setPosition({1, 0, 0});
  a.transform().setRotation(eulerToQuat({0, 90, 0}));
  // A yaw of 90 turns a's forward from +z to +x, so b's local (0, 0, 1) lands at (1, 0, 0) + (1,
  // 0, 0) = (2, 0, 0).
  b.transform().setLocalPosition({0, 0, 1});
  EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(2, 0, 0)), 0, 1e-5);
  EXPECT_EQ(world.find("b"), &b);
  EXPECT_EQ(world.findWithTag("coin"), (std::vector<GameObject*>{&b, &c}));
  // Without a second argument the world pose is kept and the local one has to change; the table in
  // the next test passes false, which keeps the local pose instead.
  b.transform().setParent(&c.transform());
  EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(2, 0, 0)), 0, 1e-5);
  EXPECT_EQ(c.transform().child(0), &b.transform());
  EXPECT_EQ(a.transform().childCount(), 0);
  log::Capture capture;
  EXPECT_EQ(a.transform().child(3), nullptr);
  // Counted before the cycle is tried, so only the child index out of range can have caused it.
  EXPECT_EQ(capture.warnings(), 1);
  // b already hangs under c. The call must leave c a root, or walking up the parents would never
  // end.
  c.transform().setParent(&b.transform());  // a cycle
  EXPECT_EQ(c.transform().parent(), nullptr);
  a.setActive(false);
  EXPECT_EQ(world.find("a"), nullptr);
}

// The world matrix is kept between calls: after any change at or above an object it must agree
// with transformPoint, which walks the chain afresh, and the world version (which the physics reads
// to leave still colliders alone) must be new; a change elsewhere leaves the version as it was.
TEST(Hierarchy, AKeptWorldMatrixFollowsEveryChangeAboveIt) {
  World world;
  GameObject& root = world.createObject("root");
  GameObject& mid = root.addChild("mid");
  GameObject& leaf = mid.addChild("leaf");
  GameObject& other = world.createObject("other");
  // Off the parent's origin, so that turning or growing an ancestor moves the leaf as well.
  leaf.transform().setLocalPosition({0, 0, 2});
  // The changes add up, each starting from the pose the last one left, so their order matters:
  // other's turn reaches the leaf only after the leaf has been moved under it.
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"the root moves", [&] { root.transform().setPosition({3, 0, 0}); }},
      {"the middle turns", [&] { mid.transform().setLocalRotation(eulerToQuat({0, 90, 0})); }},
      {"the root grows", [&] { root.transform().setLocalScale({2, 2, 2}); }},
      {"the leaf moves to another parent", [&] { leaf.transform().setParent(&other.transform(), false); }},
      {"the new parent turns", [&] { other.transform().setRotation(eulerToQuat({90, 0, 0})); }},
      {"the leaf becomes a root", [&] { leaf.transform().setParent(nullptr, false); }},
      {"the leaf itself moves", [&] { leaf.transform().setLocalPosition({1, 1, 1}); }},
  };
  // Three different non-zero parts, so that a swapped axis or a wrong scale would show in the
  // result.
  const Vec3 probe(0.5f, -1, 2);
  GameObject& elsewhere = world.createObject("elsewhere");
  for (const auto& c : changes) {
    (void)leaf.transform().localToWorldMatrix();  // kept from here
    const std::uint64_t version = leaf.transform().worldVersion();
    elsewhere.transform().setPosition({0, 0, 9});
    EXPECT_EQ(leaf.transform().worldVersion(), version) << "before " << c.change;
    c.apply();
    EXPECT_NE(leaf.transform().worldVersion(), version) << c.change;
    // The w of 1 makes the matrix's translation count; with 0 only turn and scale would be
    // compared.
    const Vec3 viaMatrix = Vec3(leaf.transform().localToWorldMatrix() * glm::vec4(probe, 1));
    EXPECT_NEAR(glm::distance(viaMatrix, leaf.transform().transformPoint(probe)), 0, 1e-4) << c.change;
  }
}

TEST(Hierarchy, EmptyTemplateIsRefusedWithAWarning) {
  World world;
  log::Capture capture;
  // The braces leave the build function empty, and the result is null, not a bare object named
  // "nothing".
  EXPECT_EQ(world.instantiate(Template{"nothing", {}}), nullptr);
  EXPECT_EQ(capture.warnings(), 1);
}

}  // namespace
}  // namespace rc::test

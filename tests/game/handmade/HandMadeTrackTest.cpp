// The hand-made track: waypoints that bend at start and straighten on demand, segments laid two a
// frame and merged into one mesh, and the merge's placement rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/flow/GameController.h"
#include "game/scenery/meshCombine.h"
#include "game/scenery/meshCombineUvodni.h"
#include "game/scenery/pathDrawOnStart.h"
#include "game/scenery/pathGenereteOnStart.h"
#include "game/scenery/pathGenereteOnStartVagony.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/TrackPathHolder.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"

namespace rc::test {
namespace {

// One advance is World::kFixedStep, 0.02 s, so waits in seconds turn into exact frame counts.
constexpr int kStepsPerSecond = 50;

// Three points per segment make the merge countable: ten merged segments must give 30 points.
std::shared_ptr<Mesh> triangleMesh() {
  auto m = std::make_shared<Mesh>();
  m->setVertices({{0, 0, 0}, {0, 0, 0.05f}, {0.05f, 0, 0}});
  m->setTriangles({0, 1, 2});
  return m;
}

// The mesh is made once and shared by all segments of the template. It sits on a child of the
// segment's root, so the merge has to look below the direct children of the layer.
Template segmentTemplate() {
  return {"segment", [mesh = triangleMesh()](GameObject& root) {
            root.addChild("look").addComponent<MeshRenderer>().mesh = mesh;
          }};
}

// A track of `waypoints` along x (every second inner one tagged "random"), drawn by one layer.
struct TrackLayout {
  // At least 2, because the spacing along x divides by waypoints - 1.
  int waypoints = 6;
  float length = 5;
  float spacing = 0.1f;
  float railOffset = 0.5f;
  float minRailOffset = 0;
};

// Builds a small level in which one path object carries both the generator and the drawer, and a
// layer object receives the segments and their merged mesh. load() replaces the whole world, so
// references from an earlier load must not be kept.
class HandMadeTrack : public ::testing::Test {
 protected:
  void load(const TrackLayout& layout) {
    world_.reset();  // first: a World restores the one before it when it goes
    world_ = std::make_unique<World>(WorldDef{.seed = 11});
    world_->addSystem(std::make_unique<SceneRenderer>());
    world_->registerScene(1, "GAME", [this, layout](World& w) {
      w.createObject("GameDifficultyController").addComponent<GameDifficultyController>().currentRailOffset =
          layout.railOffset;
      w.createObject("GameController").addComponent<GameController>();
      GameObject& level = w.createObject("level_m");
      GameObject& path = level.addChild("Path");
      auto& holder = path.addComponent<TrackPathHolder>();
      auto& gen = path.addComponent<pathGenereteOnStart>();
      gen.trackPath = &holder;
      gen.closedLoop = false;
      gen.minRailOffset = layout.minRailOffset;
      for (int i = 0; i < layout.waypoints; ++i) {
        GameObject& wp = level.addChild("w" + std::to_string(i));
        // Even spacing from 0 to length: the default 6 waypoints over 5 units lie at x = 0, 1, 2,
        // 3, 4 and 5.
        wp.transform().setPosition({layout.length * static_cast<float>(i) / static_cast<float>(layout.waypoints - 1), 0, 0});
        // Both ends stay untagged whatever their index. Of 6 waypoints only w1 and w3 are tagged,
        // as w5 is the last.
        if (i > 0 && i < layout.waypoints - 1 && i % 2 == 1) wp.setTag("random");
        gen.waypoints.push_back(&wp);
      }
      GameObject& layer = level.addChild("layer");
      // Starts without a mesh, so it adds nothing to the drawn items until the merge fills it.
      layer.addComponent<MeshRenderer>();
      auto& draw = path.addComponent<pathDrawOnStart>();
      draw.segmentTemplate = segmentTemplate();
      draw.holder = &layer;
      // The merge sits on the same object the segments are laid under, as it gathers its own
      // children.
      draw.holder2 = &layer.addComponent<meshCombine>();
      draw.spacing = layout.spacing;
      draw.trackPath = &holder;
    });
    world_->loadScene(1);
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->advance(World::kFixedStep);
  }
  GameObject& object(const char* name) { return *findObject(name); }
  GameObject& layer() { return object("layer"); }
  pathDrawOnStart& draw() { return *findObject("level_m")->transform().find("Path")->gameObject().getComponent<pathDrawOnStart>(); }
  pathGenereteOnStart& generator() {
    return *findObject("level_m")->transform().find("Path")->gameObject().getComponent<pathGenereteOnStart>();
  }
  const TrackPathHolder& path() { return *draw().trackPath.get(); }
  // Zero stands for "not merged", whether the layer has no renderer or a renderer without a mesh.
  std::size_t mergedPoints() {
    const MeshRenderer* own = layer().getComponent<MeshRenderer>();
    return own && own->mesh ? own->mesh->vertices().size() : 0;
  }
  std::size_t drawnItems() { return world_->system<SceneRenderer>()->frame(*world_).items.size(); }

  std::unique_ptr<World> world_;
};

TEST_F(HandMadeTrack, RandomWaypointsBendWithinTheBandAndAStraighteningPutsThemAt001) {
  // The widest bend is the larger of the two offsets: 0.05 with a minimum of 0.5 bends up to 0.5,
  // while 1.0 with the same minimum bends up to 1.0.
  struct Band {
    float railOffset;
    float minRailOffset;
    float widest;
  };
  for (const Band band : {Band{0.05f, 0, 0.05f}, Band{1.0f, 0, 1.0f}, Band{0.05f, 0.5f, 0.5f}, Band{1.0f, 0.5f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << band.railOffset << " at least " << band.minRailOffset);
    // Of 41 waypoints 20 are tagged, enough draws to expect both sides and a bend beyond 80% of
    // the band.
    load({.waypoints = 41, .length = 20, .railOffset = band.railOffset, .minRailOffset = band.minRailOffset});
    bool left = false;
    bool right = false;
    float widest = 0;
    for (GameObject* w : findObjectsWithTag("random")) {
      const float z = w->transform().position().z;
      EXPECT_GE(std::abs(z), 0.01f);
      EXPECT_LE(std::abs(z), band.widest);
      left |= z < 0;
      right |= z > 0;
      widest = std::max(widest, std::abs(z));
    }
    EXPECT_TRUE(left && right) << "both sides";
    EXPECT_GT(widest, band.widest * 0.8f) << "the band is used to its edge";
    EXPECT_FLOAT_EQ(object("w2").transform().position().z, 0) << "untagged waypoints stay";

    // Passing false straightens: tagged waypoints go to z = 0.01 rather than 0. The path must be
    // rebuilt from them, so its middle has to lie between -0.001 and 0.011.
    generator().generuj(false);
    for (GameObject* w : findObjectsWithTag("random")) EXPECT_FLOAT_EQ(w->transform().position().z, 0.01f);
    EXPECT_NEAR(path().pointAtDistance(path().length() / 2, EndOfPath::Stop).z, 0.005f, 0.006f) << "rebuilt";
  }
}

TEST_F(HandMadeTrack, SegmentsAreLaidTwoAFrameAndMergedIntoOneDrawTwoSecondsAfterTheLast) {
  // A length of 1.0 at spacing 0.1 makes ten segments, laid in five frames.
  load({.waypoints = 2, .length = 1.0f, .spacing = 0.1f});
  step();
  EXPECT_EQ(layer().children().size(), 2u) << "the first two in the first frame";
  step(4);
  EXPECT_EQ(layer().children().size(), 10u);
  EXPECT_EQ(drawnItems(), 10u);
  // The sixth frame lays nothing more and ends the drawing; the two seconds are counted from here.
  step();
  EXPECT_FALSE(draw().drawing());

  // 99 frames pass without a merge, and the hundredth brings it.
  step(2 * kStepsPerSecond - 1);
  EXPECT_EQ(mergedPoints(), 0u) << "not before two seconds";
  step();
  EXPECT_EQ(mergedPoints(), 10u * 3u);
  EXPECT_TRUE(layer().children().empty());
  EXPECT_FALSE(layer().getComponent<MeshRenderer>()->castShadows);
  EXPECT_EQ(drawnItems(), 1u) << "the merged track is one object";
}

TEST_F(HandMadeTrack, APathShorterThanOneSpacingGetsOneSegmentThenTheMerge) {
  // Half a spacing would round down to no segment at all, but a path gets at least one.
  load({.waypoints = 2, .length = 0.05f, .spacing = 0.1f});
  step();
  EXPECT_EQ(layer().children().size(), 1u);
  step(2 * kStepsPerSecond + 2);
  EXPECT_EQ(mergedPoints(), 3u);
}

TEST_F(HandMadeTrack, DrawingAgainNeverDoublesTheSegmentsOrTheMerge) {
  load({.waypoints = 2, .length = 1.0f, .spacing = 0.1f});
  step(2);  // four laid, six to come
  // Starts over in the middle of a drawing. The four segments already laid must go and the old run
  // must stop, or the layer would end up with more than ten.
  draw().Generate();
  step(10);
  EXPECT_EQ(layer().children().size(), 10u) << "the first drawing stopped";

  step(2 * kStepsPerSecond);
  ASSERT_EQ(mergedPoints(), 30u);
  // The merged mesh is cleared within the call itself, so the check needs no step in between.
  draw().Generate();
  EXPECT_EQ(mergedPoints(), 0u) << "the old merged track goes with its segments";
  step(1);
  draw().Generate();  // a merge pending from a drawing that was cut short never runs
  // Six frames to draw and 100 to wait, with four to spare.
  step(2 * kStepsPerSecond + 10);
  EXPECT_EQ(mergedPoints(), 30u);
}

TEST_F(HandMadeTrack, TheWagonsPathKeepsTheHeightsOfItsWaypointsAndTheEnginesPathLiesFlat) {
  load({});
  GameObject& wagons = createObject("wagonsPath");
  // Kept inactive until the waypoints are filled in, so the generator does not start on an empty
  // list.
  wagons.setActive(false);
  auto& holder = wagons.addComponent<TrackPathHolder>();
  auto& gen = wagons.addComponent<pathGenereteOnStartVagony>();
  gen.trackPath = &holder;
  gen.closedLoop = false;
  for (float x : {0.0f, 1.0f, 2.0f}) {
    GameObject& w = createObject("hill");
    // Only the middle waypoint is raised, and the even spacing puts it at path time 0.5, where the
    // height is checked.
    w.transform().setPosition({x, x == 1.0f ? 0.5f : 0.0f, 0});
    gen.waypoints.push_back(&w);
  }
  wagons.setActive(true);
  step();
  EXPECT_NEAR(holder.pointAtTime(0.5f, EndOfPath::Stop).y, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(path().pointAtTime(0.5f, EndOfPath::Stop).y, 0) << "the engine's path is flat";
}

struct PlaceCase {
  const char* name;
  // The opening merge takes no level, so the level of such a case has no effect on the result.
  bool opening;  // meshCombineUvodni
  Vec3 from;
  int level;
  Vec3 to;
};

// A holder at x = 0 is left alone entirely, even at level 3. Any other loses its y and z; x stays
// at level 0 and in the opening merge, and otherwise moves back with the level, here from 5 to 0
// at level 2.
TEST_F(HandMadeTrack, TheMergeMovesItsHolderByTheLevelOrKeepsOnlyItsX) {
  const PlaceCase cases[] = {
      {"at x = 0 nothing moves", false, {0, 1, 2}, 3, {0, 1, 2}},
      {"level 0 keeps x", false, {5, 1, 2}, 0, {5, 0, 0}},
      {"a piece back per level", false, {5, 1, 2}, 2, {0, 0, 0}},
      {"the opening merge keeps x", true, {5, 1, 2}, 4, {5, 0, 0}},
  };
  load({});
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& holder = createObject("holder");
    holder.transform().setPosition(c.from);
    auto& own = holder.addComponent<MeshRenderer>();
    own.mesh = triangleMesh();
    if (c.opening) {
      holder.addComponent<meshCombineUvodni>().MeshniTo();
    } else {
      holder.addComponent<meshCombine>().MeshniTo(static_cast<float>(c.level));
    }
    EXPECT_EQ(holder.transform().position(), c.to);
    // A holder without children merges its own mesh alone.
    EXPECT_EQ(own.mesh->vertices().size(), 3u);
    EXPECT_TRUE(holder.activeSelf());
    destroyImmediate(holder);
  }
}

}  // namespace
}  // namespace rc::test

/*
 * Checks how sleepers and rails are laid along the pieces of the track: at once while the level is
 * 0, step by step after that. The fixture loads a scene whose pieces carry one generator for each
 * kind, and the tests read the copies back as children of the generator's object. Sleeper
 * generators pass the length left over at the end of a piece to the next one through the game
 * controller's `prazec_vzdalenost`, so a piece has to be fully laid before the next is generated.
 * Separate generators on short straight paths try the edge cases with exact numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/flow/GameController.h"
#include "game/track/GenerateRails.h"
#include "game/track/PathsManager.h"
#include "game/track/RailSegment.h"
#include "game/track/TrackPathHolder.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CoinSetup.h"
#include "scenes/TrackSetup.h"
#include "scenes/TrackTemplates.h"
#include "scenes/WorldCatalogue.h"

namespace rc::test {
namespace {

constexpr float kSleeperSpacing = 0.13f;
constexpr float kRailSpacing = 0.25f;

// Enough for sleepers, where the tests look only at how many copies there are and where they lie.
Template emptyTemplate(const char* name) {
  return {name, [](GameObject& root) { root.addChild("look"); }};
}

Template railTemplate() {
  return {"kolej", [](GameObject& root) {
            root.addComponent<RailSegment>();
            root.addChild("look").addComponent<MeshRenderer>();
          }};
}

// A generator child of a track piece, laying along the piece's own engine path.
void addGenerator(GameObject& piece, const char* name, Template segment, bool prazec, float spacing,
                  float pauza) {
  // The child is both the generator's object and its holder, so `copies` finds the laid segments
  // under the generator's name.
  GameObject& child = piece.addChild(name);
  auto& gen = child.addComponent<GenerateRails>();
  gen.segmentTemplate = std::move(segment);
  gen.prazec = prazec;
  gen.holder = &child;
  gen.spacing = spacing;
  gen.pauza = pauza;
  // The piece must already have its "Path" child with a TrackPathHolder, as the result of `find`
  // is used unchecked.
  gen.trackPath = piece.transform().find("Path")->gameObject().getComponent<TrackPathHolder>();
}

// A scene with the track (pieces carrying a sleeper and a rail generator) and the game controller.
class Rails : public ::testing::Test {
 protected:
  void SetUp() override {
    // The inner lambda reads `pauza` through `this` when it runs, so a test can change the pause
    // before pieces are built.
    world_.registerScene(1, "GAME", [this](World& w) {
      addTrack(w, {}, trackPieceTemplate(waypointTemplate(), [this](GameObject& root) {
                 addGenerator(root, "prazce", emptyTemplate("prazec"), true, kSleeperSpacing, pauza);
                 addGenerator(root, "koleje", railTemplate(), false, kRailSpacing, pauza);
               }));
      w.createObject("GameController").addComponent<GameController>();
    });
    world_.loadScene(1);
  }

  PathsManager& paths() { return *PathsManager::inst(); }
  GameController& game() { return *GameController::inst(); }
  // Pieces are appended to the holder, so the last child is the newest; at least one piece must
  // exist.
  GameObject& newestPiece() { return *paths().pathsHolder->children().back(); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.advance(World::kFixedStep);
  }

  static const TrackPathHolder& pathOf(GameObject& piece) {
    return *piece.transform().find("Path")->gameObject().getComponent<TrackPathHolder>();
  }
  // The copies under the named generator, in the order they were laid. The pointers are good only
  // while the piece lives.
  static std::vector<GameObject*> copies(GameObject& piece, const char* generator) {
    std::vector<GameObject*> out;
    for (const auto& c : piece.transform().find(generator)->gameObject().children()) out.push_back(c.get());
    return out;
  }
  /// How far along its piece's path each sleeper of `piece` lies.
  static std::vector<float> sleeperDistances(GameObject& piece) {
    std::vector<float> out;
    for (GameObject* s : copies(piece, "prazce")) {
      // Measured along the path, not as straight lines between sleepers, so the spacing can be
      // compared on curves too.
      out.push_back(pathOf(piece).closestDistanceAlongPath(s->transform().position()));
    }
    return out;
  }

  // The pause given to both generators of a piece. With 0 they lay two copies a step once the
  // level is above 0.
  float pauza = 0;
  // A fixed seed gives the same run of pieces each time.
  World world_{{.seed = 11}};
};

TEST_F(Rails, SleepersKeepTheirSpacingAcrossEveryJointBetweenPieces) {
  paths().generateNextPath(false);  // the first piece, at negative x
  paths().generateNextPath(true);
  // The level is still 0, so this single step lays both pieces completely.
  step();
  std::vector<GameObject*> pieces{paths().pathsHolder->children()[0].get(),
                                  paths().pathsHolder->children()[1].get()};
  for (int level = 1; level <= 4; ++level) {
    game().setLevel(level);
    paths().generateNextPath(true);
    pieces.push_back(&newestPiece());
    // Thirty steps lay up to 60 sleepers, or 7.8 units of path at 0.13. The piece must be complete
    // here, since the next one starts from the gap it records.
    step(30);  // the gradual laying: two sleepers a frame
  }
  EXPECT_NEAR(sleeperDistances(*pieces[0]).front(), 0.0f, 1e-4f);
  EXPECT_NEAR(sleeperDistances(*pieces[1]).front(), 0.0f, 1e-4f);  // the recorded gap was still 0
  for (size_t i = 1; i < pieces.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    const std::vector<float> d = sleeperDistances(*pieces[i]);
    // Enough sleepers for the spacing loop to mean something, and a guard for `front` and `back`
    // below.
    ASSERT_GT(d.size(), 10u);
    for (size_t k = 1; k < d.size(); ++k) EXPECT_NEAR(d[k] - d[k - 1], kSleeperSpacing, 1e-4f);
    EXPECT_LT(d.back(), pathOf(*pieces[i]).length());
    // Together with the line above: the last sleeper lies on the piece, and one more would not
    // have fitted.
    EXPECT_GE(d.back() + kSleeperSpacing, pathOf(*pieces[i]).length());
    // Piece 1 started at 0 whatever lay before it, so the joints are regular only from piece 2 on.
    if (i >= 2) {
      const std::vector<float> before = sleeperDistances(*pieces[i - 1]);
      // What is left behind the last sleeper plus the start distance on the next piece: 0.05 left
      // over and a start at 0.08 make 0.13.
      const float gap = pathOf(*pieces[i - 1]).length() - before.back() + d.front();
      EXPECT_NEAR(gap, kSleeperSpacing, 1e-4f);
    }
  }
  // The gap recorded last is that of the newest piece.
  EXPECT_NEAR(game().prazec_vzdalenost,
              pathOf(*pieces.back()).length() - sleeperDistances(*pieces.back()).back(), 1e-4f);
}

TEST_F(Rails, ThePiecesOfTheStartAreLaidAtOnceAndLaterOnesStepByStep) {
  paths().generateNextPath(false);
  paths().generateNextPath(true);
  const size_t full = copies(newestPiece(), "prazce").size();
  EXPECT_EQ(full, 0u);  // generators start before the first frame
  step();
  const size_t laidAtOnce = copies(newestPiece(), "prazce").size();
  EXPECT_GT(laidAtOnce, 10u);

  // Leaving level 0 is what switches the generators of later pieces to gradual laying.
  game().setLevel(1);
  paths().generateNextPath(true);
  step();
  EXPECT_EQ(copies(newestPiece(), "prazce").size(), 2u);  // a zero pause: two in each step
  step();
  EXPECT_EQ(copies(newestPiece(), "prazce").size(), 4u);
}

TEST_F(Rails, APauseSpacesTheStepsInGameTime) {
  pauza = 0.1f;
  // Run again so that the scene and its pieces are set up with the new pause instead of 0.
  SetUp();
  paths().generateNextPath(false);
  paths().generateNextPath(true);
  step();
  game().setLevel(1);
  paths().generateNextPath(true);
  step();
  EXPECT_EQ(copies(newestPiece(), "prazce").size(), 1u);
  // A pause of 0.1 s is five steps of 0.02 s: after four more steps there is still one sleeper,
  // and the fifth brings the second.
  step(4);
  EXPECT_EQ(copies(newestPiece(), "prazce").size(), 1u);
  step();
  EXPECT_EQ(copies(newestPiece(), "prazce").size(), 2u);
}

// One generator on a piece root of its own, over a straight path of `length` along x.
struct Lone {
  GameObject* root;
  GenerateRails* gen;
};

// Path and piece root are separate objects, so a case can choose the root's x, whose sign decides
// whether the recorded gap is used, together with an exact path length.
Lone loneGenerator(float rootX, float length, float spacing, bool prazec) {
  GameObject& pathObject = createObject("path");
  auto& holder = pathObject.addComponent<TrackPathHolder>();
  holder.setPath(TrackPath({{rootX, 0, 0}, {rootX + length * 0.5f, 0, 0}, {rootX + length, 0, 0}}, false,
                           PathSpace::XZ));
  GameObject& root = createObject("piece");
  root.transform().setPosition({rootX, 0, 0});
  GameObject& child = root.addChild("prazce");
  auto& gen = child.addComponent<GenerateRails>();
  gen.segmentTemplate = emptyTemplate("prazec");
  gen.prazec = prazec;
  gen.holder = &child;
  gen.spacing = spacing;
  gen.trackPath = &holder;
  return {&root, &gen};
}

// `gapBefore` is put into the game controller before laying; the last three fields are what must
// be found afterwards.
struct GapCase {
  const char* name;
  float rootX;
  float length;
  float spacing;
  float gapBefore;
  size_t copies;
  float gapAfter;
  float spacingAfter;
};

// Traced by hand: with spacing 0.25 and gap 0.1 the first copy is at 0.15, then 0.4, 0.65 and 0.9,
// leaving 0.1. With 0.13 and 0.05 the start would be 0.08, beyond a path of 0.05, so nothing is
// laid and the gap stays. At negative x the copies lie at 0, 0.3, 0.6 and 0.9, and the 0.1 left
// over is not recorded. A spacing raised to 0.001 gives copies from 0 to 0.010, eleven in all,
// with 0.0005 left.
TEST_F(Rails, TheRecordedGapAndTheSpacingFollowTheirRules) {
  const GapCase cases[] = {
      {"a spacing of 0 is raised to 0.001", 0.0f, 0.0105f, 0.0f, 0.0f, 11, 0.0005f, 0.001f},
      {"a negative spacing likewise", 0.0f, 0.0105f, -1.0f, 0.0f, 11, 0.0005f, 0.001f},
      {"a path shorter than the start distance gets no copy", 3.0f, 0.05f, 0.13f, 0.05f, 0, 0.05f, 0.13f},
      {"the start distance is the spacing less the gap", 3.0f, 1.0f, 0.25f, 0.1f, 4, 0.1f, 0.25f},
      {"a root at negative x starts at 0 and leaves the gap", -3.0f, 1.0f, 0.3f, 0.07f, 4, 0.07f, 0.3f},
  };
  for (const GapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be set before the step below, in which the generator starts and works out its start
    // distance from it.
    game().prazec_vzdalenost = c.gapBefore;
    Lone lone = loneGenerator(c.rootX, c.length, c.spacing, true);
    step();  // level 0: laid at once
    GameObject& laid =
        *lone.root->transform().find("prazce")->gameObject().getComponent<GenerateRails>()->holder;
    EXPECT_EQ(laid.children().size(), c.copies);
    EXPECT_NEAR(game().prazec_vzdalenost, c.gapAfter, 1e-4f);
    EXPECT_FLOAT_EQ(lone.gen->spacing, c.spacingAfter);
    // A gap larger than the spacing would make the next start distance, spacing less gap,
    // negative.
    EXPECT_LE(game().prazec_vzdalenost, lone.gen->spacing);
  }
}

TEST_F(Rails, RailCopiesAreBentAlongThePathAndJoinWithoutAGap) {
  paths().generateNextPath(false);
  paths().generateNextPath(true);
  step();
  GameObject& piece = newestPiece();
  const TrackPathHolder& path = pathOf(piece);
  std::vector<GameObject*> rails = copies(piece, "koleje");
  ASSERT_GE(rails.size(), 10u);
  // The template leaves the segment's measures alone, so a default one supplies the expected
  // gauge, width and heights.
  const RailSegment defaults;
  std::vector<std::vector<Vec3>> worldPoints;
  for (GameObject* r : rails) {
    const Mesh& mesh = *r->getComponent<RailSegment>()->mesh;
    // Without triangles or vertices the loops below would have nothing to check and would pass.
    ASSERT_FALSE(mesh.triangles().empty());
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    // The segment's look draws its own bent mesh.
    EXPECT_EQ(r->getComponentInChildren<MeshRenderer>()->mesh.get(), &mesh);
    std::vector<Vec3> points;
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
      // Vertices are local to their copy; in world space they can be compared with the path and
      // with the next copy.
      const Vec3 p = r->transform().transformPoint(mesh.vertices()[i]);
      points.push_back(p);
      const Vec3 centre = path.pointAtDistance(path.closestDistanceAlongPath(p), EndOfPath::Stop);
      const float sideways = glm::length(Vec3(p.x - centre.x, 0, p.z - centre.z));
      // Both rails are covered at once: a vertex lies half the gauge to either side of the path,
      // give or take half a rail's width. The extra 1e-3 allows for measuring against a curve.
      EXPECT_NEAR(sideways, defaults.gauge * 0.5f, defaults.railWidth * 0.5f + 1e-3f);
      EXPECT_GE(p.y, defaults.railBase - 1e-5f);
      EXPECT_LE(p.y, defaults.railBase + defaults.railHeight + 1e-5f);
      // Flat faces: a top face faces up, a side faces sideways; none faces down into the sleepers.
      const Vec3 n = r->transform().rotation() * mesh.normals()[i];
      EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
      EXPECT_TRUE(n.y > 0.999f || std::abs(n.y) < 1e-3f) << "normal y " << n.y;
    }
    worldPoints.push_back(std::move(points));
  }
  // The last copy ends exactly at the end of the piece.
  float furthest = 0;
  for (const Vec3& p : worldPoints.back()) furthest = std::max(furthest, path.closestDistanceAlongPath(p));
  EXPECT_NEAR(furthest, path.length(), 1e-3f);
  // Every end cross-section of a copy is the start cross-section of the next.
  for (size_t k = 0; k + 1 < worldPoints.size(); ++k) {
    // Rails start at 0 with no gap carried over, so copy 0 meets copy 1 at 0.25, copy 1 meets copy
    // 2 at 0.5, and so on.
    const float joint = kRailSpacing * static_cast<float>(k + 1);
    int shared = 0;
    for (const Vec3& a : worldPoints[k]) {
      if (std::abs(path.closestDistanceAlongPath(a) - joint) > 1e-3f) continue;
      float nearest = std::numeric_limits<float>::max();
      // The nearest vertex is searched for, so the test does not depend on the order in which a
      // mesh lists its vertices.
      for (const Vec3& b : worldPoints[k + 1]) nearest = std::min(nearest, glm::distance(a, b));
      EXPECT_LT(nearest, 1e-5f);
      ++shared;
    }
    // If no vertex lay at the joint, the loop above would have compared nothing, so at least one
    // is required.
    EXPECT_GT(shared, 0) << "joint " << k;
  }
}

// The same laying with the game's own piece setup in place of the test templates. The second piece
// is measured, as it starts at distance 0 and is laid in one step at level 0.
TEST(GameTrackPieces, CarryRailsAndSleepersLaidAlongTheirPath) {
  World world({.seed = 3});
  world.registerScene(1, "GAME", [](World& w) {
    // The rails and sleepers are the active theme's.
    addSkinCatalogue(w);
    addTrack(w, {}, trackPieceTemplate(waypointTemplate(), addRailsAndSleepers));
    w.createObject("GameController").addComponent<GameController>();
  });
  world.loadScene(1);
  PathsManager::inst()->generateNextPath(false);
  PathsManager::inst()->generateNextPath(true);
  world.advance(World::kFixedStep);
  GameObject& piece = *PathsManager::inst()->pathsHolder->children().back();
  const float length = piece.transform().find("Path")->gameObject().getComponent<TrackPathHolder>()->length();
  const auto count = [&piece](const char* name) { return piece.transform().find(name)->childCount(); };
  // Copies lie at 0, 0.1, 0.2 and so on below the length, hence the rounding up: a length of 1.05
  // would take 11, the last at 1.0.
  EXPECT_EQ(count("prazce"), static_cast<int>(std::ceil(length / 0.1f)));
  EXPECT_EQ(count("koleje"), static_cast<int>(std::ceil(length / 0.25f)));
  const Transform& rail = *piece.transform().find("koleje")->child(0);
  EXPECT_FALSE(rail.gameObject().getComponent<RailSegment>()->mesh->vertices().empty());
}

}  // namespace
}  // namespace rc::test

/*
 * Checks how the track grows piece by piece: the waypoints of each piece, the engine's path over
 * the newest piece, the wagons' path over that piece and the one before, and the ground tiles
 * under them. A TrackScene lays two start pieces in startGame and one more with each nextLevel.
 * Each piece leaves behind the state from which the next one starts: its end offset, its first
 * waypoint offset, its side and whether stubs are used. Tests that predict a joint must therefore
 * read these before calling nextLevel. Fixed seeds make the random bends repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TrackScene.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace rc::test {
namespace {

// A path's rotation applied to this axis gives the direction of travel.
constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

Vec3 positionOf(const Handle<GameObject>& waypoint) { return waypoint->transform().position(); }

float degreesBetween(Vec3 a, Vec3 b) {
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives not a
  // number. The clamp prevents that for parallel directions, the very case these tests look for.
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// The first waypoint is the joint itself, so the second one tells how the piece starts: a stub, or
// at an askew joint the first bend.
bool startsWithStubs(const WaypointList& list) { return list.size() > 1 && list[1]->name() == "start_11"; }

TEST(PathsManager, TheTrainsTwoStartPiecesGiveWagonsAPathFromMinusToPlusOnePieceLength) {
  TrackScene scene;
  PathsManager& paths = scene.paths();
  // Starting one piece length below zero makes the first piece end at 0 and the second at 2.5.
  EXPECT_EQ(paths.Distance(), -2.5f);

  paths.generateNextPath(false);
  EXPECT_TRUE(paths.previousWaypoints.empty());
  EXPECT_NEAR(paths.currentPathVagony->length(), paths.currentPath->length(), 1e-6f)
      << "the wagons' path of the very first piece covers that piece only";
  // This is a copy, because the next call fills currentWaypoints anew and moves the old list to
  // previousWaypoints.
  const WaypointList first = paths.currentWaypoints;

  paths.generateNextPath(true);
  EXPECT_EQ(paths.previousWaypoints, first);
  EXPECT_EQ(paths.Distance(), 2.5f);
  EXPECT_EQ(paths.CurrentPathLength(), 2.5f);
  // The wagons follow behind the engine, so from the second piece on their path runs over both
  // pieces, here from -2.5 to 2.5.
  EXPECT_EQ(paths.currentPathVagony->pointAtDistance(0, EndOfPath::Stop), Vec3(-2.5f, 0, 0));
  EXPECT_NEAR(paths.currentPathVagony->pointAtTime(1, EndOfPath::Stop).x, 2.5f, 1e-5f);
  EXPECT_EQ(scene.pathsHolder().children().size(), 2u);

  // The path objects sit at the world origin, so each path lies exactly on its waypoints.
  for (TrackPathHolder* holder : {paths.currentPath.get(), paths.currentPathVagony.get()}) {
    EXPECT_EQ(holder->transform().position(), Vec3(0.0f));
  }
  TrackPathHolder& engine = *paths.currentPath;
  for (const auto& w : paths.currentWaypoints) {
    const Vec3 p = positionOf(w);
    EXPECT_LT(glm::distance(engine.path().closestPointOnPath(p), p), 1e-4f) << w->name();
  }
  EXPECT_EQ(engine.pointAtDistance(0, EndOfPath::Stop), positionOf(paths.currentWaypoints.front()));
  EXPECT_LT(glm::distance(engine.pointAtTime(1, EndOfPath::Stop), positionOf(paths.currentWaypoints.back())),
            1e-5f);
}

TEST(PathsManager, GroundIsLaidFiveUnitsApartAheadOfTheTrack) {
  TrackScene scene;
  scene.startGame();  // the game controller's first tile at 5, ground to 7.5
  struct Step {
    float distance;
    std::vector<float> tiles;
  };
  const std::vector<Step> steps = {
      {5.0f, {5, 10}},            // 7.5 - 5 = 2.5: a tile at 10, ground to 12.5
      {7.5f, {5, 10}},            // exactly 5 ahead: nothing
      {10.0f, {5, 10, 15}},       // a tile at 15
      {12.5f, {5, 10, 15}},       //
      {15.0f, {5, 10, 15, 20}},   //
      {17.5f, {5, 10, 15, 20}},   //
      {20.0f, {10, 15, 20, 25}},  // the oldest tile trimmed
  };
  for (const Step& step : steps) {
    log::Capture capture;
    // Both this value and the new distance are needed to tell whether a tile is due, so it is read
    // before nextLevel can move it.
    const float groundBefore = scene.paths().GroundDistance();
    scene.nextLevel();
    SCOPED_TRACE("Distance " + std::to_string(step.distance));
    EXPECT_EQ(scene.paths().Distance(), step.distance);
    std::vector<float> tiles;
    for (const auto& tile : scene.groundHolder().children()) tiles.push_back(tile->transform().position().x);
    EXPECT_EQ(tiles, step.tiles);
    // A tile is due when less than 5 units of ground lie ahead. At distance 10 there are 12.5 - 10
    // = 2.5, so a tile is laid at 15 and the ground reaches 17.5; at 12.5 exactly 5 are left and
    // nothing is laid.
    const bool laid = groundBefore - step.distance < 5.0f;
    EXPECT_EQ(scene.paths().GroundDistance(), groundBefore + (laid ? 5.0f : 0.0f));
    EXPECT_EQ(capture.count("Generovani ground - "), laid ? 1 : 0);
    if (laid) {
      ASSERT_EQ(capture.lines().size(), 2u);
      // When a tile is laid, the second log line holds the gap that caused it, before the new tile
      // is counted.
      EXPECT_EQ(capture.lines()[1].text, fmt::format("{}", groundBefore - step.distance));
    }
  }
}

TEST(PathsManager, AThousandSeededPiecesStayInTheirBandsAndMeetExactly) {
  TrackScene scene({}, 424242);
  PathsManager& paths = scene.paths();
  GameDifficultyController& d = scene.difficulty();
  scene.startGame();
  int askewStarts = 0;
  float previousBand = d.currentRailOffset;
  for (int piece = 1; piece <= 1000; ++piece) {
    const float groundBefore = paths.GroundDistance();
    const float distanceBefore = paths.Distance();
    scene.nextLevel();
    SCOPED_TRACE("piece " + std::to_string(piece));
    const float band = d.currentRailOffset;
    const WaypointList& list = paths.currentWaypoints;
    const float end = paths.CurrentEndOffset();

    // The comparison is exact: the new piece has to start at the very point where the last one
    // ended, since a rounding gap would show up as a break in the rails.
    ASSERT_EQ(positionOf(list.front()), positionOf(paths.previousWaypoints.back())) << "the joint point";
    ASSERT_EQ(positionOf(list.back()), Vec3(paths.Distance(), 0, end));
    ASSERT_LE(std::abs(end), band / 2.1f);
    const bool askewStart = !startsWithStubs(list);
    askewStarts += askewStart;
    for (const auto& w : list) {
      const Vec3 p = positionOf(w);
      ASSERT_GE(p.x, distanceBefore);
      ASSERT_LE(p.x, paths.Distance());
      // Searching backwards from position 0 can only match at the start of the name, so this tests
      // for a prefix.
      if (w->name().rfind("middle_", 0) == 0) {
        // A reflected first bend was admitted by the band of the piece before.
        const bool reflected = askewStart && w->name() == "middle_1";
        ASSERT_LE(std::abs(p.z), reflected ? previousBand : band) << w->name();
      } else if (w->name().rfind("end_", 0) == 0) {
        ASSERT_EQ(p.z, end) << w->name();
      } else {
        // What remains is the joint point and the start stubs, which keep the height of the joint
        // in z so that the track leaves it straight.
        ASSERT_EQ(p.z, positionOf(list.front()).z) << w->name();
      }
    }
    // The two start pieces are counted in, so piece 1 ends at -2.5 + 2.5 x 3 = 5. Multiples of 2.5
    // of this size are exact in a float.
    ASSERT_EQ(paths.Distance(), -2.5f + 2.5f * static_cast<float>(piece + 2));
    ASSERT_EQ(paths.CurrentPathLength(), 2.5f);
    const bool laid = groundBefore - distanceBefore - 2.5f < 5.0f;
    ASSERT_EQ(paths.GroundDistance(), groundBefore + (laid ? 5.0f : 0.0f));
    ASSERT_GE(paths.GroundDistance() - paths.Distance(), 5.0f) << "ground ahead of the newest piece";
    // The newest tile is centred half a tile, 2.5, behind the edge of the ground.
    ASSERT_EQ(scene.groundHolder().children().back()->transform().position().x,
              paths.GroundDistance() - 2.5f);
    // Old pieces and tiles have to be removed as new ones come, or a long game would keep piling
    // them up.
    ASSERT_LE(scene.pathsHolder().children().size(), 4u);
    ASSERT_LE(scene.groundHolder().children().size(), 4u);
    ASSERT_EQ(paths.currentPathVagony->pointAtDistance(0, EndOfPath::Stop),
              positionOf(paths.previousWaypoints[0]));
    // Kept for the next round, whose reflected first bend may go as far as this piece's band
    // allowed.
    previousBand = band;
  }
  // The bounds are wide because they only have to show that both kinds of joint came up often, so
  // that both kinds of start were checked above.
  EXPECT_GT(askewStarts, 100);
  EXPECT_LT(askewStarts, 900);
}

struct ReplacementCase {
  const char* what;
  bool askewJoint;
};

TEST(PathsManager, AReplacementPieceJoinsThePreviousPieceNotTheOneItReplaces) {
  for (const ReplacementCase& c :
       {ReplacementCase{"stub joint", false}, ReplacementCase{"askew joint", true}}) {
    SCOPED_TRACE(c.what);
    TrackScene scene([](auto& d) { d.currentRailOffset = 0.6f; }, 99);
    PathsManager& paths = scene.paths();
    scene.startGame();
    while (paths.helperWaypoints == c.askewJoint) scene.nextLevel();
    // The joint state that the next piece starts from.
    const float start = paths.CurrentEndOffset();
    // The piece laid by nextLevel below overwrites the offset and the side, so the values that the
    // replacement has to use again are saved here.
    const float firstOffset = paths.firstWaypointOffset;
    const OffsetType side = paths.offsetType;
    const Vec3 joint = positionOf(paths.currentWaypoints.back());
    scene.nextLevel();
    const WaypointList previous = paths.previousWaypoints;
    const float distance = paths.Distance();
    const size_t pieces = scene.pathsHolder().children().size();
    // A replacement is asked for through the event, so the test runs the way from CantFinishPath
    // to generateNewPath. Unlike generateNextPath, that call must leave Distance and the previous
    // waypoints as they are.
    paths.CantFinishPath.attach(&paths, [&paths] { paths.generateNewPath(true); });

    for (int replacement = 0; replacement < 5; ++replacement) {
      // The newest piece is the last child. In each later round that is the replacement made in
      // the round before, so replacements are themselves replaced.
      Handle<GameObject> replaced = scene.pathsHolder().children().back()->handle();
      const float replacedEnd = paths.CurrentEndOffset();
      // A new tagged object is made in every round to check that it is gone once the piece has
      // been replaced.
      GameObject& dummy = scene.world().createObject("dummy");
      dummy.setTag("dummyTrain");
      paths.CantFinishPath.invoke();
      // One frame is run before looking, so that destroyed objects have left the world and their
      // handles have become invalid.
      scene.world().advance(0.02);

      EXPECT_FALSE(replaced.isValid());
      EXPECT_EQ(scene.world().findWithTag("dummyTrain").size(), 0u);
      EXPECT_EQ(scene.pathsHolder().children().size(), pieces);
      EXPECT_EQ(paths.Distance(), distance);
      EXPECT_EQ(paths.previousWaypoints, previous);
      const WaypointList& list = paths.currentWaypoints;
      ASSERT_EQ(positionOf(list.front()), joint) << "the replacement starts at the previous piece's end";
      EXPECT_NE(positionOf(list.front()).z, replacedEnd) << "not where the replaced piece ended";
      EXPECT_EQ(startsWithStubs(list), !c.askewJoint);
      if (c.askewJoint) {
        const float z = positionOf(list[1]).z;
        // On the LOWER side the first bend lies above the joint in z, otherwise below it: from a
        // start of 0.2 with an offset of 0.05 it is at 0.25 or at 0.15.
        EXPECT_EQ(z, side == OffsetType::LOWER ? start + firstOffset : start - firstOffset);
      }
      EXPECT_EQ(paths.CurrentEndOffset(), positionOf(list.back()).z);
      EXPECT_EQ(paths.currentPathVagony->pointAtDistance(0, EndOfPath::Stop), positionOf(previous.front()));
      EXPECT_EQ(paths.currentPath->pointAtDistance(0, EndOfPath::Stop), joint);
    }
  }
}

// The tangent of `holder`'s path at its start (atEnd false) or its end.
Vec3 tangentAt(const TrackPath& path, bool atEnd) {
  return path.rotationAtDistance(atEnd ? path.length() : 0.0f, EndOfPath::Stop) * kForward;
}

// Levels until the next piece starts with (or without) stubs; returns the old piece's engine path.
TrackPath pathBeforeJoint(TrackScene& scene, bool askew) {
  while (true) {
    // The flag describes the piece that comes next, so it is read before nextLevel changes it.
    const bool askewNext = !scene.paths().helperWaypoints;
    // The path is copied because currentPath refers to the new piece after nextLevel. At least one
    // level is laid on every call, so repeated calls look at different joints.
    TrackPath old = scene.paths().currentPath->path();
    scene.nextLevel();
    if (askewNext == askew) return old;
  }
}

TEST(PathsManager, AtAStubJointBothPiecesRunParallelToX) {
  TrackScene scene([](auto& d) { d.currentRailOffset = 0.6f; }, 12);
  scene.startGame();
  for (int joint = 0; joint < 20; ++joint) {
    const TrackPath old = pathBeforeJoint(scene, false);
    const TrackPath& now = scene.paths().currentPath->path();
    // The stubs on both sides share the joint's z, so each path has to arrive and leave along x,
    // whatever the bends do further away.
    EXPECT_LT(degreesBetween(tangentAt(old, true), Vec3(1, 0, 0)), 0.01f);
    EXPECT_LT(degreesBetween(tangentAt(now, false), Vec3(1, 0, 0)), 0.01f);
  }
}

TEST(PathsManager, AtAnAskewJointTheWagonsPathKeepsItsSlope) {
  TrackScene scene([](auto& d) { d.currentRailOffset = 0.6f; }, 12);
  scene.startGame();
  for (int joint = 0; joint < 20; ++joint) {
    pathBeforeJoint(scene, true);
    const PathsManager& paths = scene.paths();
    const TrackPath& wagons = paths.currentPathVagony->path();
    const Vec3 j = positionOf(paths.currentWaypoints.front());
    // The old piece's last bend, the joint and the new first bend lie on one line.
    const Vec3 line = j - positionOf(paths.previousWaypoints[paths.previousWaypoints.size() - 2]);
    // The joint lies somewhere inside the wagons' path, which spans both pieces. The slope is
    // sampled 0.01 before and after it, so a kink would turn at least one of the samples away from
    // the line.
    const float at = wagons.closestDistanceAlongPath(j);
    for (float offset : {-0.01f, 0.01f}) {
      EXPECT_LT(degreesBetween(wagons.rotationAtDistance(at + offset, EndOfPath::Stop) * kForward, line),
                1.0f);
    }
  }
}

// Each piece's engine path leaves its ends along the chord to the neighbouring waypoint, and at an
// askew joint the new first bend is the reflection of the old last bend, so both chords lie on one
// line: the train crosses from one piece's path to the next without a kink.
TEST(PathsManager, AtAnAskewJointTheEnginePathsOfBothPiecesShareTheirSlope) {
  TrackScene scene([](auto& d) { d.currentRailOffset = 0.6f; }, 12);
  scene.startGame();
  for (int joint = 0; joint < 20; ++joint) {
    const TrackPath old = pathBeforeJoint(scene, true);
    const TrackPath& now = scene.paths().currentPath->path();
    // These are two separate curves that know nothing of each other, so the end of the old one is
    // compared with the start of the new one.
    EXPECT_LT(degreesBetween(tangentAt(old, true), tangentAt(now, false)), 0.5f);
  }
}

TEST(PathsManager, APathHolderReportsPointsRelativeToItsOwnObject) {
  World world;
  GameObject& object = world.createObject("path");
  TrackPathHolder& holder = object.addComponent<TrackPathHolder>();
  holder.setPath(TrackPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false, PathSpace::XZ));
  const Quat quarterTurn = eulerToQuat({0, 90, 0});
  // The object is both moved and turned, so leaving out either part of the conversion to world
  // space would show up below.
  object.transform().setPositionAndRotation({1, 0, 2}, quarterTurn);

  const Vec3 alongX = holder.path().pointAtDistance(1.5f, EndOfPath::Stop);
  EXPECT_LT(
      glm::distance(holder.pointAtDistance(1.5f, EndOfPath::Stop), Vec3(1, 0, 2) + quarterTurn * alongX),
      1e-5f);
  EXPECT_LT(
      glm::distance(holder.pointAtTime(0.5f, EndOfPath::Stop), Vec3(1, 0, 2) + quarterTurn * Vec3(1, 0, 0)),
      1e-4f);
  EXPECT_LT(angleBetween(holder.rotationAtDistance(0.5f, EndOfPath::Stop),
                         quarterTurn * holder.path().rotationAtDistance(0.5f, EndOfPath::Stop)),
            0.01f);
  const Vec3 worldPoint = holder.pointAtDistance(0.75f, EndOfPath::Stop);
  EXPECT_NEAR(holder.closestDistanceAlongPath(worldPoint), 0.75f, 1e-3f);
  // The path is 2 units long, so a distance of 0.75 is a time of 0.75 / 2 = 0.375. The point goes
  // in as a world position, which checks the conversion back to the path's own space.
  EXPECT_NEAR(holder.closestTimeOnPath(worldPoint), 0.375f, 1e-3f);

  holder.setPath(TrackPath({{0, 0, 0}, {0, 0, 3}}, false, PathSpace::XZ));
  EXPECT_NEAR(holder.length(), 3.0f, 1e-4f) << "a new path replaces the old one";
}

TEST(PathsManager, WithoutTemplateOrHolderNoPieceIsMadeAndAWarningSaysWhy) {
  struct Case {
    const char* what;
    std::function<void(PathsManager&)> breakIt;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"no template", [](PathsManager& p) { p.path = {}; }, "no track-piece template"},
      {"no holder", [](PathsManager& p) { p.pathsHolder.reset(); }, "no paths holder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrackScene scene;
    // The part is taken away only after the scene is built, so the failure comes from the
    // generating calls and not from the setup.
    c.breakIt(scene.paths());
    log::Capture capture;
    scene.paths().generateNextPath(true);
    scene.paths().generateNewPath(true);
    // Two warnings are expected, one from each of the two calls above.
    EXPECT_EQ(capture.count(c.warning), 2);
    // A failed call must not move the distance on, or the next good piece would start after a gap.
    EXPECT_EQ(scene.paths().Distance(), -2.5f);
    EXPECT_TRUE(scene.pathsHolder().children().empty());
    EXPECT_FALSE(scene.paths().currentPath.isValid());
  }

  TrackScene scene;
  // This template can be instantiated, but its builder adds nothing, so the failure is found only
  // after the object has been made.
  scene.paths().path = Template{"bare", [](GameObject&) {}};
  log::Capture capture;
  scene.paths().generateNextPath(false);
  EXPECT_TRUE(capture.contains("lacks its waypoints or path parts"));
  EXPECT_FALSE(scene.paths().currentPath.isValid());
}

TEST(PathsManager, ALaterManagerRemovesItself) {
  TrackScene scene;
  PathsManager* first = PathsManager::inst();
  GameObject& second = scene.world().createObject("PathsManager");
  second.addComponent<PathsManager>();
  // No frame has run, so the second manager marks its object as destroyed while being added, and
  // inst() goes on returning the first.
  EXPECT_TRUE(second.isDestroyed());
  EXPECT_EQ(PathsManager::inst(), first);
}

}  // namespace
}  // namespace rc::test

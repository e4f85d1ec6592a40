/*
 * Checks the waypoints that generateNextPath builds for a track piece and the joint state it
 * leaves for the next piece. The tests set that state on PathsManager, seed the shared generator,
 * generate a piece and compare it with values worked out by repeating the same random draws.
 * Prediction uses up the same generator, so the seed has to be set again between predicting and
 * generating. A joint either has stubs, which are short level stretches on each side of it, or is
 * askew, where the line runs straight through it from one piece's last bend to the next one's
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "TrackScene.h"
#include "platform/math/Random.h"

namespace rc::test {
namespace {

// What a piece will draw from the shared generator, in the order it draws: its end offset first,
// then one value per bend (also for a bend that takes the reflected offset instead).
struct Draws {
  // Where the piece ends sideways, which is also where the next piece starts.
  float end;
  std::vector<float> bends;
};

// Reseeds the shared generator and leaves it just past the piece's last draw. Callers seed again
// before generating, or read one more value here to learn what should follow the piece.
Draws predictDraws(unsigned long long seed, float railOffset, int bends) {
  Random::seed(seed);
  // The end gets a narrower range than the bends: with a rail offset of 1 it stays within about
  // 0.476 of the centre line, while a bend may reach 1.
  Draws draws{Random::range(-railOffset / 2.1f, railOffset / 2.1f), {}};
  for (int i = 0; i < bends; ++i) draws.bends.push_back(Random::range(-railOffset, railOffset));
  return draws;
}

// A seed whose piece ends with a last bend at `last` (its drawn value unless given) such that the
// reflected bend 2E - last lies clearly inside the band (askew) or clearly outside it (stubs).
unsigned long long seedForEnd(bool askew, float railOffset, int bends, float fixedLast = NAN) {
  // The search starts at 1, so the 0 returned on failure cannot be mistaken for a seed that was
  // found.
  for (unsigned long long seed = 1; seed < 10000; ++seed) {
    const Draws d = predictDraws(seed, railOffset, bends);
    // Without a fixed last bend there must be at least one drawn bend, because back() on an empty
    // vector is undefined.
    const float last = std::isnan(fixedLast) ? d.bends.back() : fixedLast;
    // Mirrors the last bend through the end point, which is where the next piece's first bend
    // would have to lie for a straight joint. An end of 0.2 and a last bend of -0.3 give 0.7.
    const float reflected = std::abs(2 * d.end - last);
    // The margins of 0.9 and 1.1 skip seeds whose reflection falls near the band edge, where
    // rounding could change the outcome. The exact edge has its own test.
    if (askew ? reflected < 0.9f * railOffset : reflected > 1.1f * railOffset) return seed;
  }
  ADD_FAILURE() << "no seed found";
  return 0;
}

// Only x gets a tolerance, since it is summed from several fractions. The sideways offset z is
// compared exactly.
void expectAt(const GameObject& waypoint, float x, float z) {
  SCOPED_TRACE(waypoint.name());
  const Vec3 p = waypoint.transform().position();
  EXPECT_NEAR(p.x, x, 1e-6f);
  EXPECT_EQ(p.y, 0.0f);
  EXPECT_EQ(p.z, z);
  EXPECT_EQ(waypoint.transform().rotation(), kIdentityRotation);
}

// Plays the part of the previous piece. `firstOffset` is a distance without sign and `side` gives
// its direction: HIGHER puts the next first bend at endOffset - firstOffset, LOWER at endOffset +
// firstOffset.
void setJoint(PathsManager& paths, float endOffset, bool stubs, float firstOffset, OffsetType side) {
  paths.setCurrentEndOffset(endOffset);
  paths.helperWaypoints = stubs;
  paths.firstWaypointOffset = firstOffset;
  paths.offsetType = side;
}

struct JointCase {
  bool askewStart;
  bool askewEnd;
  std::vector<std::string> names;
};

TEST(Waypoints, ListsForTheFourKindsOfJoint) {
  const std::vector<JointCase> cases = {
      {false, false, {"start_0", "start_11", "start_1", "middle_1", "middle_2", "end_0", "end_00", "end_1"}},
      {false, true, {"start_0", "start_11", "start_1", "middle_1", "middle_2", "end_1"}},
      {true, false, {"start_0", "middle_1", "middle_2", "end_0", "end_00", "end_1"}},
      {true, true, {"start_0", "middle_1", "middle_2", "end_1"}},
  };
  constexpr float R = 1.0f, A = 0.25f, kFirst = 0.3f;
  for (const JointCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "askew start " << c.askewStart << ", askew end " << c.askewEnd);
    // The band must equal the R used for prediction, or the piece would draw from other ranges
    // than predictDraws.
    TrackScene scene([](auto& d) { d.currentRailOffset = R; });
    PathsManager& paths = scene.paths();
    setJoint(paths, A, !c.askewStart, c.askewStart ? kFirst : 0.0f,
             c.askewStart ? OffsetType::LOWER : OffsetType::SAME);
    // With two bends the last one is drawn even after an askew start, so no fixed value is needed
    // here.
    const unsigned long long seed = seedForEnd(c.askewEnd, R, 2);
    const Draws d = predictDraws(seed, R, 2);
    Random::seed(seed);
    paths.generateNextPath(false);

    const WaypointList& list = paths.currentWaypoints;
    ASSERT_EQ(namesOf(list), c.names);
    EXPECT_EQ(namesOf(scene.newestOrganizer().getWaypoints()), c.names);
    // The piece runs from -2.5 over a length of 2.5, and two bends cut it into three equal parts,
    // so middle_1 lies at about -1.667 and middle_2 at about -0.833.
    const float D = -2.5f, S = 2.5f / 3.0f;
    // Holds every name that can occur; each case looks up just those in its list. After an askew
    // start middle_1 lies at 0.25 + 0.3 = 0.55 and its own draw, bends[0], goes unused.
    const std::map<std::string, std::pair<float, float>> expected = {
        {"start_0", {D, A}},
        {"start_11", {D + 0.1f, A}},
        {"start_1", {D + 0.2f, A}},
        {"middle_1", {D + S, c.askewStart ? A + kFirst : d.bends[0]}},
        {"middle_2", {D + 2 * S, d.bends[1]}},
        {"end_0", {D + 2.5f - 0.2f, d.end}},
        {"end_00", {D + 2.5f - 0.1f, d.end}},
        {"end_1", {D + 2.5f, d.end}},
    };
    for (const auto& w : list) {
      EXPECT_EQ(w->parent(), &scene.newestOrganizer().gameObject());
      expectAt(*w, expected.at(w->name()).first, expected.at(w->name()).second);
    }

    EXPECT_EQ(paths.CurrentEndOffset(), d.end);
    EXPECT_EQ(paths.helperWaypoints, !c.askewEnd);
    // The same rule seen from the other side: the piece records how far its last bend lies from
    // its end, and on which side, for the next piece to mirror.
    if (c.askewEnd) {
      EXPECT_EQ(paths.offsetType, d.bends[1] > d.end ? OffsetType::HIGHER : OffsetType::LOWER);
      EXPECT_EQ(paths.firstWaypointOffset, std::abs(d.bends[1] - d.end));
    } else {
      EXPECT_EQ(paths.offsetType, OffsetType::SAME);
      EXPECT_EQ(paths.firstWaypointOffset, 0.0f);
    }
  }
}

TEST(Waypoints, AZeroBandGivesStraightPiecesOfEightWaypoints) {
  TrackScene scene([](auto& d) {
    d.currentRailOffset = 0;
    // The maximum is zero as well because each nextLevel calls increaseDifficulty, and the band
    // has to stay zero for all six levels.
    d.maxRailOffset = 0;
  });
  scene.startGame();
  for (int i = 0; i < 6; ++i) {
    scene.nextLevel();
    ASSERT_EQ(namesOf(scene.paths().currentWaypoints),
              (std::vector<std::string>{"start_0", "start_11", "start_1", "middle_1", "middle_2", "end_0",
                                        "end_00", "end_1"}));
    for (const Vec3& p : waypointPositions(scene.paths().currentWaypoints)) EXPECT_EQ(p.z, 0.0f);
    EXPECT_TRUE(scene.paths().helperWaypoints);
    EXPECT_EQ(scene.paths().offsetType, OffsetType::SAME);
  }
}

struct NoBendCase {
  bool stubs;
  std::vector<std::string> names;
};

// With no last bend there is nothing to mirror, so the stub or askew choice made earlier carries
// through the piece. Only the end offset is new.
TEST(Waypoints, WithoutBendsTheJointStateIsLeftAsItWas) {
  const std::vector<NoBendCase> cases = {
      {true, {"start_0", "start_11", "start_1", "end_0", "end_00", "end_1"}},
      {false, {"start_0", "end_1"}},
  };
  for (const NoBendCase& c : cases) {
    SCOPED_TRACE(c.stubs ? "stubs" : "askew");
    TrackScene scene([](auto& d) {
      d.pathCurves = 0;
      d.currentRailOffset = 1;
    });
    PathsManager& paths = scene.paths();
    setJoint(paths, 0.1f, c.stubs, c.stubs ? 0.0f : 0.4f, c.stubs ? OffsetType::SAME : OffsetType::HIGHER);
    const Draws d = predictDraws(77, 1.0f, 0);
    Random::seed(77);
    paths.generateNextPath(false);
    EXPECT_EQ(namesOf(paths.currentWaypoints), c.names);
    EXPECT_EQ(paths.CurrentEndOffset(), d.end);
    EXPECT_EQ(paths.helperWaypoints, c.stubs);
    EXPECT_EQ(paths.firstWaypointOffset, c.stubs ? 0.0f : 0.4f);
    EXPECT_EQ(paths.offsetType, c.stubs ? OffsetType::SAME : OffsetType::HIGHER);
    // Takes the value that follows the piece, then seeds again and throws one value away. The two
    // match only if the piece made exactly one draw.
    const float next = Random::value();
    Random::seed(77);
    Random::value();
    EXPECT_EQ(Random::value(), next) << "a piece without bends draws only its end offset";
  }
}

TEST(Waypoints, ASingleBendAfterAnAskewJointIsTheReflectedOneAndDecidesTheNextJoint) {
  TrackScene scene([](auto& d) {
    d.pathCurves = 1;
    d.currentRailOffset = 1;
  });
  PathsManager& paths = scene.paths();
  constexpr float A = 0.2f, kFirst = 0.5f;
  const float bend = A - kFirst;  // HIGHER: the old piece's last bend lay above the joint
  setJoint(paths, A, false, kFirst, OffsetType::HIGHER);
  // The only bend is fixed at -0.3 by the joint, so the seed is chosen by that value and not by
  // the bend it draws: 2 * end + 0.3 must stay within 0.9 of zero.
  const unsigned long long seed = seedForEnd(true, 1.0f, 1, bend);
  const Draws d = predictDraws(seed, 1.0f, 1);
  // Has to be read right after predictDraws, while the generator stands just behind the piece's
  // two draws.
  const float afterPiece = Random::value();
  Random::seed(seed);
  paths.generateNextPath(false);

  EXPECT_EQ(namesOf(paths.currentWaypoints), (std::vector<std::string>{"start_0", "middle_1", "end_1"}));
  const GameObject& middle = *paths.currentWaypoints[1];
  expectAt(middle, -2.5f + 1.25f, bend);
  EXPECT_FALSE(paths.helperWaypoints);
  EXPECT_EQ(paths.offsetType, bend > d.end ? OffsetType::HIGHER : OffsetType::LOWER);
  EXPECT_EQ(paths.firstWaypointOffset, std::abs(bend - d.end));
  EXPECT_EQ(Random::value(), afterPiece) << "the reflected bend still draws its own value";
}

struct EdgeCase {
  const char* what;
  float bend, end, band;
  bool askew;
  OffsetType side;
  float firstOffset;
};

TEST(Waypoints, AReflectedBendExactlyOnTheBandEdgeIsAcceptedAndLandsThere) {
  // The gap between 1 and the next larger float. Added to 0.75 it is still exact, so the
  // reflection 2 * -0.125 - 0.75 moves from -1 to the very next float below it.
  const float kOneStepAtOne = std::nextafter(1.0f, 2.0f) - 1.0f;
  const std::vector<EdgeCase> cases = {
      {"reflection on the low edge", 0.75f, -0.125f, 1.0f, true, OffsetType::HIGHER, 0.875f},
      {"reflection on the high edge", -0.75f, 0.125f, 1.0f, true, OffsetType::LOWER, 0.875f},
      {"reflection one float step below the low edge", 0.75f + kOneStepAtOne, -0.125f, 1.0f, false,
       OffsetType::SAME, 0},
      {"reflection one float step above the high edge", -0.75f - kOneStepAtOne, 0.125f, 1.0f, false,
       OffsetType::SAME, 0},
      {"bend level with the end", 0.3f, 0.3f, 1.0f, false, OffsetType::SAME, 0},
      {"no band", 0.0f, 0.0f, 0.0f, false, OffsetType::SAME, 0},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TrackScene scene([](auto& d) { d.currentRailOffset = 1; });
    PathsManager& paths = scene.paths();
    paths.generateNextPath(false);
    // Called directly with chosen values. It overwrites the joint state left by the piece above,
    // which was generated only so that an organizer exists.
    scene.newestOrganizer().canContinueAskew(c.bend, c.end, c.band);
    EXPECT_EQ(paths.helperWaypoints, !c.askew);
    EXPECT_EQ(paths.offsetType, c.side);
    EXPECT_EQ(paths.firstWaypointOffset, c.firstOffset);
    if (!c.askew) continue;

    // The end was passed as an argument and is not stored by the call above, so it is set here for
    // the next piece to start from. In the first case its first bend then lies at -0.125 - 0.875 =
    // -1.
    paths.setCurrentEndOffset(c.end);
    paths.generateNextPath(false);
    const GameObject& first = *paths.currentWaypoints[1];
    EXPECT_EQ(first.name(), "middle_1");
    EXPECT_EQ(std::abs(first.transform().position().z), c.band) << "the first bend lies on the edge";
  }
}

TEST(Waypoints, TheFirstPieceOfAGameStartsOnTheCentreLineWithStubs) {
  TrackScene scene;
  scene.startGame();
  // startGame makes two pieces, so the first one is already the previous list by now.
  const std::vector<Vec3> first = waypointPositions(scene.paths().previousWaypoints);
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[0], Vec3(-2.5f, 0, 0));
  EXPECT_NEAR(first[1].x, -2.4f, 1e-6f);
  EXPECT_NEAR(first[2].x, -2.3f, 1e-6f);
  EXPECT_EQ(first[1].z, 0.0f);
  EXPECT_EQ(first[2].z, 0.0f);
}

}  // namespace
}  // namespace rc::test

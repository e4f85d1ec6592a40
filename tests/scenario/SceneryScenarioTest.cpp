// The game scene's hand-made track and small movers, on the real scene: the line ahead follows the
// newest piece, bends visibly and merges; each mover does its job where the scene puts it.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "GameSceneFixture.h"
#include "game/scenery/pathDrawOnStart.h"
#include "game/scenery/rotateByPath.h"
#include "game/track/PathsManager.h"
#include "game/track/TrackPathHolder.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/SaveSystem.h"

namespace rc::test {
namespace {

// The line ahead's length, and the bends its "random" waypoints reach at least.
constexpr float kAheadLength = 5.0f;
constexpr float kVisibleBend = 0.2f;

// Looks the track up again on each call instead of storing pointers, because startWorld replaces
// the scene between cases. The using lines make the fixture's members public, so that the check
// lambdas can call them through a SceneryTest&.
class SceneryTest : public GameSceneTest {
 public:
  using GameSceneTest::charge;
  using GameSceneTest::progress;
  using GameSceneTest::startWorld;
  using GameSceneTest::step;
  using GameSceneTest::stepUntil;

 protected:
  GameObject& levelPath() { return findObject("level_m")->transform().find("Path")->gameObject(); }
  const TrackPathHolder& aheadPath() { return *levelPath().getComponent<TrackPathHolder>(); }
  std::vector<pathDrawOnStart*> layers() { return levelPath().getComponents<pathDrawOnStart>(); }
  bool merged() {
    for (pathDrawOnStart* layer : layers()) {
      const MeshRenderer* look = layer->holder.get()->getComponent<MeshRenderer>();
      // A layer counts as merged when it has stopped drawing, its loose segments are gone and a
      // mesh is in place. The mesh test matters for a layer that has not begun: it has no segments
      // either, but nothing to show yet.
      if (layer->drawing() || !layer->holder.get()->children().empty() || !look->mesh) return false;
    }
    return true;
  }
  // Sends the train on from the piece it waits on, as a stop among the coins does.
  void playALevel() {
    // Read before the launch, since the wait below needs the level to be exactly one higher.
    const int level = game().Level();
    charge(30);
    // Set by hand so that the stop counts as a passed level wherever the train comes to rest,
    // without the launch having to be aimed at a coin.
    game().setPickedCoin(true);
    // The level alone is not enough: the train must also have finished moving to its new piece, or
    // the next charge would come too early.
    ASSERT_TRUE(stepUntil([&] { return !train().GoingToPath() && !train().Moving() && game().Level() == level + 1; }));
  }
  // The line ahead starts where the newest piece ends, runs on from there and lies merged there.
  void expectAheadOfTheNewestPiece() {
    const PathsManager& paths = *PathsManager::inst();
    const Vec3 start = aheadPath().pointAtDistance(0, EndOfPath::Stop);
    // The path's first point is compared with the manager's running end position in both axes,
    // since a gap in either would show as a break in the rails.
    EXPECT_NEAR(start.x, paths.Distance(), 1e-4f);
    EXPECT_NEAR(start.z, paths.CurrentEndOffset(), 1e-4f) << "joined to the piece";
    EXPECT_NEAR(aheadPath().pointAtTime(1, EndOfPath::Stop).x, paths.Distance() + kAheadLength, 1e-3f);
    float widest = 0;
    // Takes the widest waypoint, as the bends are random and single ones may lie close to the
    // middle.
    for (GameObject* w : findObjectsWithTag("random")) widest = std::max(widest, std::abs(w->transform().position().z));
    EXPECT_GT(widest, kVisibleBend) << "bends a player sees";
    ASSERT_TRUE(stepUntil([&] { return merged(); }, 4 * kStepsPerSecond));
    const Mesh& sleepers = *layers()[0]->holder.get()->getComponent<MeshRenderer>()->mesh;
    // The bounds also catch a mesh left over from the level before, which would begin behind the
    // newest piece. The 0.3 allows for sleepers that reach past the ends of the line.
    EXPECT_GT(sleepers.boundsMin().x, paths.Distance() - 0.3f);
    EXPECT_LT(sleepers.boundsMax().x, paths.Distance() + kAheadLength + 0.3f);
  }
};

TEST_F(SceneryTest, TheHandMadeTrackIsTheLineAheadOfTheNewestPieceAndMovesOnWithEveryLevel) {
  expectAheadOfTheNewestPiece();
  // Together with the check before the loop this covers three positions: the start and the line
  // after each of two levels.
  for (int level = 1; level <= 2; ++level) {
    SCOPED_TRACE(level);
    playALevel();
    expectAheadOfTheNewestPiece();
  }
}

// A bush close beside the line, just ahead of the waiting train: outside the track's own zone,
// inside the engine's knock-away zone.
GameObject& bushBesideTheLine() {
  GameObject& bush = createObject("bush");
  bush.setTag("environmentObject");
  bush.transform().setPosition({0.6f, 0, 0.4f});
  auto& zone = bush.addComponent<SphereCollider>();
  zone.radius = 0.05f;
  zone.isTrigger = true;
  // Kinematic keeps the bush where it is put, and the switch to non-kinematic is the sign by which
  // the test sees that the engine's zone has hit it.
  bush.addComponent<Rigidbody>().setKinematic(true);
  return bush;
}

// Each small mover where the scene puts it, doing what it is there for.
TEST_F(SceneryTest, EachSmallMoverDoesItsJobInTheGameScene) {
  struct Case {
    const char* name;
    std::function<void(SceneryTest&)> check;
  };
  const Case cases[] = {
      {"the engine's knock-away zone flings what stands beside the line, never the game's pieces",
       [](SceneryTest& t) {
         GameObject& bush = bushBesideTheLine();
         // A handle, because the bush is deleted later in this check: the handle then gives null,
         // where the plain reference would dangle.
         const Handle<GameObject> kept = bush.handle();
         t.charge(30);
         ASSERT_TRUE(t.stepUntil([&] { return !bush.getComponent<Rigidbody>()->isKinematic(); }, 3 * kStepsPerSecond));
         const Rigidbody& body = *bush.getComponent<Rigidbody>();
         EXPECT_FALSE(body.useGravity());
         // The fling goes along -z at 5 to 10 units a second; both limits have 0.1 of slack.
         EXPECT_LE(body.velocity().z, -4.9f);
         EXPECT_GE(body.velocity().z, -10.1f);
         for (const char* tag : {"Train", "coin", "bigCoin", "barikada"}) {
           for (GameObject* piece : findObjectsWithTag(tag)) {
             // A piece without a body of its own cannot be flung and passes; one with a body must
             // still be kinematic.
             const Rigidbody* own = piece->getComponent<Rigidbody>();
             EXPECT_TRUE(!own || own->isKinematic()) << tag << " stays in the game";
           }
         }
         t.step(5 * kStepsPerSecond + 1);
         EXPECT_EQ(kept.get(), nullptr) << "removed after DestroyDelay";
       }},
      {"the station is merged into one draw two seconds after the load", [](SceneryTest& t) {
         GameObject& station = *findObject("stanice");
         // Checked before the merge, so that the empty child list at the end shows parts that were
         // merged rather than parts that never existed.
         EXPECT_GT(station.children().size(), 3u);
         t.step(2 * kStepsPerSecond);
         const MeshRenderer* merged = station.getComponent<MeshRenderer>();
         ASSERT_NE(merged, nullptr);
         ASSERT_TRUE(merged->mesh);
         EXPECT_GT(merged->mesh->vertices().size(), 100u);
         EXPECT_TRUE(station.children().empty());
         EXPECT_GT(merged->mesh->boundsMin().z, 0.2f) << "on the left of the line, where it was laid";
       }},
      {"the coal crate is turned inside out: its normals face its middle", [](SceneryTest&) {
         const Mesh& crate = *findObject("coalCrate")->getComponent<MeshRenderer>()->mesh;
         const Vec3 middle = 0.5f * (crate.boundsMin() + crate.boundsMax());
         ASSERT_FALSE(crate.normals().empty());
         for (std::size_t i = 0; i < crate.vertices().size(); ++i) {
           // The vector from the middle to a vertex points outwards, so a normal that faces
           // inwards gives a negative product. A vertex at (1, 0, 0) from the middle with the
           // normal (-1, 0, 0) gives -1.
           EXPECT_LT(glm::dot(crate.normals()[i], crate.vertices()[i] - middle), 0);
         }
       }},
      {"the balloon drifts off along -z at one unit a second", [](SceneryTest& t) {
         GameObject& balloon = *findObject("balloon");
         const float z = balloon.transform().position().z;
         t.step(kStepsPerSecond);
         EXPECT_NEAR(balloon.transform().position().z, z - 1, 0.05f);
         EXPECT_FALSE(balloon.getComponent<Rigidbody>()->isKinematic());
       }},
      {"the bird flies round its loop", [](SceneryTest& t) {
         GameObject& bird = *findObject("bird");
         const TrackPathHolder& loop = *findObject("birdLoop")->getComponent<TrackPathHolder>();
         const Vec3 from = bird.transform().position();
         t.step(2 * kStepsPerSecond);
         EXPECT_GT(glm::distance(bird.transform().position(), from), 0.5f);
         // Two seconds at 0.6 a second make 1.2, and one more frame adds 0.6 / 50 = 0.012, so
         // about 1.212 is expected.
         EXPECT_NEAR(bird.getComponent<rotateByPath>()->distance(), 1.2f + 0.6f / kStepsPerSecond, 0.05f);
         // Projects the bird onto the loop and back to a point; the distance between that point
         // and the bird is how far it has strayed from the path.
         const Vec3 on = loop.pointAtDistance(loop.closestDistanceAlongPath(bird.transform().position()), EndOfPath::Loop);
         EXPECT_LT(glm::distance(on, bird.transform().position()), 1e-3f) << "on its loop";
       }},
      {"the LOOTBOX button pulses while a box is affordable and stops for good", [](SceneryTest& t) {
         // A player who comes in able to afford a box.
         t.progress().coins = t.progress().LootBoxPrice();
         // Saved before startWorld, because the new world takes its progress from the save and the
         // button must find the box affordable from the start.
         SaveSystem::SaveProgress(t.progress());
         t.startWorld();
         GameObject& button = *findObject("lootboxButton");
         float largest = 0;
         // The scale swings, so a single frame could catch it near 1. The largest value over a
         // whole second shows the pulse.
         for (int i = 0; i < kStepsPerSecond; ++i, t.step()) largest = std::max(largest, button.getComponent<CanvasGroup>()->scale);
         EXPECT_GT(largest, 1.05f);
         // One coin below the price is enough to end the pulse. The 1000 added afterwards make the
         // box affordable again, yet the scale must stay at 1 because the animator is gone.
         t.progress().coins -= 1;
         t.step(2);
         EXPECT_EQ(button.getComponent<Animator>(), nullptr);
         t.progress().coins += 1000;
         t.step(kStepsPerSecond / 2);
         EXPECT_FLOAT_EQ(button.getComponent<CanvasGroup>()->scale, 1.0f);
       }},
      {"the engine's smoke is off at the lowest quality", [](SceneryTest& t) {
         const ParticleSystem* smoke = findObject("Train")->getComponentInChildren<ParticleSystem>();
         ASSERT_NE(smoke, nullptr);
         for (int level : {0, 3}) {
           t.progress().graphicQuality = level;
           // The presets pointer may be null, and then only the saved level changes; where presets
           // exist, both are kept on the same level.
           if (QualitySettings* quality = t.progress().quality) quality->setLevel(level, false);
           t.step();
           EXPECT_EQ(smoke->emission(), level != 0) << level;
         }
       }},
      {"a run has no fence posts to lay outside development mode", [](SceneryTest&) {
         EXPECT_EQ(findObject("fence"), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, since the checks fling, merge and remove objects that a later
    // case may look for.
    startWorld();
    c.check(*this);
  }
}

TEST_F(SceneryTest, InDevelopmentModeEverySpacePressAddsAFencePost) {
  log::setDevelopmentBuild(true);
  startWorld();
  // The flag is needed only while the world is built. Clearing it at once, before any check can
  // fail, keeps it from reaching later tests.
  log::setDevelopmentBuild(false);
  auto posts = [this] {
    int n = 0;
    for (const auto& root : world().roots()) n += root->name() == "fencePost" && !root->isDestroyed();
    return n;
  };
  // The first post is there before any key is pressed, so two presses make 1 + 2 = 3.
  EXPECT_EQ(posts(), 1);
  for (int i = 0; i < 2; ++i) {
    Input::keyDown("space");
    step();
    // The key is released and a frame passes before the next round, so that each round is a new
    // press and not one long hold.
    Input::keyUp("space");
    step();
  }
  EXPECT_EQ(posts(), 3);
}

}  // namespace
}  // namespace rc::test

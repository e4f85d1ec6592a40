// The game scene's hand-made track and small movers, on the real scene: the line ahead follows the
// newest piece, bends visibly and merges; each mover does its job where the scene puts it.

#include <cmath>
#include <vector>

#include "GameSceneFixture.h"
#include "game/scenery/pathDrawOnStart.h"
#include "game/track/PathsManager.h"
#include "game/track/TrackPathHolder.h"
#include "platform/render/MeshRenderer.h"

namespace rc::test {
namespace {

constexpr int kStepsPerSecond = 50;
// The line ahead's length, and the bends its "random" waypoints reach at least.
constexpr float kAheadLength = 5.0f;
constexpr float kVisibleBend = 0.2f;

class SceneryTest : public GameSceneTest {
 protected:
  GameObject& levelPath() { return findObject("level_m")->transform().find("Path")->gameObject(); }
  const TrackPathHolder& aheadPath() { return *levelPath().getComponent<TrackPathHolder>(); }
  std::vector<pathDrawOnStart*> layers() { return levelPath().getComponents<pathDrawOnStart>(); }
  bool merged() {
    for (pathDrawOnStart* layer : layers()) {
      const MeshRenderer* look = layer->holder.get()->getComponent<MeshRenderer>();
      if (layer->drawing() || !layer->holder.get()->children().empty() || !look->mesh) return false;
    }
    return true;
  }
  // Sends the train on from the piece it waits on, as a stop among the coins does.
  void playALevel() {
    const int level = game().Level();
    charge(30);
    game().setPickedCoin(true);
    ASSERT_TRUE(stepUntil([&] { return !train().GoingToPath() && !train().Moving() && game().Level() == level + 1; }));
  }
  // The line ahead starts where the newest piece ends, runs on from there and lies merged there.
  void expectAheadOfTheNewestPiece() {
    const PathsManager& paths = *PathsManager::inst();
    const Vec3 start = aheadPath().pointAtDistance(0, EndOfPath::Stop);
    EXPECT_NEAR(start.x, paths.Distance(), 1e-4f);
    EXPECT_NEAR(start.z, paths.CurrentEndOffset(), 1e-4f) << "joined to the piece";
    EXPECT_NEAR(aheadPath().pointAtTime(1, EndOfPath::Stop).x, paths.Distance() + kAheadLength, 1e-3f);
    float widest = 0;
    for (GameObject* w : findObjectsWithTag("random")) widest = std::max(widest, std::abs(w->transform().position().z));
    EXPECT_GT(widest, kVisibleBend) << "bends a player sees";
    ASSERT_TRUE(stepUntil([&] { return merged(); }, 4 * kStepsPerSecond));
    const Mesh& sleepers = *layers()[0]->holder.get()->getComponent<MeshRenderer>()->mesh;
    EXPECT_GT(sleepers.boundsMin().x, paths.Distance() - 0.3f);
    EXPECT_LT(sleepers.boundsMax().x, paths.Distance() + kAheadLength + 0.3f);
  }
};

TEST_F(SceneryTest, TheHandMadeTrackIsTheLineAheadOfTheNewestPieceAndMovesOnWithEveryLevel) {
  expectAheadOfTheNewestPiece();
  for (int level = 1; level <= 2; ++level) {
    SCOPED_TRACE(level);
    playALevel();
    expectAheadOfTheNewestPiece();
  }
}

}  // namespace
}  // namespace rc::test

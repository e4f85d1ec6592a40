// The game scene's look, headless: every drawn thing has a mesh, nothing piles up over a long run,
// the camera keeps the piece in view, and the pop-ups fade through their canvas group.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "game/flow/PopupFade.h"
#include "game/track/TrackPathHolder.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "scenario/GameSceneFixture.h"

namespace rc::test {
namespace {

void forEachActive(GameObject& o, const std::function<void(GameObject&)>& visit) {
  if (o.isDestroyed() || !o.activeSelf()) return;
  visit(o);
  for (const auto& child : o.children()) forEachActive(*child, visit);
}

void forEachActive(World& world, const std::function<void(GameObject&)>& visit) {
  for (const auto& root : world.roots()) forEachActive(*root, visit);
}

bool drawsAMesh(const MeshRenderer* r) {
  return r != nullptr && r->enabled() && r->mesh && !r->mesh->vertices().empty() &&
         !r->mesh->triangles(0).empty();
}

// The look of `object`: the MeshRenderer on its child "look", or on the theme's model under it.
const MeshRenderer* look(GameObject& object) {
  Transform* child = object.transform().find("look");
  if (!child) return nullptr;
  if (const auto* own = child->gameObject().getComponent<MeshRenderer>()) return own;
  return child->childCount() > 0 ? child->child(0)->gameObject().getComponent<MeshRenderer>() : nullptr;
}

class GameLookTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    world().addSystem(std::make_unique<SceneRenderer>());
  }
  int drawItems() { return static_cast<int>(world().system<SceneRenderer>()->frame(world()).items.size()); }
};

TEST_F(GameLookTest, EveryVisibleThingOfTheSceneDrawsAMesh) {
  step(60);  // the pieces laid, their scenery built
  const char* named[] = {"Train", "vagon", "vagon2"};
  for (const char* name : named) {
    SCOPED_TRACE(name);
    GameObject* object = world().find(name);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(drawsAMesh(look(*object)));
  }
  // The theme's backdrop stands under "BG" itself.
  EXPECT_TRUE(drawsAMesh(world().find("backdrop")->getComponent<MeshRenderer>()));
  struct Tagged {
    const char* tag;
    std::size_t least;
  };
  for (const Tagged& t : {Tagged{"coin", 2}, Tagged{"barikada", 1}}) {
    SCOPED_TRACE(t.tag);
    const std::vector<GameObject*> found = world().findWithTag(t.tag);
    EXPECT_GE(found.size(), t.least);
    for (GameObject* o : found) EXPECT_TRUE(drawsAMesh(look(*o)));
  }
  // Sleepers, rail segments, ground tiles and every other renderer: none is left without a mesh.
  int renderers = 0;
  int sleepers = 0;
  int tiles = 0;
  forEachActive(world(), [&](GameObject& o) {
    sleepers += o.name() == "prazec";
    tiles += o.name() == "GroundTile";
    if (const auto* r = o.getComponent<MeshRenderer>(); r && r->enabled()) {
      ++renderers;
      EXPECT_TRUE(drawsAMesh(r)) << o.name() << " under "
                                 << (o.transform().parent() ? o.transform().parent()->gameObject().name()
                                                            : "-");
    }
  });
  EXPECT_GT(sleepers, 40);
  EXPECT_GE(tiles, 1);
  EXPECT_EQ(drawItems(), renderers);
}

TEST_F(GameLookTest, TheSceneHasACameraAndASunForTheRenderer) {
  log::Capture capture;
  RenderFrame frame = world().system<SceneRenderer>()->frame(world());
  EXPECT_FALSE(capture.contains("no camera"));
  EXPECT_TRUE(frame.fog.enabled);
  EXPECT_LT(frame.fog.start, frame.fog.end);
  // The sun shines downwards.
  EXPECT_LT(frame.light.direction.y, -0.3f);
}

TEST_F(GameLookTest, CoinsSpinTheirLookButNotThemselves) {
  step();
  std::vector<GameObject*> coins = world().findWithTag("coin");
  ASSERT_FALSE(coins.empty());
  GameObject& coin = *coins.front();
  Transform& spinning = *coin.transform().find("look");
  const Quat before = spinning.localRotation();
  step(10);
  EXPECT_GT(angleBetween(before, spinning.localRotation()), 1.0f);
  EXPECT_EQ(coin.transform().rotation(), kIdentityRotation);
}

TEST_F(GameLookTest, APopUpFadesInAndOutThroughItsCanvasGroup) {
  game().spustCorutinu(game().ComboPopUp);
  std::vector<float> alphas;
  bool scaledUp = false;
  for (int i = 0; i < 200; ++i) {
    step();
    std::vector<GameObject*> shown = world().findWithTag("popup");
    if (shown.empty()) continue;
    const auto* group = shown.front()->getComponent<CanvasGroup>();
    const auto* fade = shown.front()->getComponent<PopupFade>();
    ASSERT_NE(group, nullptr);
    if (alphas.empty()) {
      // Made after this frame's updates: unseen until its first fade step.
      EXPECT_EQ(group->alpha, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(group->alpha, fade->opacity());
      EXPECT_FLOAT_EQ(group->scale, fade->scale());
    }
    scaledUp |= group->scale == 1.0f;
    alphas.push_back(group->alpha);
  }
  ASSERT_GT(alphas.size(), 30u);
  EXPECT_FLOAT_EQ(*std::max_element(alphas.begin(), alphas.end()), 1.0f);
  EXPECT_LT(alphas.back(), 0.2f);
  EXPECT_TRUE(scaledUp);
  EXPECT_TRUE(world().findWithTag("popup").empty());
}

// Sleepers and rail segments of the live pieces, and what one laid along all their paths would be.
struct TrackCount {
  int segments = 0;
  int most = 0;
};

TrackCount countTrack(World& world) {
  TrackCount count;
  forEachActive(world, [&](GameObject& o) { count.segments += o.name() == "prazec" || o.name() == "kolej"; });
  for (const auto& piece : world.find("Paths")->children()) {
    const float length =
        piece->transform().find("Path")->gameObject().getComponent<TrackPathHolder>()->length();
    // Sleepers every 0.1 and rail segments every 0.25, one more of each for the piece's ends.
    count.most += static_cast<int>(length / 0.1f) + static_cast<int>(length / 0.25f) + 2;
  }
  return count;
}

// Whether `point` lies inside the view of a portrait 540×960 window, a small margin in from its edges.
bool inPortraitView(const CameraView& camera, Vec3 point) {
  const Vec3 local = glm::inverse(camera.rotation) * (point - camera.position);
  const float up = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * 0.95f;
  const float across = up * 540.0f / 960.0f;
  return local.z > 0 && std::abs(local.y / local.z) < up && std::abs(local.x / local.z) < across;
}

TEST_F(GameLookTest, DrawItemsStayBoundedAndThePieceStaysInViewOverFiftyAutoplayedLevels) {
  AutoPlayer player;
  const Vec2 finger{540, 960};
  // The most draw items seen during each level, besides the sleepers and rails (whose number
  // follows the length of the curvier pieces of later levels).
  std::vector<int> most(51, 0);
  int launchesSeen = 0;
  for (int frame = 0; frame < 40000 && game().Level() < 50; ++frame) {
    const int presses = player.presses();
    for (bool down : player.beforeFrame()) down ? Input::pointerDown(finger) : Input::pointerUp(finger);
    if (player.presses() > presses) {
      // About to launch: the train, its coins and the barricade ahead are all in the picture.
      ++launchesSeen;
      const CameraView camera = world().system<SceneRenderer>()->frame(world()).camera;
      EXPECT_TRUE(inPortraitView(camera, train().transform().position())) << "level " << game().Level();
      for (const char* tag : {"coin", "bigCoin", "barikada"}) {
        for (GameObject* o : world().findWithTag(tag)) {
          EXPECT_TRUE(inPortraitView(camera, o->transform().position()))
              << tag << " at level " << game().Level();
        }
      }
    }
    step();
    ASSERT_NE(game().GameStatus(), StatusMW::GAMEOVER) << "at level " << game().Level();
    if (frame % 20 != 0) continue;
    const TrackCount track = countTrack(world());
    ASSERT_LE(track.segments, track.most) << "at level " << game().Level();
    int& atLevel = most[static_cast<std::size_t>(game().Level())];
    atLevel = std::max(atLevel, drawItems() - track.segments);
  }
  ASSERT_EQ(game().Level(), 50);
  EXPECT_GE(launchesSeen, 50);
  const int early = *std::max_element(most.begin() + 3, most.begin() + 10);
  const int late = *std::max_element(most.begin() + 40, most.end());
  EXPECT_GT(early, 0);
  // Each ground tile's scenery varies by a few objects; nothing may pile up beyond that.
  EXPECT_LE(late, early + early / 8) << "early " << early << ", late " << late;
}

}  // namespace
}  // namespace rc::test

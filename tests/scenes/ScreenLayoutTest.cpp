// Where things land on the portrait screen, headless: at every launch the newest piece fills the
// view with the train at its foot and the track already travelled out of view, neither the menu's
// title nor a pop-up card lies over the track ahead, its coins or its barricade, and a power-up
// jump keeps the flying train in the picture from take-off to landing.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "game/coins/PowerupShop.h"
#include "game/track/PathsManager.h"
#include "game/track/TrackPathHolder.h"
#include "game/train/MoveCamera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "scenario/GameSceneFixture.h"

namespace rc::test {
namespace {

// The canvas the UI is laid out on (the portrait window, scaled), y up from the bottom.
constexpr Vec2 kCanvas{1080, 1920};
// The barricade's boards and lamps reach this high above its foot.
constexpr float kBarricadeHeight = 0.17f;

// A world point on the canvas; nothing when it lies behind the camera.
std::optional<Vec2> onCanvas(const CameraView& camera, Vec3 point) {
  const Vec3 local = glm::inverse(camera.rotation) * (point - camera.position);
  if (local.z <= 0) return std::nullopt;
  const float up = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float across = up * kCanvas.x / kCanvas.y;
  return Vec2((0.5f + 0.5f * local.x / local.z / across) * kCanvas.x, (0.5f + 0.5f * local.y / local.z / up) * kCanvas.y);
}

struct Box {
  Vec2 low, high;
  bool holds(Vec2 p) const { return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y; }
};

// The lines of a text, as tall as its letters.
Box textBox(const Text& text) {
  const Vec2 half(text.size.x * 0.5f, text.fontSize * 0.5f);
  return {text.position - half, text.position + half};
}

Box elementBox(const UiElement& e) { return {e.position - e.size * 0.5f, e.position + e.size * 0.5f}; }

class ScreenLayoutTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    world().addSystem(std::make_unique<SceneRenderer>());
  }
  CameraView camera() { return world().system<SceneRenderer>()->frame(world()).camera; }
  bool cameraSettled() {
    const GameObject* follower = world().find("Main Camera");
    const MoveCamera* move = follower->getComponent<MoveCamera>();
    return std::abs(follower->transform().position().x - (PathsManager::inst()->Distance() + move->xOffset)) < 1e-3f;
  }

  // What the player needs to see of the newest piece: its far end, its coins, and the barricade
  // from its foot to its top.
  std::vector<std::pair<std::string, Vec3>> aheadPoints() {
    std::vector<std::pair<std::string, Vec3>> points;
    const TrackPathHolder* piece = PathsManager::inst()->currentPath.get();
    points.emplace_back("far end", piece->pointAtTime(1, EndOfPath::Stop));
    for (GameObject* coin : world().findWithTag("coin")) points.emplace_back("coin", coin->transform().position());
    for (GameObject* b : world().findWithTag("barikada")) {
      points.emplace_back("barricade foot", b->transform().position());
      points.emplace_back("barricade top", b->transform().position() + Vec3(0, kBarricadeHeight, 0));
    }
    return points;
  }

  void expectClear(const Box& box, const std::string& what) {
    const CameraView view = camera();
    for (const auto& [name, point] : aheadPoints()) {
      const auto at = onCanvas(view, point);
      ASSERT_TRUE(at) << name;
      EXPECT_FALSE(box.holds(*at)) << what << " covers the " << name << " at " << at->x << ", " << at->y
                                   << " (level " << game().Level() << ")";
    }
  }
};

TEST_F(ScreenLayoutTest, TheMenuTitleLeavesTheTrackAheadAndItsBarricadeInSight) {
  for (int i = 0; i < 30; ++i) step();  // the camera settles on the first piece
  Transform* menu = world().find("Canvas")->transform().find("GameIsMenuUI");
  ASSERT_NE(menu, nullptr);
  for (const char* name : {"title", "subtitle"}) {
    const Text* text = menu->find(name)->gameObject().getComponent<Text>();
    ASSERT_NE(text, nullptr) << name;
    expectClear(textBox(*text), std::string("the menu's ") + name);
  }
}

TEST_F(ScreenLayoutTest, OverThirtyLevelsTheTrainStandsLargeAtTheFootAndPopUpsCoverNothingAhead) {
  AutoPlayer player;
  const Vec2 finger{540, 960};
  int popUpFrames = 0;
  for (int frame = 0; frame < 40000 && game().Level() < 30; ++frame) {
    const int presses = player.presses();
    for (bool down : player.beforeFrame()) down ? Input::pointerDown(finger) : Input::pointerUp(finger);
    if (player.presses() > presses) {
      // About to launch: the train stands low in the picture, where it is seen large, and the
      // piece it came along lies behind the camera or below the picture.
      const CameraView view = camera();
      const auto train = onCanvas(view, this->train().transform().position());
      ASSERT_TRUE(train);
      EXPECT_LT(train->y, 0.45f * kCanvas.y) << "level " << game().Level();
      const TrackPathHolder* piece = PathsManager::inst()->currentPath.get();
      // (The wagons stand on that piece's last unit, in the picture.)
      const auto travelled = onCanvas(view, piece->pointAtTime(0, EndOfPath::Stop) - Vec3(2.5f, 0, 0));
      EXPECT_TRUE(!travelled || travelled->y < 0) << "level " << game().Level();
    }
    step();
    // While the camera glides on to a new piece, that piece comes into the picture from the top.
    if (!cameraSettled()) continue;
    for (GameObject* popUp : world().findWithTag("popup")) {
      const Transform* card = popUp->transform().find("card");
      if (!card) continue;
      ++popUpFrames;
      expectClear(elementBox(*card->gameObject().getComponent<UiElement>()), popUp->name());
    }
  }
  ASSERT_EQ(game().Level(), 30);
  EXPECT_GT(popUpFrames, 30 * 10);  // the new best of every level showed
}

// The engine and both wagons, each from its front to its back, in the picture and above the
// charge bar's row (its hint and the menu's hint plate reach up to 370) at every launch of three
// runs of sixty levels.
TEST_F(ScreenLayoutTest, OverSixtyLevelsOfThreeSeedsTheWholeTrainStandsInThePictureAboveTheChargeBar) {
  constexpr float kChargeRowTop = 370;
  constexpr float kHalfLength = 0.2f;  // of the engine and of a wagon, along the track
  for (const std::uint64_t seed : {7u, 21u, 1234u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    seed_ = seed;
    startWorld();
    world().addSystem(std::make_unique<SceneRenderer>());
    AutoPlayer player;
    const Vec2 finger{540, 960};
    int launches = 0;
    for (int frame = 0; frame < 60000 && game().Level() < 60; ++frame) {
      const int presses = player.presses();
      for (bool down : player.beforeFrame()) down ? Input::pointerDown(finger) : Input::pointerUp(finger);
      if (player.presses() > presses && cameraSettled()) {
        ++launches;
        const CameraView view = camera();
        for (const GameObject* part : {&train().gameObject(), train().vagon.get(), train().vagon2.get()}) {
          ASSERT_NE(part, nullptr);
          const Transform& t = part->transform();
          const Vec3 along = t.rotation() * Vec3(0, 0, kHalfLength);
          for (const Vec3& end : {t.position() + along, t.position() - along}) {
            const auto at = onCanvas(view, end);
            ASSERT_TRUE(at) << part->name() << " behind the camera, level " << game().Level();
            EXPECT_TRUE(at->x >= 0 && at->x <= kCanvas.x && at->y >= kChargeRowTop && at->y <= kCanvas.y)
                << part->name() << " at " << at->x << ", " << at->y << " (level " << game().Level() << ")";
          }
        }
      }
      step();
    }
    ASSERT_EQ(game().Level(), 60);
    EXPECT_GT(launches, 50);
  }
}

TEST_F(ScreenLayoutTest, ThroughAPowerUpJumpTheFlyingTrainStaysInThePicture) {
  // The camera glides a fixed step a frame, so how fast it goes depends on the frame rate.
  for (const int framesPerSecond : {30, 50, 60}) {
    SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
    startWorld();
    world().addSystem(std::make_unique<SceneRenderer>());
    progress().coins = 200;
    step(30);  // the camera settles on the first piece
    const Vec2 jumpButton{930, 1020};
    Input::pointerDown(jumpButton);
    Input::pointerUp(jumpButton);
    step();
    ASSERT_GT(train().PowerUpJump, 0);
    // What the player sees of the engine: its model, lifted along the arc.
    const GameObject& look = train().transform().find("look")->gameObject();
    const Transform& eye = world().find("Main Camera")->transform();
    int arrivals = 0;
    TrainEvents::inst()->TrainArrived.attach(nullptr, [&] { ++arrivals; });
    float highest = 0;
    // In the air, then on the ground until the camera has glided on to the landing piece.
    for (int frame = 0; frame < 1000 && !(arrivals > 0 && cameraSettled()); ++frame) {
      const float eyeBefore = eye.position().x;
      world().advance(1.0 / framesPerSecond);
      ASSERT_GE(eye.position().x, eyeBefore) << "the camera never glides back, " << frame << " frames in";
      const Vec3 at = look.transform().position();
      highest = std::max(highest, at.y - train().transform().position().y);
      const auto seen = onCanvas(camera(), at);
      ASSERT_TRUE(seen) << "behind the camera " << frame << " frames into the jump";
      ASSERT_TRUE(Box({kCanvas * 0.05f, kCanvas * 0.95f}).holds(*seen))
          << "the engine at " << seen->x << ", " << seen->y << " of the canvas " << frame
          << " frames into the jump (leg " << 4 - train().PowerUpJump << ")";
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(game().Level(), 3);
    EXPECT_GT(highest, 0.9f) << "seen high in the air";
  }
}

}  // namespace
}  // namespace rc::test

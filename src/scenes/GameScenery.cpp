/*
 * Hangs the theme's looks on the game scene's objects. Models, ground and far scenery each get a
 * child carrying setSkin with the name of the part to take, while the sky and the sun take their
 * skins through components on the camera and the light themselves. addSky needs the camera already
 * posed, because it reads the position once to place the far scenery.
 */
#include "scenes/GameScenery.h"

#include "game/scenery/LightPulse.h"
#include "game/train/MoveCamera.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Animator.h"
#include "skins/SetSkinLight.h"
#include "skins/setSkin.h"
#include "skins/setSkinSky.h"

namespace rc {
namespace {

// The far scenery (with the theme's clouds) stands this far ahead of the camera, just where the
// laid ground may end.
constexpr float kHillsAhead = 9.0f;

GameObject& follower(World& world, const char* name, Vec3 at, float xOffset) {
  GameObject& object = world.createObject(name);
  object.transform().setPosition(at);
  object.addComponent<MoveCamera>().xOffset = xOffset;
  return object;
}

void takeSkin(GameObject& piece, const char* type) { piece.addComponent<setSkin>().type = type; }

}  // namespace

void dressTrain(GameObject& engine, GameObject& wagon, GameObject& wagon2) {
  takeSkin(engine.addChild("look"), "train");
  takeSkin(wagon.addChild("look"), "vagon");
  takeSkin(wagon2.addChild("look"), "vagon2");
}

void addSky(World& world, GameObject& cameraObject, float xOffset) {
  auto& camera = cameraObject.addComponent<Camera>();
  camera.fieldOfView = 54.0f;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 60.0f;
  cameraObject.addComponent<setSkinSky>();

  GameObject& sunObject = world.createObject("Directional Light");
  auto& sun = sunObject.addComponent<Light>();
  sun.shadowDistance = 9.0f;
  // The animator runs only for themes with an animated light, which switch it on.
  sunObject.addComponent<Animator>().setEnabled(false);
  sunObject.addComponent<LightPulse>();
  sunObject.addComponent<SetSkinLight>();

  const Vec3 eye = cameraObject.transform().position();
  // Only x comes from the camera; height and z start at 0. The same 9 units go into the start
  // position and the follow offset so that the two agree: with the game scene's camera offset of
  // -4.2, the far scenery follows at -4.2 + 9 = 4.8.
  GameObject& far = follower(world, "BG", {eye.x + kHillsAhead, 0.0f, 0.0f}, xOffset + kHillsAhead);
  takeSkin(far.addChild("look"), "background");
}

void dressGroundTile(GameObject& tile) { takeSkin(tile.addChild("ground"), "ground"); }

void dressStartGround(GameObject& levelObject) {
  auto& ground = levelObject.addChild("ground").addComponent<setSkin>();
  ground.type = "ground";
  ground.firstLevel = true;
}

}  // namespace rc

#include "scenes/GameScenery.h"

#include "game/track/PathsManager.h"
#include "game/track/TrackPathHolder.h"
#include "game/train/MoveCamera.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/GameLooks.h"
#include "scenes/GroundLook.h"
#include "scenes/TrackScenery.h"

namespace rc {
namespace {

// The hills stand this far ahead of the camera, just where the laid ground may end; the clouds
// a little farther, above them.
constexpr float kHillsAhead = 9.0f;
constexpr float kCloudsAhead = 12.0f;
constexpr float kCloudHeight = 3.2f;
// Where the engine's chimney ends, in the engine's axes.
constexpr Vec3 kChimneyTop{0.0f, 0.245f, 0.13f};

// Gentle puffs that rise, grow and fade, left behind where the engine was.
ParticleDef smoke() {
  return {.maxParticles = 24,
          .emissionRate = 7.0f,
          .lifetimeMin = 0.8f,
          .lifetimeMax = 1.3f,
          .speedMin = 0.08f,
          .speedMax = 0.14f,
          .spreadDegrees = 18.0f,
          .gravity = {0.0f, 0.04f, 0.0f},
          .sizeStart = 0.035f,
          .sizeEnd = 0.1f,
          .colorStart = {1.0f, 1.0f, 1.0f, 0.75f},
          .colorEnd = {1.0f, 1.0f, 1.0f, 0.0f},
          .seed = 5};
}

// Clouds drift slowly sideways in the camera's company. A first set is spread over the sky from
// the start and never dies; a stream enters from the far right, out of sight, and leaves at the left.
ParticleDef cloudsAtStart(const GameLooks& looks) {
  return {.maxParticles = 6,
          .emissionRate = 0.0f,
          .burst = 6,
          .duration = 1.0f,
          .looping = false,
          .lifetimeMin = 1.0e6f,
          .lifetimeMax = 1.0e6f,
          .speedMin = 0.0f,
          .speedMax = 0.0f,
          .boxExtent = {2.5f, 0.5f, 7.0f},
          .sizeStart = 1.3f,
          .sizeEnd = 1.3f,
          .worldSpace = false,
          .mesh = looks.cloud,
          .seed = 11};
}

ParticleDef cloudStream(const GameLooks& looks) {
  return {.maxParticles = 8,
          .emissionRate = 0.04f,
          .lifetimeMin = 160.0f,
          .lifetimeMax = 160.0f,
          .speedMin = 0.15f,
          .speedMax = 0.2f,
          .direction = {0.0f, 0.0f, 1.0f},
          .spreadDegrees = 0.0f,
          .boxExtent = {2.5f, 0.5f, 0.0f},
          .sizeStart = 1.3f,
          .sizeEnd = 1.3f,
          .worldSpace = false,
          .mesh = looks.cloud,
          .seed = 13};
}

GameObject& follower(World& world, const char* name, Vec3 at, float xOffset) {
  GameObject& object = world.createObject(name);
  object.transform().setPosition(at);
  object.addComponent<MoveCamera>().xOffset = xOffset;
  return object;
}

}  // namespace

void dressTrain(GameObject& engine, GameObject& wagon, GameObject& wagon2) {
  const GameLooks& looks = GameLooks::standard();
  GameObject& engineLook = engine.addChild("look");
  showMesh(engineLook, looks.engine);
  GameObject& chimney = engineLook.addChild("smoke");
  chimney.transform().setLocalPosition(kChimneyTop);
  chimney.addComponent<ParticleSystem>().def = smoke();
  showMesh(wagon.addChild("look"), looks.wagon);
  showMesh(wagon2.addChild("look"), looks.wagon2);
}

void addSky(World& world, GameObject& cameraObject, float xOffset) {
  const GameLooks& looks = GameLooks::standard();
  const Theme& theme = looks.theme;
  auto& camera = cameraObject.addComponent<Camera>();
  camera.fieldOfView = 54.0f;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 60.0f;
  camera.backgroundColor = theme.sky;
  camera.fogStart = theme.fogStart;
  camera.fogEnd = theme.fogEnd;

  GameObject& sunObject = world.createObject("Directional Light");
  sunObject.transform().setRotation(eulerToQuat(theme.sunEuler));
  auto& sun = sunObject.addComponent<Light>();
  sun.color = theme.sunColor;
  sun.ambient = theme.ambient;
  sun.shadowStrength = theme.shadowStrength;
  sun.shadowDistance = 9.0f;

  const Vec3 eye = cameraObject.transform().position();
  GameObject& hills = follower(world, "BG", {eye.x + kHillsAhead, 0.0f, 0.0f}, xOffset + kHillsAhead);
  showMesh(hills.addChild("look"), looks.backdrop, false);
  GameObject& clouds =
      follower(world, "oblacky", {eye.x + kCloudsAhead, kCloudHeight, 0.0f}, xOffset + kCloudsAhead);
  clouds.addComponent<ParticleSystem>().def = cloudsAtStart(looks);
  GameObject& stream = clouds.addChild("stream");
  stream.transform().setLocalPosition({0.0f, 0.0f, -12.0f});
  stream.addComponent<ParticleSystem>().def = cloudStream(looks);
}

void dressGroundTile(GameObject& tile, float length) {
  // The grass takes shadows but casts none; the trees and rocks cast them.
  showMesh(tile.addChild("look"), nullptr, false);
  showMesh(tile.addChild("scenery"), nullptr, true);
  tile.addComponent<GroundLook>().length = length;
}

void addTrackScenery(GameObject& pieceRoot) {
  GameObject& scenery = pieceRoot.addChild("scenery");
  showMesh(scenery, nullptr, true);
  if (Transform* path = pieceRoot.transform().find("Path")) {
    scenery.addComponent<TrackScenery>().path = path->gameObject().getComponent<TrackPathHolder>();
  }
}

void dressStartGround(GameObject& levelObject) {
  dressGroundTile(levelObject.addChild("ground"), PathsManager::kGroundTileLength);
}

}  // namespace rc

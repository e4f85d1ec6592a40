/*
 * Sets up a small scene for viewing one object at the world origin, and models a chest that can
 * stand there. addShowcaseStage creates the camera, the light and the plinth in the given world
 * and returns the light's object, so the caller can recolour it for a theme. The chest is
 * separate: a mesh without a place in the world until the caller shows it.
 */
#include "scenes/ShowcaseStage.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "scenes/GameLooks.h"
#include "scenes/MeshBuilder.h"
#include "scenes/Theme.h"
#include "skins/WorldSkin.h"

namespace rc {
namespace {

// The camera stands in front of the spot and above it; the spot sits in the upper half of a
// portrait screen, over the screens' texts and buttons.
constexpr Vec3 kEye{0.0f, 2.7f, -5.8f};
constexpr Vec3 kLooksAt{0.0f, -0.25f, 0.0f};

std::shared_ptr<Mesh> plinthMesh() {
  MeshBuilder b;
  b.cylinder({0, kStageTop - 0.3f, 0}, {0, kStageTop - 0.02f, 0}, 1.05f, 24, rgb(58, 66, 84), rgb(78, 88, 110));
  b.cylinder({0, kStageTop - 0.02f, 0}, {0, kStageTop, 0}, 0.97f, 24, rgb(120, 132, 158), rgb(96, 106, 130));
  return b.build();
}

}  // namespace

GameObject& addShowcaseStage(World& world) {
  GameObject& eye = world.createObject("Main Camera");
  eye.transform().setPosition(kEye);
  eye.transform().lookAt(kLooksAt);
  auto& camera = eye.addComponent<Camera>();
  camera.fieldOfView = 38.0f;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 40.0f;
  camera.backgroundColor = rgb(30, 39, 46);
  // The eye is about 6.4 from the origin, so the viewing spot lies well before the fog.
  camera.fogStart = 12.0f;
  camera.fogEnd = 30.0f;

  GameObject& lamp = world.createObject("Directional Light");
  lamp.transform().setRotation(eulerToQuat({48.0f, 25.0f, 0.0f}));
  auto& light = lamp.addComponent<Light>();
  light.color = Vec3(kDefaultLightColour);
  light.ambient = {0.42f, 0.45f, 0.55f};
  light.shadowStrength = 0.55f;
  light.shadowDistance = 12.0f;

  showMesh(world.createObject("plinth"), plinthMesh(), false);
  return lamp;
}

std::shared_ptr<Mesh> chestMesh() {
  // Built on the first call and shared by all later ones: a change to this mesh shows on every
  // chest.
  static const std::shared_ptr<Mesh> mesh = [] {
    const Vec4 wood = rgb(150, 92, 52);
    const Vec4 darkWood = rgb(112, 66, 36);
    const Vec4 gold = rgb(250, 196, 60);
    MeshBuilder b;
    // The lid's axis lies in the box's top at 0.44 and its radius is half the box's depth, so its
    // lower half is hidden inside.
    b.box({0, 0.22f, 0}, {0.9f, 0.44f, 0.6f}, wood, darkWood);
    // The lid: a flat-topped barrel of planks over the box.
    b.cylinder({-0.45f, 0.44f, 0}, {0.45f, 0.44f, 0}, 0.3f, 10, darkWood, wood);
    b.box({0, 0.3f, 0}, {0.94f, 0.05f, 0.64f}, gold);
    for (float x : {-0.36f, 0.36f}) {
      b.box({x, 0.22f, 0}, {0.07f, 0.46f, 0.64f}, gold);
      b.cylinder({x - 0.035f, 0.44f, 0}, {x + 0.035f, 0.44f, 0}, 0.315f, 10, gold, gold);
    }
    // The lock is on the -z side, which faces the stage's camera.
    b.box({0, 0.36f, -0.33f}, {0.14f, 0.18f, 0.05f}, gold);
    b.box({0, 0.34f, -0.36f}, {0.04f, 0.06f, 0.02f}, darkWood);
    return b.build();
  }();
  return mesh;
}

}  // namespace rc

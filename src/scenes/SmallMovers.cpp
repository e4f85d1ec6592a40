#include "scenes/SmallMovers.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "game/coins/pushToFly.h"
#include "game/scenery/MeshInverter.h"
#include "game/scenery/meshCombineUvodni.h"
#include "game/scenery/moveMe.h"
#include "game/scenery/pathCreat.h"
#include "game/scenery/pathGenereteOnStartVagony.h"
#include "game/scenery/rotateByPath.h"
#include "game/track/TrackPathHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/GameLooks.h"
#include "scenes/MeshBuilder.h"
#include "scenes/PhysicsLayers.h"

namespace rc {
namespace {

// The knock-away zone: across the line in front of the engine, wider than the track's own zone,
// so what stands close beside the rails is hit and what stands on them is already gone.
constexpr Vec3 kKnockZone{1.2f, 0.3f, 0.2f};
constexpr float kEngineFront = 0.15f;

// The station stands on the left of the line (+z), by the waiting train.
constexpr Vec3 kPlatformAt{0.3f, 0.02f, 0.45f};
constexpr Vec3 kPlatformSize{1.2f, 0.04f, 0.24f};
constexpr Vec3 kCrateAt{0.7f, 0.04f, 0.48f};

// The balloon drifts across the first view from right to left at 1 unit a second (the push of
// moveMe on a body of mass 1, without gravity), and is gone once far out of sight.
constexpr Vec3 kBalloonFrom{2.2f, 0.9f, 1.8f};
constexpr float kBalloonSeconds = 14.0f;

// The bird's loop: round a point ahead on the left, rising and sinking a little.
constexpr Vec3 kLoopCentre{3.0f, 0.9f, 1.5f};
constexpr float kLoopRadius = 0.6f;
constexpr float kLoopRise = 0.15f;
constexpr int kLoopWaypoints = 8;
constexpr float kBirdSpeed = 0.6f;

// The fence posts of development mode: the first one behind the start, each next one this far on.
constexpr Vec3 kFenceFrom{-1.0f, 0.0f, 0.75f};
constexpr float kFenceStep = 0.3f;

const Theme& theme() { return GameLooks::standard().theme; }

std::shared_ptr<Mesh> platformMesh() {
  MeshBuilder b;
  b.box({0, 0, 0}, kPlatformSize, theme().barricadePost, theme().sleeper);
  return b.build();
}

std::shared_ptr<Mesh> benchMesh() {
  MeshBuilder b;
  b.box({0, 0.03f, 0}, {0.18f, 0.012f, 0.05f}, theme().sleeper);
  b.box({0, 0.055f, -0.025f}, {0.18f, 0.04f, 0.012f}, theme().sleeper);
  for (float side : {-0.07f, 0.07f}) b.box({side, 0.015f, 0}, {0.012f, 0.03f, 0.04f}, theme().trainTrim);
  return b.build();
}

std::shared_ptr<Mesh> lampMesh() {
  MeshBuilder b;
  b.cylinder({0, 0, 0}, {0, 0.22f, 0}, 0.008f, 6, theme().trainTrim, theme().trainTrim);
  b.setGlow(true);
  b.ball({0, 0.235f, 0}, {0.02f, 0.02f, 0.02f}, theme().glow);
  return b.build();
}

std::shared_ptr<Mesh> shelterMesh() {
  MeshBuilder b;
  for (float x : {-0.15f, 0.15f}) b.box({x, 0.09f, -0.06f}, {0.02f, 0.18f, 0.02f}, theme().trainTrim);
  b.box({0, 0.19f, -0.03f}, {0.38f, 0.02f, 0.16f}, theme().trainBody);
  return b.build();
}

// A plain box: turned inside out it shows its inner walls and floor from above, an open crate.
std::shared_ptr<Mesh> crateMesh() {
  MeshBuilder b;
  b.box({0, 0.04f, 0}, {0.12f, 0.08f, 0.1f}, theme().sleeper);
  return b.build();
}

std::shared_ptr<Mesh> birdMesh() {
  MeshBuilder b;
  b.ball({0, 0, 0}, {0.07f, 0.06f, 0.12f}, theme().barricadeWhite);
  b.box({0, 0.02f, 0}, {0.5f, 0.015f, 0.1f}, theme().trainTrim);
  b.cone({0, 0, 0.12f}, {0, 0, 0.19f}, 0.025f, 5, theme().trainBrass);
  return b.build();
}

std::shared_ptr<Mesh> balloonMesh() {
  MeshBuilder b;
  b.ball({0, 0.2f, 0}, {0.12f, 0.14f, 0.12f}, theme().barricadeRed);
  b.cone({0, 0.09f, 0}, {0, 0.04f, 0}, 0.045f, 8, theme().barricadeWhite);
  b.box({0, 0.015f, 0}, {0.045f, 0.04f, 0.045f}, theme().sleeper);
  return b.build();
}

void placeShown(GameObject& parent, const char* name, Vec3 at, std::shared_ptr<Mesh> mesh) {
  GameObject& part = parent.addChild(name);
  part.transform().setPosition(at);
  showMesh(part, std::move(mesh));
}

// Its parts are merged into the holder two seconds after the scene has loaded.
void addStation(World& world) {
  GameObject& station = world.createObject("stanice");
  placeShown(station, "platform", kPlatformAt, platformMesh());
  placeShown(station, "shelter", kPlatformAt + Vec3(-0.2f, 0.02f, 0.04f), shelterMesh());
  placeShown(station, "bench", kPlatformAt + Vec3(-0.2f, 0.02f, 0.04f), benchMesh());
  for (float x : {-0.5f, 0.15f, 0.5f}) placeShown(station, "lamp", kPlatformAt + Vec3(x, 0.02f, -0.08f), lampMesh());
  station.addComponent<meshCombineUvodni>().Ted();
}

void addCrate(World& world) {
  GameObject& crate = world.createObject("coalCrate");
  crate.transform().setPosition(kCrateAt);
  showMesh(crate, crateMesh());
  crate.addComponent<MeshInverter>();
}

void addBalloon(World& world) {
  GameObject& balloon = world.createObject("balloon");
  balloon.transform().setPosition(kBalloonFrom);
  showMesh(balloon, balloonMesh());
  auto& body = balloon.addComponent<Rigidbody>();
  body.setKinematic(true);
  body.setUseGravity(false);
  balloon.addComponent<moveMe>();
  world.destroy(balloon, kBalloonSeconds);
}

// The bird flies round its loop, its beak along the way.
void addBird(World& world) {
  GameObject& loop = world.createObject("birdLoop");
  auto& path = loop.addComponent<TrackPathHolder>();
  auto& builder = loop.addComponent<pathGenereteOnStartVagony>();
  builder.trackPath = &path;
  for (int i = 0; i < kLoopWaypoints; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kLoopWaypoints;
    GameObject& w = loop.addChild("waypoint" + std::to_string(i));
    w.transform().setPosition(kLoopCentre + Vec3(kLoopRadius * std::cos(angle), kLoopRise * std::sin(2 * angle),
                                                 kLoopRadius * std::sin(angle)));
    builder.waypoints.push_back(&w);
  }
  GameObject& bird = world.createObject("bird");
  bird.transform().setPosition(kLoopCentre + Vec3(kLoopRadius, 0, 0));
  showMesh(bird, birdMesh(), false);
  auto& rider = bird.addComponent<rotateByPath>();
  rider.trackPath = &path;
  rider.Move(kBirdSpeed);
}

std::shared_ptr<Mesh> postMesh() {
  MeshBuilder b;
  b.box({0, 0.08f, 0}, {0.03f, 0.16f, 0.03f}, theme().treeTrunk);
  b.box({kFenceStep * 0.5f, 0.11f, 0}, {kFenceStep, 0.02f, 0.015f}, theme().treeTrunk);
  return b.build();
}

void addFence(World& world) {
  const std::shared_ptr<Mesh> mesh = postMesh();
  GameObject& first = world.createObject("fencePost");
  first.transform().setPosition(kFenceFrom);
  showMesh(first, mesh);
  auto& chain = world.createObject("fence").addComponent<pathCreat>();
  chain.start = &first;
  chain.segmentTemplate = {"fencePost", [mesh](GameObject& root) { showMesh(root, mesh); }};
  chain.offset = kFenceStep;
}

}  // namespace

void addKnockZone(GameObject& engine) {
  GameObject& zone = engine.addChild("knockZone");
  zone.setLayer(kKnockZoneLayer);  // it spares the track's zones, coins and barricades: never meets them
  auto& box = zone.addComponent<BoxCollider>();
  box.size = kKnockZone;
  box.center = {0.0f, kKnockZone.y * 0.5f, kEngineFront + kKnockZone.z * 0.5f};
  box.isTrigger = true;
  zone.addComponent<pushToFly>();
}

void addStartDecor(World& world, bool developmentMode) {
  addStation(world);
  addCrate(world);
  addBird(world);
  addBalloon(world);
  if (developmentMode) addFence(world);
}

}  // namespace rc

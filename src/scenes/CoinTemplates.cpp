#include "scenes/CoinTemplates.h"

#include "game/Tags.h"
#include "game/coins/CoinMagnet.h"
#include "game/coins/CoinRotate.h"
#include "game/coins/DestroyBarikada.h"
#include "game/scenery/Spin.h"
#include "game/train/CrashDebris.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/GameLooks.h"
#include "scenes/PhysicsLayers.h"

namespace rc {
namespace {

// Sizes in world units; a track piece is 2.5 long and the rails 0.16 apart.
constexpr float kCoinRadius = 0.05f;
constexpr float kBigCoinRadius = 0.07f;
constexpr float kMagnetRadius = 0.6f;
constexpr Vec3 kBarricadeSize{0.3f, 0.15f, 0.04f};  // across the track, high, along it
constexpr float kDebrisPiece = 0.04f;
constexpr float kDebrisMass = 0.05f;

// The coins' look is a little larger than their trigger ball, so they read well from the camera.
constexpr float kLookScale = 1.25f;
// Coins turn a little under half a turn a second; the big coin a little faster.
constexpr float kCoinSpin = 150.0f;
constexpr float kBigCoinSpin = 200.0f;

GameObject& addLook(GameObject& root) { return root.addChild("look"); }

// A burst of gold sparks flying up and falling back, gone within 0.6 seconds.
ParticleDef sparkle() {
  return {.maxParticles = 24,
          .emissionRate = 0.0f,
          .burst = 18,
          .duration = 0.1f,
          .looping = false,
          .lifetimeMin = 0.35f,
          .lifetimeMax = 0.6f,
          .speedMin = 0.4f,
          .speedMax = 0.9f,
          .spreadDegrees = 70.0f,
          .gravity = {0.0f, -1.5f, 0.0f},
          .drag = 1.0f,
          .sizeStart = 0.035f,
          .sizeEnd = 0.0f,
          .colorStart = {1.0f, 0.9f, 0.35f, 1.0f},
          .colorEnd = {1.0f, 1.0f, 0.8f, 0.0f},
          .seed = 3};
}

void addTrigger(GameObject& object, float radius) {
  auto& zone = object.addComponent<SphereCollider>();
  zone.radius = radius;
  zone.isTrigger = true;
}

// The coin's look is the shared coin model, scaled to the coin's size and spinning.
Template coinLike(const char* name, const char* tag, float radius, float spin, Vec4 tint,
                  const Template& pickUpEffect) {
  return {name, [tag, radius, spin, tint, pickUpEffect](GameObject& root) {
            root.setTag(tag);
            root.setLayer(kCoinLayer);
            addTrigger(root, radius);
            root.addComponent<CoinMagnet>().coinPickUpEffect = pickUpEffect;
            root.addComponent<CoinRotate>();
            GameObject& look = addLook(root);
            MeshRenderer& model = showModel(look, GameLooks::standard().coin, true);
            for (Material& material : model.materials) material.color = tint;
            look.transform().setLocalScale(Vec3(kLookScale * radius / kCoinRadius));
            look.addComponent<Spin>().degreesPerSecond = spin;
          }};
}

}  // namespace

Template coinPickUpEffectTemplate() {
  return {"coinPickUpEffect",
          [](GameObject& root) { addLook(root).addComponent<ParticleSystem>().def = sparkle(); }};
}

Template coinTemplate(const Template& pickUpEffect) {
  return coinLike("coin", tag::kCoin, kCoinRadius, kCoinSpin, Vec4(1.0f), pickUpEffect);
}

Template bigCoinTemplate(const Template& pickUpEffect) {
  return coinLike("bigCoin", tag::kBigCoin, kBigCoinRadius, kBigCoinSpin,
                  GameLooks::standard().theme.bigCoinTint, pickUpEffect);
}

Template barricadeTemplate() {
  return {"barikada", [](GameObject& root) {
            root.setTag(tag::kBarricade);
            root.setLayer(kBarricadeLayer);
            auto& wall = root.addComponent<BoxCollider>();
            wall.size = kBarricadeSize;
            wall.center = {0.0f, kBarricadeSize.y * 0.5f, 0.0f};
            wall.isTrigger = true;
            root.addComponent<DestroyBarikada>();
            showMesh(addLook(root), GameLooks::standard().barricade);
          }};
}

Template crashDebrisTemplate() {
  return {"barricadeDebris", [](GameObject& root) {
            root.addComponent<CrashDebris>();
            // Six planks where the barricade stood: two rows of three across the track.
            for (int row = 0; row < 2; ++row) {
              for (int column = -1; column <= 1; ++column) {
                GameObject& piece = root.addChild("piece");
                piece.transform().setLocalPosition(
                    {column * kDebrisPiece * 2.0f, kDebrisPiece * (0.5f + 1.5f * row), 0.0f});
                piece.addComponent<BoxCollider>().size = Vec3(kDebrisPiece);
                piece.addComponent<Rigidbody>().setMass(kDebrisMass);
                // The planks alternate the barricade's red and white.
                const Theme& theme = GameLooks::standard().theme;
                const bool red = (row + column) % 2 == 0;
                showMesh(addLook(piece), GameLooks::standard().debris, true,
                         red ? theme.barricadeRed : theme.barricadeWhite);
              }
            }
          }};
}

Template magnetZoneTemplate() {
  return {"magnet", [](GameObject& root) {
            root.setTag(tag::kMagnet);
            root.setLayer(kMagnetLayer);
            addTrigger(root, kMagnetRadius);
          }};
}

}  // namespace rc

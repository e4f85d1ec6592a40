#include "scenes/CoinTemplates.h"

#include "game/coins/CoinMagnet.h"
#include "game/coins/CoinRotate.h"
#include "game/coins/DestroyBarikada.h"
#include "game/train/CrashDebris.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace rc {
namespace {

// Sizes in world units; a track piece is 2.5 long and the rails 0.16 apart.
constexpr float kCoinRadius = 0.05f;
constexpr float kBigCoinRadius = 0.07f;
constexpr float kMagnetRadius = 0.6f;
constexpr Vec3 kBarricadeSize{0.3f, 0.15f, 0.04f};  // across the track, high, along it
constexpr float kDebrisPiece = 0.04f;
constexpr float kDebrisMass = 0.05f;

void addLook(GameObject& root) { root.addChild("look"); }

void addTrigger(GameObject& object, float radius) {
  auto& zone = object.addComponent<SphereCollider>();
  zone.radius = radius;
  zone.isTrigger = true;
}

Template coinLike(const char* name, const char* tag, float radius, const Template& pickUpEffect) {
  return {name, [tag, radius, pickUpEffect](GameObject& root) {
            root.setTag(tag);
            addTrigger(root, radius);
            root.addComponent<CoinMagnet>().coinPickUpEffect = pickUpEffect;
            root.addComponent<CoinRotate>();
            addLook(root);
          }};
}

}  // namespace

Template coinPickUpEffectTemplate() {
  return {"coinPickUpEffect", [](GameObject& root) { addLook(root); }};
}

Template coinTemplate(const Template& pickUpEffect) {
  return coinLike("coin", "coin", kCoinRadius, pickUpEffect);
}

Template bigCoinTemplate(const Template& pickUpEffect) {
  return coinLike("bigCoin", "bigCoin", kBigCoinRadius, pickUpEffect);
}

Template barricadeTemplate() {
  return {"barikada", [](GameObject& root) {
            root.setTag("barikada");
            auto& wall = root.addComponent<BoxCollider>();
            wall.size = kBarricadeSize;
            wall.center = {0.0f, kBarricadeSize.y * 0.5f, 0.0f};
            wall.isTrigger = true;
            root.addComponent<DestroyBarikada>();
            addLook(root);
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
                addLook(piece);
              }
            }
          }};
}

Template magnetZoneTemplate() {
  return {"magnet", [](GameObject& root) {
            root.setTag("magnet");
            addTrigger(root, kMagnetRadius);
          }};
}

}  // namespace rc

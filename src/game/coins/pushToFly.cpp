/*
 * Knocks scenery away when it enters the trigger. onTriggerEnter sorts the objects: protected ones
 * are left alone, kept ones hand their look to a copy made by copyLook, and the rest fly
 * themselves. fling then gives the copy or the object its body, push, spin and delayed removal.
 */
#include "game/coins/pushToFly.h"

#include <array>
#include <string_view>

#include "game/Tags.h"
#include "game/train/TrainController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace rc {
namespace {

// What the game itself is made of, and the ground's pond markers: never flung, never removed.
constexpr std::array<std::string_view, 8> kGameTags{"Train",         tag::kCoin,         tag::kBigCoin,
                                                    tag::kBarricade, tag::kRailCollider, tag::kDummyTrain,
                                                    tag::kWater,     tag::kNotWater};

// Walks up the parents, starting with the object itself. A null root matches nothing, since the
// loop ends before `o` is null, so an absent wagon is harmless here.
bool isPartOf(const GameObject& object, const GameObject* root) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (o == root) return true;
  }
  return false;
}

}  // namespace

// Tags are compared on the object alone, while belonging to the train or a wagon also counts
// through its parents, so their untagged children are covered.
bool pushToFly::protectedFromZone(const GameObject& other) const {
  for (std::string_view tag : kGameTags) {
    if (other.compareTag(tag)) return true;
  }
  if (const TrainController* train = TrainController::inst()) {
    if (isPartOf(other, &train->gameObject()) || isPartOf(other, train->vagon.get()) ||
        isPartOf(other, train->vagon2.get())) {
      return true;
    }
  }
  return false;
}

void pushToFly::onTriggerEnter(GameObject& other) {
  if (protectedFromZone(other)) return;
  if (other.compareTag(tag::kKeep)) {
    GameObject& copy = copyLook(other);
    kopie = &copy;
    fling(copy);
    return;
  }
  if (auto* box = other.getComponent<BoxCollider>()) box->setEnabled(false);
  fling(other);
}

GameObject& pushToFly::copyLook(GameObject& original) {
  GameObject& copy = createObject(original.name() + " (kopie)");
  copy.transform().setPositionAndRotation(original.transform().position(), original.transform().rotation());
  for (MeshRenderer* look : original.getComponentsInChildren<MeshRenderer>(false)) {
    if (!look->mesh) continue;
    GameObject& part = copy.addChild("look");
    // The parts hang directly under the copy however deep the original was nested, so each takes
    // its renderer's own position and rotation.
    part.transform().setPositionAndRotation(look->transform().position(), look->transform().rotation());
    part.transform().setLocalScale(look->transform().localScale());
    auto& shown = part.addComponent<MeshRenderer>();
    shown.mesh = look->mesh;
    shown.materials = look->materials;
    // Has to come after the hand-over above, or the copy would receive an empty mesh.
    look->mesh.reset();
  }
  return copy;
}

void pushToFly::fling(GameObject& target) {
  Rigidbody* body = target.getComponent<Rigidbody>();
  if (!body) body = &target.addComponent<Rigidbody>();
  rb = body;
  body->setUseGravity(false);
  // A kinematic body does not answer to forces, so this must come before the push and the spin.
  body->setKinematic(false);
  // How it flies is only seen: the game's own sequence is left alone.
  body->addForce({0, 0, Random::looks().range(-10.0f, -5.0f)}, ForceMode::Impulse);
  body->addTorque(transform().right() * torque, ForceMode::Force);
  destroy(target, DestroyDelay);
}

}  // namespace rc

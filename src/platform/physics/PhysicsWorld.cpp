#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/internal/BulletShape.h"
#include "platform/physics/Collider.h"
#include "platform/physics/internal/ContactTracker.h"

// How components map onto Bullet:
//   - a Rigidbody is a btRigidBody whose shape is a compound of the box, sphere and capsule
//     colliders that belong to it (on its object or below it, with no nearer Rigidbody);
//   - every other collider is a btCollisionObject of its own that follows its transform: trigger
//     zones (CF_NO_CONTACT_RESPONSE), mesh colliders, and colliders without a body (static);
//   - statics only meet what belongs to a body (collision groups), and nothing meets its own body
//     (an overlap filter on the owner index), so a train's own trigger never reports the train;
//     the same filter keeps apart the layers the world was told to;
//   - the table entries hold handles; a Bullet object's first two user indices name its entry
//     and its body, the third holds its layer.
// Trigger pairs are read from the step's contact manifolds, which are then cleared: a cleared
// manifold only gets points again while the shapes really overlap, so an exit is seen in the
// step it happens. Bodies never sleep, so a resting body keeps reporting its overlaps.
//
// Sections: helpers; entries; Impl (colliders, bodies, the step); PhysicsWorld.

namespace rc {
namespace {

// Bullet sets aside room for 4,096 contact manifolds and as many collision algorithms when it
// starts (3.6 MiB); the game's scenes have a few dozen touching pairs at most, and past its pools
// Bullet allocates as it goes.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

constexpr int kGroupStatic = 1;
constexpr int kGroupMoving = 2;
constexpr int kMaskStatic = kGroupMoving;
constexpr int kMaskMoving = kGroupStatic | kGroupMoving;
// Poses closer than this count as unchanged (float noise of transforms under a parent).
constexpr float kPoseTolerance = 1e-5f;

btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

struct Pose {
  Vec3 position{0.0f, 0.0f, 0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  btTransform bt() const {
    const Quat q = glm::normalize(rotation);
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBt(position));
  }
  static Pose of(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return {fromBt(t.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z())};
  }
  static Pose of(const Transform& t) { return {t.position(), t.rotation()}; }
  bool near(const Pose& o) const {
    const Vec3 d = position - o.position;
    return glm::dot(d, d) <= kPoseTolerance * kPoseTolerance &&
           std::abs(glm::dot(rotation, o.rotation)) >= 1.0f - kPoseTolerance;
  }
  bool operator==(const Pose& o) const { return position == o.position && rotation == o.rotation; }
  bool finite() const { return finitePosition() && finiteRotation(); }
  bool finitePosition() const { return std::isfinite(position.x + position.y + position.z); }
  bool finiteRotation() const {
    return std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w) &&
           glm::dot(rotation, rotation) > 0.0f;
  }
};

bool finite(const Vec3& v) { return std::isfinite(v.x + v.y + v.z); }

// Where an object waits whose pose has never been a number: far below anything in a scene.
const Pose kParked{Vec3(0.0f, -1e5f, 0.0f), kIdentityRotation};

// The object's world scale as the product of the local scales up the chain.
Vec3 lossyScale(const GameObject& object) {
  Vec3 scale(1.0f);
  for (const GameObject* o = &object; o; o = o->parent()) scale *= o->transform().localScale();
  return scale;
}

// Collision groups decide who meets whom, then the layers kept apart; beyond that, the parts of
// one body never meet. Pairs it turns down are never made, so they cost nothing in the step.
struct PairFilter : btOverlapFilterCallback {
  // Bit b of apart[a]: objects of layers a and b never meet.
  std::array<std::uint32_t, GameObject::kLayerCount> apart{};

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
      return false;
    }
    const auto& a = *static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(p1->m_clientObject);
    if ((apart[a.getUserIndex3()] >> b.getUserIndex3()) & 1u) return false;
    const int owner0 = a.getUserIndex2();
    const int owner1 = b.getUserIndex2();
    return owner0 < 0 || owner0 != owner1;
  }

  void keepApart(int a, int b) {
    constexpr int kLayers = GameObject::kLayerCount;
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
      log::warn("layers {} and {} cannot be kept apart: layers are 0 to {}", a, b, kLayers - 1);
      return;
    }
    apart[a] |= 1u << b;
    apart[b] |= 1u << a;
  }
};

struct ColliderEntry {
  bool used = false;
  Handle<Collider> collider;
  Handle<GameObject> object;
  const GameObject* key = nullptr;  // the object's key in the id table; never dereferenced
  std::uint32_t objectId = 0;
  int body = -1;               // the owning body's slot, or -1
  bool compoundChild = false;  // in its body's compound, else a collision object of its own
  bool warnedMeshOnBody = false;
  bool warnedPose = false;
  // What the Bullet shape was built from.
  ColliderShape shape;
  Vec3 scale{1.0f, 1.0f, 1.0f};
  bool trigger = false;
  int layer = 0;        // the object's layer when its Bullet object was made
  Pose pose = kParked;  // own object: world pose; compound child: pose relative to the body
  std::uint64_t worldVersion = 0;  // the object's world matrix version the pose was taken at
  std::unique_ptr<BulletShape> bullet;
  std::unique_ptr<btCollisionObject> own;
};

struct BodyEntry {
  bool used = false;
  Handle<Rigidbody> rigidbody;
  Handle<GameObject> object;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<int> members;   // collider slots bound to this body
  std::vector<int> children;  // collider slots in compound child order
  bool single = false;        // the one child's shape is the body's shape, without a compound
  int layer = 0;              // the object's layer when the body last joined the world
  Pose written;               // pose last read from or written to the transform
  bool kinematic = false;     // as last applied to Bullet
  bool inWorld = false;
  bool dirty = true;  // the compound must be rebuilt before the body rejoins the world
  bool warnedPose = false;
};

// A transform that is not a number would poison the simulation: keep the last good position or
// rotation instead.
Pose usable(const Pose& wanted, const Pose& last, const GameObject& object, bool& warned) {
  if (wanted.finite()) return wanted;
  if (!warned) {
    warned = true;
    log::warn("'{}' has a position or rotation that is not a number; physics keeps its last one",
              object.name());
  }
  return {wanted.finitePosition() ? wanted.position : last.position,
          wanted.finiteRotation() ? wanted.rotation : last.rotation};
}

struct ObjectId {
  Handle<GameObject> object;
  std::uint32_t id = 0;
  int colliders = 0;
};

template <class Entry>
int allocate(std::vector<Entry>& entries, std::vector<int>& free) {
  if (free.empty()) {
    entries.emplace_back();
    entries.back().used = true;
    return static_cast<int>(entries.size()) - 1;
  }
  const int slot = free.back();
  free.pop_back();
  entries[slot].used = true;
  return slot;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Impl

struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsWorldDef& def);
  ~Impl();

  int colliderSlot(const Collider& c) const;
  int bodySlot(const Rigidbody& r) const;
  int findBody(const GameObject& object) const;

  int addCollider(Collider& c);
  void removeCollider(int slot);
  void bind(int slot, int body);
  void unbind(int slot);
  void refreshCollider(int slot);
  void rebuildShape(int slot, const ColliderShape& shape, const Vec3& scale, bool trigger);
  Pose relativePose(const ColliderEntry& e, const GameObject& object) const;
  void addOwnObject(int slot);
  void removeOwnObject(ColliderEntry& e);
  std::uint32_t acquireId(GameObject& object);
  void releaseId(const GameObject* key);

  int addBody(Rigidbody& r);
  void removeBody(int slot);
  void refreshBody(int slot);
  void rebuildBody(int slot);
  void attach(BodyEntry& b);
  void detach(BodyEntry& b);
  void reapply(int slot);
  void syncBodyPose(BodyEntry& b);

  void simulate(float dt);
  void sweepDestroyed();
  void writeBack();
  void collectTouches();
  int colliderAt(const btCollisionObject& object, int childIndex) const;
  void touch(int slotA, int slotB, bool trigger);

  PhysicsWorldDef def;
  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;  // outlives the world that calls it
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btEmptyShape emptyShape;
  std::vector<ColliderEntry> colliders;
  std::vector<int> freeColliders;
  std::vector<BodyEntry> bodies;
  std::vector<int> freeBodies;
  std::unordered_map<const GameObject*, ObjectId> objectIds;
  std::uint32_t nextObjectId = 1;
  ContactTracker tracker;
};

PhysicsWorld::Impl::Impl(const PhysicsWorldDef& d) : def(d) {
  world.setGravity(toBt(def.gravity));
  // Bullet would refresh the bounds of every object in every step; the static ones (most of the
  // scene) sleep instead, and refreshCollider refreshes their bounds when they are moved.
  world.setForceUpdateAllAabbs(false);
  for (const auto& [a, b] : def.ignoredLayers) filter.keepApart(a, b);
  world.getPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
  // The world touches its objects when it goes; take them all out first.
  for (ColliderEntry& e : colliders) removeOwnObject(e);
  for (BodyEntry& b : bodies) detach(b);
}

int PhysicsWorld::Impl::colliderSlot(const Collider& c) const {
  const int s = c.slot_;
  return s >= 0 && s < static_cast<int>(colliders.size()) && colliders[s].used && colliders[s].collider == &c
             ? s
             : -1;
}

int PhysicsWorld::Impl::bodySlot(const Rigidbody& r) const {
  const int s = r.slot_;
  return s >= 0 && s < static_cast<int>(bodies.size()) && bodies[s].used && bodies[s].rigidbody == &r ? s
                                                                                                      : -1;
}

// The registered Rigidbody on the object or its nearest ancestor.
int PhysicsWorld::Impl::findBody(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (const Rigidbody* r = o->getComponent<Rigidbody>()) {
      if (const int s = bodySlot(*r); s >= 0) return s;
    }
  }
  return -1;
}

// --- Colliders -------------------------------------------------------------------------------

int PhysicsWorld::Impl::addCollider(Collider& c) {
  const int slot = allocate(colliders, freeColliders);
  ColliderEntry& e = colliders[slot];
  GameObject& object = c.gameObject();
  e.collider = &c;
  e.object = &object;
  e.key = &object;
  e.objectId = acquireId(object);
  bind(slot, findBody(object));
  return slot;  // the shape is built at the next refresh
}

void PhysicsWorld::Impl::removeCollider(int slot) {
  unbind(slot);
  ColliderEntry& e = colliders[slot];
  removeOwnObject(e);
  releaseId(e.key);
  e = ColliderEntry{};
  freeColliders.push_back(slot);
}

void PhysicsWorld::Impl::bind(int slot, int body) {
  if (colliders[slot].body == body && body >= 0) return;
  unbind(slot);
  ColliderEntry& e = colliders[slot];
  e.bullet.reset();  // rebuilt for its new owner at the next refresh
  e.body = body;
  if (body >= 0) {
    bodies[body].members.push_back(slot);
    bodies[body].dirty = true;
  }
}

void PhysicsWorld::Impl::unbind(int slot) {
  ColliderEntry& e = colliders[slot];
  e.worldVersion = 0;
  removeOwnObject(e);
  if (e.body < 0) return;
  BodyEntry& b = bodies[e.body];
  std::erase(b.members, slot);
  if (e.compoundChild) {
    detach(b);  // its compound points at this collider's shape
    b.dirty = true;
  }
  e.body = -1;
  e.compoundChild = false;
}

void PhysicsWorld::Impl::refreshCollider(int slot) {
  ColliderEntry& e = colliders[slot];
  const Collider& c = *e.collider;
  const GameObject& object = *e.object;
  const ColliderShape shape = c.shape();
  // Most colliders stand still (the track, the scenery): while nothing at or above the object has
  // moved, turned or scaled and the shape is the same, the pose and the scale stand as they are.
  const std::uint64_t version = object.transform().worldVersion();
  const bool sameKind = shape == e.shape && c.isTrigger == e.trigger && object.layer() == e.layer;
  if (e.bullet && version == e.worldVersion && sameKind) return;
  e.worldVersion = version;
  const Vec3 scale = lossyScale(object);
  if (!e.bullet || !sameKind || scale != e.scale) rebuildShape(slot, shape, scale, c.isTrigger);
  if (e.compoundChild) {
    const Pose relative = usable(relativePose(e, object), e.pose, object, e.warnedPose);
    if (!relative.near(e.pose)) {
      e.pose = relative;
      bodies[e.body].dirty = true;
    }
    return;
  }
  const Pose pose = usable({object.transform().transformPoint(shape.center), object.transform().rotation()},
                           e.pose, object, e.warnedPose);
  if (!(pose == e.pose)) {
    e.pose = pose;
    e.own->setWorldTransform(pose.bt());
    world.updateSingleAabb(e.own.get());
  }
}

void PhysicsWorld::Impl::rebuildShape(int slot, const ColliderShape& shape, const Vec3& scale, bool trigger) {
  ColliderEntry& e = colliders[slot];
  if (e.compoundChild) {
    detach(bodies[e.body]);  // its compound points at the shape about to go
    bodies[e.body].dirty = true;
  }
  removeOwnObject(e);
  const GameObject& object = *e.object;
  e.bullet = std::make_unique<BulletShape>(shape, scale, object.name());
  e.shape = shape;
  e.scale = scale;
  e.trigger = trigger;
  e.layer = object.layer();
  e.compoundChild = e.body >= 0 && !trigger && shape.kind != ColliderKind::Mesh;
  if (e.compoundChild) {
    bodies[e.body].dirty = true;
    e.pose = usable(relativePose(e, object), e.pose, object, e.warnedPose);
    return;
  }
  if (shape.kind == ColliderKind::Mesh && e.body >= 0 && !bodies[e.body].rigidbody->isKinematic() &&
      !e.warnedMeshOnBody) {
    e.warnedMeshOnBody = true;
    log::warn("MeshCollider on '{}' belongs to a dynamic body; it follows the object without pushing",
              object.name());
  }
  addOwnObject(slot);
}

// Composed from the local transforms between the collider and its body, so it stays exact however
// far from the origin the body is; the body's own scale applies, its pose does not.
Pose PhysicsWorld::Impl::relativePose(const ColliderEntry& e, const GameObject& object) const {
  const GameObject& owner = *bodies[e.body].object;
  Pose relative{e.shape.center, kIdentityRotation};
  for (const GameObject* o = &object; o && o != &owner; o = o->parent()) {
    const Transform& t = o->transform();
    relative.position = t.localPosition() + t.localRotation() * (t.localScale() * relative.position);
    relative.rotation = t.localRotation() * relative.rotation;
  }
  relative.position *= lossyScale(owner);
  return relative;
}

void PhysicsWorld::Impl::addOwnObject(int slot) {
  ColliderEntry& e = colliders[slot];
  const GameObject& object = *e.object;
  auto own = std::make_unique<btCollisionObject>();
  own->setCollisionShape(e.bullet->get());
  int flags = own->getCollisionFlags() |
              (e.body >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  own->setCollisionFlags(flags);
  own->setUserIndex(slot);
  own->setUserIndex2(e.body);
  own->setUserIndex3(e.layer);
  e.pose = usable({object.transform().transformPoint(e.shape.center), object.transform().rotation()}, e.pose,
                  object, e.warnedPose);
  own->setWorldTransform(e.pose.bt());
  world.addCollisionObject(own.get(), e.body >= 0 ? kGroupMoving : kGroupStatic,
                           e.body >= 0 ? kMaskMoving : kMaskStatic);
  // Asleep, Bullet leaves its bounds alone; it still meets whatever moves.
  if (e.body < 0) own->forceActivationState(ISLAND_SLEEPING);
  e.own = std::move(own);
}

void PhysicsWorld::Impl::removeOwnObject(ColliderEntry& e) {
  if (!e.own) return;
  world.removeCollisionObject(e.own.get());
  e.own.reset();
}

std::uint32_t PhysicsWorld::Impl::acquireId(GameObject& object) {
  auto it = objectIds.find(&object);
  if (it != objectIds.end() && it->second.object == &object) {
    ++it->second.colliders;
    return it->second.id;
  }
  const std::uint32_t id = nextObjectId++;
  objectIds[&object] = {&object, id, 1};
  return id;
}

void PhysicsWorld::Impl::releaseId(const GameObject* key) {
  auto it = objectIds.find(key);
  if (it != objectIds.end() && --it->second.colliders <= 0) objectIds.erase(it);
}

// --- Bodies ----------------------------------------------------------------------------------

int PhysicsWorld::Impl::addBody(Rigidbody& r) {
  const int slot = allocate(bodies, freeBodies);
  BodyEntry& b = bodies[slot];
  b.rigidbody = &r;
  b.object = &r.gameObject();
  b.written = usable(Pose::of(r.transform()), kParked, r.gameObject(), b.warnedPose);
  b.motion = std::make_unique<btDefaultMotionState>(b.written.bt());
  btRigidBody::btRigidBodyConstructionInfo info(r.mass(), b.motion.get(), &emptyShape, btVector3(1, 1, 1));
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(-1);
  b.body->setUserIndex2(slot);
  r.slot_ = slot;
  // Colliders already registered below this object now belong to it, unless a nearer body holds them.
  for (Collider* c : r.gameObject().getComponentsInChildren<Collider>()) {
    const int cs = colliderSlot(*c);
    if (cs < 0) continue;
    const int owner = findBody(c->gameObject());
    if (owner != colliders[cs].body) bind(cs, owner);
  }
  return slot;
}

void PhysicsWorld::Impl::removeBody(int slot) {
  BodyEntry& b = bodies[slot];
  detach(b);
  b.used = false;  // so findBody passes it by
  const std::vector<int> members = std::move(b.members);
  b.members.clear();
  for (int m : members) {
    ColliderEntry& e = colliders[m];
    removeOwnObject(e);
    e.bullet.reset();
    e.body = -1;
    e.compoundChild = false;
    const GameObject* object = e.object.get();
    if (object && !object->isDestroyed()) bind(m, findBody(*object));
  }
  b = BodyEntry{};
  freeBodies.push_back(slot);
}

void PhysicsWorld::Impl::refreshBody(int slot) {
  BodyEntry& b = bodies[slot];
  for (int m : b.members) refreshCollider(m);
  if (b.object->layer() != b.layer) b.dirty = true;  // it joins the world again on its new layer
  if (b.dirty) rebuildBody(slot);
}

void PhysicsWorld::Impl::rebuildBody(int slot) {
  BodyEntry& b = bodies[slot];
  detach(b);
  auto compound = std::make_unique<btCompoundShape>();
  b.children.clear();
  for (int m : b.members) {
    const ColliderEntry& e = colliders[m];
    if (!e.compoundChild || !e.bullet) continue;
    compound->addChildShape(e.pose.bt(), e.bullet->get());
    b.children.push_back(m);
  }
  // One centred collider is the body's shape itself: cheaper contacts and its exact inertia.
  const Pose centred;
  b.single = b.children.size() == 1 && colliders[b.children[0]].pose == centred;
  btCollisionShape* shape = &emptyShape;
  if (b.single) {
    shape = colliders[b.children[0]].bullet->get();
  } else if (!b.children.empty()) {
    shape = compound.get();
  }
  b.body->setCollisionShape(shape);
  b.compound = std::move(compound);
  b.dirty = false;
  attach(b);
}

// Applies the component's settings and puts the body into the world.
void PhysicsWorld::Impl::attach(BodyEntry& b) {
  const Rigidbody& r = *b.rigidbody;
  btRigidBody& body = *b.body;
  const bool kinematic = r.isKinematic();
  if (kinematic != b.kinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    b.kinematic = kinematic;
  }
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (b.children.empty()) {
      inertia = btVector3(1, 1, 1) * (r.mass() / 6.0f);  // a unit cube's
    } else {
      b.body->getCollisionShape()->calculateLocalInertia(r.mass(), inertia);
    }
  }
  body.setMassProps(kinematic ? 0.0f : r.mass(), inertia);
  body.updateInertiaTensor();
  // A kinematic body's velocity comes from its last two poses: start both at the current one.
  const btTransform pose = usable(Pose::of(b.object->transform()), b.written, *b.object, b.warnedPose).bt();
  if (kinematic) {
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.motion->setWorldTransform(pose);
  }
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.forceActivationState(DISABLE_DEACTIVATION);
  b.layer = b.object->layer();
  body.setUserIndex3(b.layer);
  world.addRigidBody(&body, kGroupMoving, kMaskMoving);
  body.setGravity(r.useGravity() && !kinematic ? toBt(def.gravity) : btVector3(0, 0, 0));
  b.inWorld = true;
}

void PhysicsWorld::Impl::detach(BodyEntry& b) {
  if (!b.inWorld) return;
  world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

// Settings changed: make sure the compound is whole, then re-add the body with them.
void PhysicsWorld::Impl::reapply(int slot) {
  refreshBody(slot);
  detach(bodies[slot]);
  attach(bodies[slot]);
}

void PhysicsWorld::Impl::syncBodyPose(BodyEntry& b) {
  const Pose now = usable(Pose::of(b.object->transform()), b.written, *b.object, b.warnedPose);
  if (b.kinematic) {
    b.motion->setWorldTransform(now.bt());  // Bullet reads it and derives the velocity
  } else if (!now.near(b.written)) {
    // Code moved a dynamic body: teleport it, keeping its velocity.
    const btTransform pose = now.bt();
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.motion->setWorldTransform(pose);
  }
  b.written = now;
}

// --- The step --------------------------------------------------------------------------------

void PhysicsWorld::Impl::simulate(float dt) {
  sweepDestroyed();
  for (int s = 0; s < static_cast<int>(colliders.size()); ++s) {
    if (colliders[s].used && colliders[s].body < 0) refreshCollider(s);
  }
  for (int s = 0; s < static_cast<int>(bodies.size()); ++s) {
    if (!bodies[s].used) continue;
    refreshBody(s);
    syncBodyPose(bodies[s]);
  }
  world.stepSimulation(dt, 0, dt);
  writeBack();
  collectTouches();
}

// Destroyed objects leave at once, silently, although their components only go at frame end.
void PhysicsWorld::Impl::sweepDestroyed() {
  for (int s = 0; s < static_cast<int>(colliders.size()); ++s) {
    if (!colliders[s].used) continue;
    const Collider* c = colliders[s].collider.get();
    if (!c || c->isDestroyed() || !colliders[s].object.isValid()) removeCollider(s);
  }
  for (int s = 0; s < static_cast<int>(bodies.size()); ++s) {
    if (!bodies[s].used) continue;
    const Rigidbody* r = bodies[s].rigidbody.get();
    if (!r || r->isDestroyed() || !bodies[s].object.isValid()) removeBody(s);
  }
}

void PhysicsWorld::Impl::writeBack() {
  for (BodyEntry& b : bodies) {
    if (!b.used || !b.inWorld || b.kinematic) continue;
    const Pose pose = Pose::of(b.body->getWorldTransform());
    Transform& t = b.object->transform();
    t.setPositionAndRotation(pose.position, pose.rotation);
    b.written = Pose::of(t);
  }
}

void PhysicsWorld::Impl::collectTouches() {
  tracker.beginStep();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject& a = *m->getBody0();
    const btCollisionObject& b = *m->getBody1();
    const bool trigger =
        ((a.getCollisionFlags() | b.getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (trigger && p.getDistance() >= 0) continue;  // a trigger needs a real overlap
      touch(colliderAt(a, p.m_index0), colliderAt(b, p.m_index1), trigger);
    }
    if (trigger) m->clearManifold();
  }
  tracker.endStep();
}

// The collider behind one side of a contact: an object of its own, or a child of a body's compound.
int PhysicsWorld::Impl::colliderAt(const btCollisionObject& object, int childIndex) const {
  if (object.getUserIndex() >= 0) return object.getUserIndex();
  const int body = object.getUserIndex2();
  if (body < 0 || body >= static_cast<int>(bodies.size())) return -1;
  const std::vector<int>& children = bodies[body].children;
  if (bodies[body].single) return children[0];
  return childIndex >= 0 && childIndex < static_cast<int>(children.size()) ? children[childIndex] : -1;
}

void PhysicsWorld::Impl::touch(int slotA, int slotB, bool trigger) {
  if (slotA < 0 || slotB < 0) return;
  const ColliderEntry& a = colliders[slotA];
  const ColliderEntry& b = colliders[slotB];
  GameObject* objectA = a.object.get();
  GameObject* objectB = b.object.get();
  if (!objectA || !objectB || objectA == objectB) return;
  tracker.touch(a.objectId, *objectA, b.objectId, *objectB, trigger);
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def) : impl_(std::make_unique<Impl>(def)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::onSimulate(World&, float dt) { impl_->simulate(dt); }

void PhysicsWorld::onFixedStepEnd(World&) { impl_->tracker.dispatch(); }

void PhysicsWorld::onSceneUnloaded(World&) {
  impl_->sweepDestroyed();
  impl_->tracker.forgetDead();
}

PhysicsWorld* PhysicsWorld::of(const Component& component, const char* what, bool& warned) {
  PhysicsWorld* physics = component.gameObject().world().system<PhysicsWorld>();
  if (!physics && !warned) {
    warned = true;
    log::warn("{} on '{}' does nothing: the world has no PhysicsWorld", what, component.gameObject().name());
  }
  return physics;
}

void PhysicsWorld::add(Collider& collider) {
  if (impl_->colliderSlot(collider) < 0) collider.slot_ = impl_->addCollider(collider);
}

void PhysicsWorld::remove(Collider& collider) {
  if (const int slot = impl_->colliderSlot(collider); slot >= 0) impl_->removeCollider(slot);
  collider.slot_ = -1;
}

void PhysicsWorld::add(Rigidbody& body) {
  if (impl_->bodySlot(body) < 0) impl_->addBody(body);
}

void PhysicsWorld::remove(Rigidbody& body) {
  if (const int slot = impl_->bodySlot(body); slot >= 0) impl_->removeBody(slot);
  body.slot_ = -1;
}

void PhysicsWorld::settingsChanged(const Rigidbody& body) {
  if (const int slot = impl_->bodySlot(body); slot >= 0) impl_->reapply(slot);
}

void PhysicsWorld::push(const Rigidbody& body, const Vec3& amount, ForceMode mode, bool turn) {
  const int slot = impl_->bodySlot(body);
  if (slot < 0) return;
  if (!finite(amount)) {
    log::warn("a force on '{}' that is not a number was ignored", body.gameObject().name());
    return;
  }
  impl_->refreshBody(slot);  // the mass and inertia must match the colliders before an impulse
  btRigidBody& b = *impl_->bodies[slot].body;
  b.activate(true);
  const btVector3 v = toBt(amount);
  if (turn) {
    mode == ForceMode::Impulse ? b.applyTorqueImpulse(v) : b.applyTorque(v);
  } else {
    mode == ForceMode::Impulse ? b.applyCentralImpulse(v) : b.applyCentralForce(v);
  }
}

Vec3 PhysicsWorld::velocity(const Rigidbody& body, bool angular) const {
  const int slot = impl_->bodySlot(body);
  if (slot < 0) return Vec3(0.0f);
  const btRigidBody& b = *impl_->bodies[slot].body;
  return fromBt(angular ? b.getAngularVelocity() : b.getLinearVelocity());
}

void PhysicsWorld::setVelocity(const Rigidbody& body, const Vec3& velocity, bool angular) {
  const int slot = impl_->bodySlot(body);
  if (slot < 0 || impl_->bodies[slot].kinematic) return;
  if (!finite(velocity)) {
    log::warn("a velocity of '{}' that is not a number was ignored", body.gameObject().name());
    return;
  }
  btRigidBody& b = *impl_->bodies[slot].body;
  b.activate(true);
  angular ? b.setAngularVelocity(toBt(velocity)) : b.setLinearVelocity(toBt(velocity));
}

}  // namespace rc

/*
 * Flattens the World's object trees into one RenderFrame. The step callbacks record each drawn
 * object's pose before and after a fixed step in history_; frame() then stores the step fraction
 * and walks the same objects, and drawMatrix blends the two poses by it. Entries are keyed by
 * address, so their stored handle is compared with the object before a pose is used, in case a new
 * object sits where a dead one was.
 */
#include "platform/render/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace rc {
namespace {

bool drawn(const GameObject& o) {
  return o.getComponent<MeshRenderer>() != nullptr || o.getComponent<Camera>() != nullptr ||
         o.getComponent<ParticleSystem>() != nullptr || o.getComponent<Light>() != nullptr;
}

template <class Visit>
void walk(GameObject& o, Visit& visit) {
  // Returning here skips the children too, so an active child of an inactive parent is neither
  // recorded nor drawn.
  if (o.isDestroyed() || !o.activeSelf()) return;
  visit(o);
  for (const auto& child : o.children()) walk(*child, visit);
}

bool samePose(const glm::vec3& p, const glm::quat& q, const glm::vec3& p2, const glm::quat& q2) {
  return p == p2 && q == q2;
}

}  // namespace

template <class Visit>
void SceneRenderer::forEachDrawn(World& world, Visit&& visit) {
  auto onlyDrawn = [&](GameObject& o) {
    if (drawn(o)) visit(o);
  };
  for (const auto& root : world.roots()) walk(*root, onlyDrawn);
}

void SceneRenderer::onFixedStepBegin(World& world) {
  forEachDrawn(world, [&](GameObject& o) {
    History& h = history_[&o];
    // A new entry, or one left by a dead object at this address, starts over with stepped false,
    // so no blend happens until a step has ended for this object.
    if (h.object.get() != &o) h = History{o.handle(), {}, {}, false};
    h.before = {o.transform().position(), o.transform().rotation()};
  });
}

void SceneRenderer::onFixedStepEnd(World& world) {
  forEachDrawn(world, [&](GameObject& o) {
    auto found = history_.find(&o);
    if (found == history_.end() || found->second.object.get() != &o) return;  // made during the step
    found->second.after = {o.transform().position(), o.transform().rotation()};
    found->second.stepped = true;
  });
}

void SceneRenderer::onFrameEnd(World&) {
  std::erase_if(history_, [](const auto& entry) { return entry.second.object.get() != entry.first; });
}

void SceneRenderer::onSceneUnloaded(World&) { history_.clear(); }

glm::mat4 SceneRenderer::drawMatrix(GameObject& o) {
  glm::mat4 now = o.transform().localToWorldMatrix();
  auto found = history_.find(&o);
  if (found == history_.end() || !found->second.stepped || found->second.object.get() != &o) return now;
  const History& h = found->second;
  glm::vec3 p = o.transform().position();
  glm::quat q = o.transform().rotation();
  if (!samePose(p, q, h.after.position, h.after.rotation)) return now;  // moved since the step
  // Still between the two steps: its own matrix, exactly. Carrying it through the mix below would
  // move it by a float step as the fraction changes, and still scenery would look as if it moved.
  if (samePose(h.before.position, h.before.rotation, p, q)) return now;
  const float t = fraction_;
  // With x at 2 before and 3 after, a fraction of 0.25 draws at 2.25.
  glm::vec3 drawnAt = glm::mix(h.before.position, h.after.position, t);
  glm::quat drawnTurn = glm::slerp(h.before.rotation, h.after.rotation, t);
  // Carry the current matrix (with its scale) from the current pose to the drawn one.
  glm::mat4 back = glm::mat4_cast(glm::inverse(q)) * glm::translate(glm::mat4(1.0f), -p);
  glm::mat4 forth = glm::translate(glm::mat4(1.0f), drawnAt) * glm::mat4_cast(drawnTurn);
  // Applied right to left: now places the mesh, back takes it to the origin and undoes the turn,
  // forth sets it at the drawn pose. With no turn, p.x 3 and drawnAt.x 2.25, the mesh shifts by
  // -0.75.
  return forth * back * now;
}

RenderFrame SceneRenderer::frame(World& world) {
  // Must come before the walk, since drawMatrix reads it for the meshes and the camera alike.
  fraction_ = world.stepFraction();
  RenderFrame f;
  bool haveCamera = false;
  bool haveLight = false;
  forEachDrawn(world, [&](GameObject& o) {
    if (auto* r = o.getComponent<MeshRenderer>(); r != nullptr && r->enabled() && r->mesh) {
      f.items.push_back({r->mesh.get(), r->materials, drawMatrix(o), r->castShadows});
    }
    if (auto* p = o.getComponent<ParticleSystem>(); p != nullptr && p->enabled() && p->effect() != nullptr) {
      f.particles.push_back(p->effect());
    }
    // The first enabled camera in walk order wins, parents before their children; disabled ones
    // are passed over.
    if (auto* c = o.getComponent<Camera>(); c != nullptr && c->enabled() && !haveCamera) {
      haveCamera = true;
      glm::mat4 m = drawMatrix(o);
      f.camera.position = glm::vec3(m[3]);
      // Scale would spoil the quaternion, so each axis is brought to unit length first.
      f.camera.rotation = glm::quat_cast(glm::mat3(
          glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])), glm::normalize(glm::vec3(m[2]))));
      f.camera.fieldOfView = c->fieldOfView;
      f.camera.nearPlane = c->nearClipPlane;
      f.camera.farPlane = c->farClipPlane;
      f.camera.background = c->backgroundColor;
      f.fog = {c->fog, c->fogStart, c->fogEnd};
    }
    if (auto* l = o.getComponent<Light>(); l != nullptr && l->enabled() && !haveLight) {
      haveLight = true;
      // Taken from the current transform, not blended between steps like the camera.
      f.light.direction = o.transform().forward();
      f.light.color = l->color;
      f.light.intensity = l->intensity;
      f.light.ambient = l->ambient;
      // LightView has no shadow switch, so shadows turned off travel as strength 0.
      f.light.shadowStrength = l->shadows ? l->shadowStrength : 0.0f;
      f.light.shadowDistance = l->shadowDistance;
    }
  });
  // The flag is not reset here, so later frames without a camera stay quiet and keep CameraView's
  // defaults.
  if (!haveCamera && !warnedNoCamera_) {
    warnedNoCamera_ = true;
    log::warn("Render: the scene has no camera; drawing from a default view");
  }
  return f;
}

}  // namespace rc

#pragma once
// SceneRenderer: turns the live objects of a World into a RenderFrame, drawing objects moved in
// physics steps between their last two steps.
//
//   world.addSystem(std::make_unique<SceneRenderer>());
//   // each frame, after world.advance(dt):
//   auto* scene = world.system<SceneRenderer>();
//   renderer->render(scene->frame(world), &ui);
//
// Before each fixed step it notes where every drawn object is, and after the step where it went.
// An object whose pose is still the one the last step left draws at
// lerp(before, after, world.stepFraction()), so motion run at 50 steps a second looks smooth at
// any refresh rate; an object moved since (in update), or not moved by the step, draws with its
// own matrix, bit for bit the same from frame to frame. Logic always reads the
// current values. The frame's pointers are valid until the World next changes.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>

#include "platform/core/Handle.h"
#include "platform/core/WorldSystem.h"
#include "platform/render/RenderFrame.h"

namespace rc {

class GameObject;

class SceneRenderer final : public WorldSystem {
 public:
  /// The 3D view of the World now: its first camera and light, every enabled MeshRenderer and
  /// ParticleSystem of an active object. Without a camera a default view is used (one warning).
  RenderFrame frame(World& world);

  void onFixedStepBegin(World& world) override;
  void onFixedStepEnd(World& world) override;
  void onFrameEnd(World& world) override;
  void onSceneUnloaded(World& world) override;

 private:
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  struct History {
    Handle<GameObject> object;
    Pose before;
    Pose after;
    bool stepped = false;
  };

  template <class Visit>
  void forEachDrawn(World& world, Visit&& visit);
  glm::mat4 drawMatrix(GameObject& object);

  std::unordered_map<const GameObject*, History> history_;
  float fraction_ = 0.0f;  // the World's step fraction while a frame is made
  bool warnedNoCamera_ = false;
};

}  // namespace rc

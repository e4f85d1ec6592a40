#pragma once
// WorldSystem: an engine service that the World drives at fixed points of every frame
// (physics, input dispatch, render interpolation). Game components never derive from it; the one
// system above the engine is the cloud's leaderboard client, which runs beside the frame.
//
//   class PhysicsWorld : public WorldSystem {
//     void onSimulate(World& w, float dt) override { ...step Bullet... }
//     void onFixedStepEnd(World& w) override { ...dispatch contact reports... }
//   };
//   world.addSystem(std::make_unique<PhysicsWorld>());

namespace rc {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// Start of a frame, before any fixed step (queued input is dispatched here).
  virtual void onFrameBegin(World&) {}
  /// Start of a fixed step, before the simulation (transforms are still those of the last step).
  virtual void onFixedStepBegin(World&) {}
  /// The simulation of one fixed step of `dt` seconds; runs before every fixedUpdate.
  virtual void onSimulate(World&, float /*dt*/) {}
  /// After every fixedUpdate of the step: contact reports go out here.
  virtual void onFixedStepEnd(World&) {}
  /// End of a frame, after destruction and any scene switch.
  virtual void onFrameEnd(World&) {}
  /// The scene's objects were torn down (a scene load or the World's end).
  virtual void onSceneUnloaded(World&) {}
};

}  // namespace rc

#pragma once
// One frame of the 3D view as plain values: the camera, the light, and what to draw.
//
//   rc::RenderFrame frame;
//   frame.camera = {.position = {-4, 3, 0}, .rotation = rc::lookRotation({4, -3, 0}), .fieldOfView = 60};
//   frame.light.direction = glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f));
//   frame.items.push_back({.mesh = &boiler, .materials = boilerMaterials, .model = matrix});
//   frame.particles.push_back(&sparkle);
//   renderer.render(frame, &uiList);
//
// Pointers and spans are read during `render` only; nothing is kept. The world is the game's
// left-handed one (x right, y up, z forward), and faces wind clockwise seen from their front.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEffect.h"

namespace rc {

struct CameraView {
  glm::vec3 position{0.0f, 2.0f, -10.0f};
  /// Looks along rotation × +z with rotation × +y up.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearPlane = 0.3f;
  float farPlane = 500.0f;
  /// Clears the picture and is the colour that fog fades to.
  glm::vec4 background{0.55f, 0.78f, 0.95f, 1.0f};
};

struct LightView {
  /// The way the sunlight travels (pointing down for a sun above).
  glm::vec3 direction{0.35f, -0.8f, 0.45f};
  glm::vec3 color{1.0f, 0.97f, 0.9f};
  float intensity = 1.0f;
  /// Light that reaches every face, shadowed or not.
  glm::vec3 ambient{0.42f, 0.45f, 0.52f};
  /// How dark shadows are, 0 (none) to 1 (only ambient light).
  float shadowStrength = 0.75f;
  /// Shadows are drawn for this many units in front of the camera.
  float shadowDistance = 40.0f;
};

struct FogView {
  bool enabled = true;
  /// Linear fog from `start` to `end` units from the camera, toward the background colour.
  float start = 25.0f;
  float end = 70.0f;
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  /// One per sub-mesh; sub-meshes past the end use the last one. Empty: a plain white material.
  std::span<const Material> materials{};
  glm::mat4 model{1.0f};
  bool castShadows = true;
};

struct RenderFrame {
  CameraView camera{};
  LightView light{};
  FogView fog{};
  std::vector<DrawItem> items{};
  std::vector<const ParticleEffect*> particles{};
};

/// What the last frame cost, for benchmarks and the quality tuning.
struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int items = 0;
  int particles = 0;
  /// Points of still scenery merged anew this frame.
  int bakedPoints = 0;
  /// 1 when the shadow map was drawn this frame (not when last frame's still served).
  int shadowPasses = 0;
};

}  // namespace rc

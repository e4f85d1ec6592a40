#pragma once
// Light: the sun — one directional light shining along its object's forward axis — and the
// ambient light of the scene.
//
//   auto& sun = createObject("Directional Light").addComponent<Light>();
//   sun.transform().setRotation(eulerToQuat({50, -30, 0}));
//   sun.color = {1, 0.95f, 0.85f};
//   sun.shadowStrength = 0.7f;
//
// SceneRenderer uses the first enabled Light of an active object; without one the scene keeps
// a default sun.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rc {

class Light : public Component {
 public:
  glm::vec3 color{1.0f, 0.97f, 0.9f};
  float intensity = 1.0f;
  /// Light reaching every face, in shadow or not.
  glm::vec3 ambient{0.42f, 0.45f, 0.52f};
  /// Whether the sun casts shadows (the quality level may still switch them off).
  bool shadows = true;
  /// 0 (no shadow) to 1 (shadowed faces get only ambient light).
  float shadowStrength = 0.75f;
  /// Shadows are drawn this many units in front of the camera.
  float shadowDistance = 40.0f;
};

}  // namespace rc

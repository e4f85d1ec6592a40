#pragma once
// Camera: the view the scene is drawn from, at its object's place, looking along its forward axis.
//
//   auto& cam = createObject("Main Camera").addComponent<Camera>();
//   cam.fieldOfView = 55;
//   cam.backgroundColor = {0.55f, 0.78f, 0.95f, 1};    // the sky, and the colour fog fades to
//   cam.transform().setPosition({-4, 3, -2});
//
// SceneRenderer draws through the first enabled Camera of an active object, in scene order.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rc {

class Camera : public Component {
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 500.0f;
  glm::vec4 backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
  /// Linear fog toward the background colour between these distances.
  bool fog = true;
  float fogStart = 25.0f;
  float fogEnd = 70.0f;
};

}  // namespace rc

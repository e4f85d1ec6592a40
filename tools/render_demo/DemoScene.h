#pragma once
// A small low-poly test scene for the renderer: a train on rails with sleepers, coins, a striped
// barricade, grass, trees, sparkles and a HUD. Used by the render demo, the window test and the
// renderer benchmark, so they all look at the same picture.
//
//   rc::DemoScene scene;
//   scene.step(1.0f / 60.0f);                 // moves the coins and the particles
//   rc::RenderFrame frame = scene.frame();
//   rc::UiDrawList ui(fonts, scaler.scaleFactor(size));
//   scene.drawUi(ui, scaler.canvasSize(size));
//   renderer->render(frame, &ui);

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/UiDrawList.h"

namespace rc {

class DemoScene {
 public:
  DemoScene();

  /// Advances the spinning coins and the particle effects by `dt` seconds.
  void step(float dt);
  /// The 3D view of the current moment.
  RenderFrame frame() const;
  /// The running HUD over a canvas of `canvas` units, with the charge bar at `charge` (0..1).
  void drawUi(UiDrawList& ui, glm::vec2 canvas, float charge = 0.5f) const;

 private:
  struct Object {
    std::shared_ptr<Mesh> mesh;
    std::vector<Material> materials;
    glm::mat4 model;
    bool castShadows = true;
  };

  void add(std::shared_ptr<Mesh> mesh, glm::vec4 color, glm::mat4 model, bool castShadows = true);

  std::vector<Object> objects_;
  std::shared_ptr<Mesh> coin_;
  std::vector<glm::vec3> coinPlaces_;
  std::unique_ptr<ParticleEffect> sparkle_;
  std::unique_ptr<ParticleEffect> smoke_;
  std::vector<Material> coinMaterial_;
  float time_ = 0.0f;
};

}  // namespace rc

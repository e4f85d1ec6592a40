#pragma once
// MeshRenderer: draws a mesh at its object's place with one material per sub-mesh.
//
//   auto& look = coin.addComponent<MeshRenderer>();
//   look.mesh = coinMesh;                                // shared by every coin
//   look.materials = {Material{.color = {1, 0.8f, 0.2f, 1}}};
//   look.castShadows = false;                            // the merged track casts none
//   look.setEnabled(false);                              // hidden, still there
//
// SceneRenderer draws every enabled MeshRenderer of an active object; a missing mesh draws nothing.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace rc {

class MeshRenderer : public Component {
 public:
  /// The mesh drawn (shared: changing it changes every renderer that holds it).
  std::shared_ptr<Mesh> mesh;
  /// One material per sub-mesh; sub-meshes past the end use the last, none draws plain white.
  std::vector<Material> materials;
  /// Whether it darkens what lies behind it from the sun.
  bool castShadows = true;

  /// The first material, made (white) when there is none.
  Material& material();
};

}  // namespace rc

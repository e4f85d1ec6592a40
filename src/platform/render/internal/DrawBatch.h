#pragma once
// One draw of the renderer: a mesh part with one picture and pass settings, and every place it is
// drawn at (internal to the render library).

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace rc {

struct Instance {
  glm::mat4 model;
  glm::vec4 tint;
};

struct Batch {
  const Mesh* mesh;
  int subMesh;
  const Texture* texture;
  bool lit;
  bool doubleSided;
  bool blended;
  bool castShadows;
  std::vector<Instance> instances;
  std::size_t firstInstance = 0;
  float order = 0.0f;  // opaque: near and small first; blended: far first
};

}  // namespace rc

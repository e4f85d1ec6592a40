/*
 * Hands out an editable reference into `materials`, valid until that list reallocates.
 */
#include "platform/render/MeshRenderer.h"

namespace rc {

Material& MeshRenderer::material() {
  if (materials.empty()) materials.emplace_back();
  return materials.front();
}

}  // namespace rc

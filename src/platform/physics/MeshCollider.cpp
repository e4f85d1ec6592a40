/*
 * Stores a mesh and counts its replacements.
 */
#include "platform/physics/MeshCollider.h"

namespace rc {

void MeshCollider::setMesh(std::vector<Vec3> points, std::vector<std::uint32_t> indices) {
  points_ = std::move(points);
  indices_ = std::move(indices);
  // Shapes compare the vectors' addresses, which never change; this count does.
  ++version_;
}

}  // namespace rc

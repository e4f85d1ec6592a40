/*
 * Copies the displayed mesh, inverts the copy through Process() and puts it in place of the shared
 * one. Without a display or mesh, nothing happens.
 */
#include "game/scenery/MeshInverter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace rc {

void MeshInverter::start() {
  // The engine has one mesh display (MeshRenderer); there is no separate skinned renderer.
  MeshRenderer* display = gameObject().getComponent<MeshRenderer>();
  if (!display || !display->mesh) return;
  auto copy = std::make_shared<Mesh>(*display->mesh);
  Process(*copy);
  display->mesh = std::move(copy);
}

void MeshInverter::Process(Mesh& mesh) const {
  if (InvertFaces) {
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
      const Topology topology = mesh.topology(s);
      std::vector<std::uint32_t> indices = mesh.indices(s);
      if (topology == Topology::Triangles) {
        // Swapping two corners reverses the winding: 0, 1, 2 becomes 1, 0, 2. The bound leaves an
        // incomplete last triangle untouched.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i], indices[i + 1]);
      } else if (topology == Topology::Quads) {
        // Reversing all four keeps neighbouring corners adjacent: 0, 1, 2, 3 becomes 3, 2, 1, 0.
        for (std::size_t i = 0; i + 3 < indices.size(); i += 4) std::reverse(indices.begin() + i, indices.begin() + i + 4);
      }
      // The edits were made on a local vector, so they reach the mesh only through this call.
      mesh.setIndices(std::move(indices), topology, s);
    }
  }
  if (InvertNormals) {
    std::vector<glm::vec3> normals = mesh.normals();
    for (glm::vec3& n : normals) n = -n;
    mesh.setNormals(std::move(normals));
  }
}

}  // namespace rc

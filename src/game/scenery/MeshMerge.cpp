#include "game/scenery/MeshMerge.h"

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace rc {

MeshRenderer& mergeMeshesInto(GameObject& holder) {
  std::vector<CombineEntry> entries;
  std::vector<std::shared_ptr<Mesh>> keepAlive;  // a source may drop its mesh when deactivated
  std::vector<Material> firstMaterials;
  for (MeshRenderer* display : holder.getComponentsInChildren<MeshRenderer>(false)) {
    if (display->mesh) {
      if (firstMaterials.empty()) firstMaterials = display->materials;
      keepAlive.push_back(display->mesh);
      entries.push_back({display->mesh.get(), display->transform().localToWorldMatrix()});
    }
    // The holder's own object stays active: deactivating it would end the merge routine that
    // runs on it; it is active again after the merge either way.
    if (&display->gameObject() != &holder) display->gameObject().setActive(false);
  }
  MeshRenderer* own = holder.getComponent<MeshRenderer>();
  if (!own) {
    own = &holder.addComponent<MeshRenderer>();
    own->materials = firstMaterials;
  }
  own->mesh = std::make_shared<Mesh>(Mesh::combine(entries, true));
  own->setEnabled(true);
  holder.setActive(true);
  for (const auto& child : holder.children()) destroy(*child);
  return *own;
}

void clearMergedMesh(GameObject& holder) {
  if (MeshRenderer* own = holder.getComponent<MeshRenderer>()) {
    own->mesh.reset();
    own->setEnabled(false);
  }
}

}  // namespace rc

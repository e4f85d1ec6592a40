/*
 * Schedules a mesh merge through a routine, then sets the holder's y and z to 0, which carries the
 * merged mesh along.
 */
#include "game/scenery/meshCombineUvodni.h"

#include "game/scenery/MeshMerge.h"
#include "platform/core/GameObject.h"

namespace rc {

void meshCombineUvodni::Ted() { startRoutine(MeshniToZaVterinu()); }

Routine meshCombineUvodni::MeshniToZaVterinu() {
  co_await WaitForSeconds{2.0f};
  MeshniTo();
}

void meshCombineUvodni::MeshniTo() {
  mergeMeshesInto(gameObject());
  transform().setPosition({transform().position().x, 0, 0});
}

}  // namespace rc

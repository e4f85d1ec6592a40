#pragma once
// meshCombineUvodni: the merge of meshCombine for the opening scenery (Czech: uvodni, opening):
// the same merge two seconds after Ted(), then the holder keeps only its x (y and z go to 0).
// Nothing in the game calls Ted(); a scene wires it where it wants the merge.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rc {

class meshCombineUvodni : public Component {
 public:
  void Ted();
  Routine MeshniToZaVterinu();
  void MeshniTo();
};

}  // namespace rc

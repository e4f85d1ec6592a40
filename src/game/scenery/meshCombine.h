#pragma once
// meshCombine: merges the segments a hand-made track drawer laid under its holder into one mesh
// on the holder, two seconds after the drawer's last segment, so the finished track is one draw
// per material instead of hundreds; the merged track casts no shadows. A holder not at x = 0 is
// then moved back by one track piece (2.5 units) per level of the run.
//
//   holder.addComponent<MeshRenderer>().materials = {railMaterial};
//   drawer.holder2 = &holder.addComponent<meshCombine>();   // the drawer calls Ted() when done

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rc {

class meshCombine : public Component {
 public:
  /// Starts the merge (Czech: now) with the game controller's current level.
  void Ted();
  /// Waits 2 seconds, then merges (Czech: merge it in a second).
  Routine MeshniToZaVterinu(float lvl);
  /// The merge itself (Czech: merge it).
  void MeshniTo(float lvl);
  /// Drops a pending merge and the mesh of an earlier one, before the drawer lays the track anew.
  void cancelMerge();
};

}  // namespace rc

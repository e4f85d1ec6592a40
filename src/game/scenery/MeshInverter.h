#pragma once
// MeshInverter: turns its object's model inside out before the first frame (reversed faces and
// normals), on a copy: the shared mesh itself, which other objects may draw, is left untouched.

#include "platform/core/Component.h"

namespace rc {

class Mesh;

class MeshInverter : public Component {
 public:
  /// Reverse the winding of every face.
  bool InvertFaces = true;
  /// Point every normal the other way.
  bool InvertNormals = true;

  /// Inverts `mesh` in place as the flags say: triangles swap their first two indices, quads
  /// reverse their four, other topologies stay; normals are negated.
  void Process(Mesh& mesh) const;

 protected:
  void start() override;
};

}  // namespace rc

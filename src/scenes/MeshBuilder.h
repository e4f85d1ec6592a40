#pragma once
// MeshBuilder: gathers coloured, flat-shaded faces of simple solids into one mesh, for the game's
// low-poly models (one mesh and one draw per model, the colours in the vertices).
//
//   MeshBuilder b;
//   b.box({0, 0.1f, 0}, {0.16f, 0.08f, 0.26f}, theme.trainBody);
//   b.cylinder({0, 0.12f, -0.03f}, {0, 0.12f, 0.14f}, 0.045f, 10, theme.trainBody, theme.trainTrim);
//   b.setTransform(glm::rotate(Mat4(1), angle, Vec3(0, 1, 0)));   // the next parts turned
//   std::shared_ptr<Mesh> engine = b.build();
//
// Every face gets its own points, so recomputed normals are per face. Faces are wound so that they
// look away from the middle of the solid they belong to (the renderer hides faces seen from behind).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace rc {

/// `colour` brighter (`factor` above 1) or darker (below 1), each channel at most 1, its opacity kept:
/// the lit and the shaded side of one part.
inline Vec4 shade(Vec4 colour, float factor) {
  return {glm::min(Vec3(colour) * factor, Vec3(1.0f)), colour.a};
}

class MeshBuilder {
 public:
  /// The matrix applied to every point added from now on (identity at first).
  void setTransform(const Mat4& transform) { transform_ = transform; }
  /// Faces added from now on glow (true) or take the light (false, at first). Glowing faces go
  /// to sub-mesh 1, which the model's renderer draws unlit (glowMaterials()).
  void setGlow(bool glow) { glow_ = glow; }

  /// One triangle facing away from `inside`.
  void triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 colour, Vec3 inside);
  /// One flat quad (corners in order around it) facing away from `inside`.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 colour, Vec3 inside);
  /// An axis-aligned box around `centre`.
  void box(Vec3 centre, Vec3 size, Vec4 colour);
  /// A box whose top face is `topColour` and whose other faces are `colour`.
  void box(Vec3 centre, Vec3 size, Vec4 colour, Vec4 topColour);
  /// A prism of `sides` flat faces from `from` to `to` (wheels, boiler, chimney, coin), with caps.
  void cylinder(Vec3 from, Vec3 to, float radius, int sides, Vec4 sideColour, Vec4 capColour);
  /// A cone of `sides` faces from a base circle around `base` to `tip`, with its base closed.
  void cone(Vec3 base, Vec3 tip, float radius, int sides, Vec4 colour);
  /// An eight-faced lump around `centre` with half sizes `extent` (rocks, nuggets).
  void lump(Vec3 centre, Vec3 extent, Vec4 colour);
  /// A faceted ball around `centre` with half sizes `extent`: six sides round, four bands up
  /// (cloud puffs, bushes).
  void ball(Vec3 centre, Vec3 extent, Vec4 colour);

  /// The mesh of every face added so far, its normals computed: sub-mesh 0 the lit faces, and
  /// sub-mesh 1 the glowing ones when there are any.
  std::shared_ptr<Mesh> build() const;

 private:
  Vec3 place(Vec3 p) const { return Vec3(transform_ * Vec4(p, 1.0f)); }

  Mat4 transform_{1.0f};
  bool glow_ = false;
  std::vector<Vec3> points_;
  std::vector<Vec4> colours_;
  std::vector<bool> glowing_;  // per triangle
};

}  // namespace rc

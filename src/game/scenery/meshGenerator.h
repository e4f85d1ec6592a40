#pragma once
// meshGenerator: the terrain of a ground tile — a flat grid of `xSize` × `zSize` cells into which
// some tiles get noise-shaped hollows (ponds) away from the edges — built before the tile's first
// frame and shown by the object's MeshRenderer. Wherever the surface leaves height 0 a marker
// (`colliderPrefab`, e.g. a "water" trigger) is placed at ground level under `holder`.
//
//   GameObject& terrain = tile.addChild("teren");
//   terrain.transform().setLocalScale(Vec3(0.25f));     // 20 cells of 1 span 5 units
//   terrain.addComponent<MeshRenderer>();
//   auto& gen = terrain.addComponent<meshGenerator>();
//   gen.colliderPrefab = waterMarker;
//   gen.holder = &tile;
//   gen.perlinX = gen.perlinZ = 0.3f;
//   gen.cetnost = 40;                                  // 40 tiles in 99 get ponds
//
// A point (xi, zi) samples noise at (J + perlinX·xi + 7.31·time, perlinZ·zi + 7.31·time), J a new
// draw in [0.1, 0.5] and `time` the whole seconds since the start (at least 1), so every tile differs. A
// value at or above `kvocient` sinks it by value × `hloubka`, only strictly inside the margins
// `xokraj` and `zokraj` (+ `zokrajvnitrni` at the far edge); the height is `vyska` plus that, at most
// `maxVyska`. Marker positions use a quarter of the grid coordinates: the object is expected to be
// shown at a quarter of its size. Czech: posun = shift, okraj = edge, vnitrni = inner, kvocient =
// threshold, hloubka = depth, vyska = height, sirka = width, navazovat = join up, cetnost = frequency,
// teren = terrain. In editing mode (`editor`) the shape is rebuilt every second, 1000 times.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace rc {

class meshGenerator : public Component {
 public:
  Template colliderPrefab;
  Handle<GameObject> holder;
  int xSize = 20;
  int zSize = 20;
  int zPosun = 0;
  int xokraj = 1;
  int zokraj = 1;
  int zokrajvnitrni = 0;
  float perlinX = 0;
  float perlinZ = 0;
  float kvocient = 0.5f;
  float hloubka = -3;
  float vyska = 0;
  float maxVyska = 2;
  float sirka = 1;
  float velikostCollideru = 1;
  bool navazovat = false;
  int cetnost = 0;
  bool editor = false;

  /// Builds the grid points, their markers and the triangles.
  void CreateShape();
  /// Hands the current shape to the mesh: clears it, sets points and triangles, recomputes normals.
  void UpdateMesh();

  /// Whether this tile got hollows (decided at start).
  bool teren() const { return teren_; }
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }

 protected:
  void start() override;
  void update() override;

 private:
  float hollow(int xi, int zi);
  void placeMarker(int xi, int zi);
  Routine cykluj();

  std::shared_ptr<Mesh> mesh_;
  int time_ = 1;
  std::vector<Vec3> vertices_;
  std::vector<std::uint32_t> triangles_;
  bool teren_ = false;
};

}  // namespace rc

#include "game/scenery/meshGenerator.h"

#include <algorithm>

#include "game/scenery/EditingMode.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Perlin.h"
#include "platform/math/Random.h"
#include "platform/render/MeshRenderer.h"

namespace rc {
namespace {

// Markers lie under their points when the surface is shown at a quarter of its size.
constexpr float kMarkerFactor = 0.25f;
// How far one second moves the noise window (an odd step, so windows never line up).
constexpr float kTimeShift = 7.31f;

}  // namespace

void meshGenerator::start() {
  time_ = static_cast<int>(Time::time());
  mesh_ = std::make_shared<Mesh>();
  if (auto* look = gameObject().getComponent<MeshRenderer>()) look->mesh = mesh_;
  teren_ = cetnost >= Random::looks().range(1, 100);
  if (editor) {
    startRoutine(cykluj());
    return;
  }
  CreateShape();
  UpdateMesh();
}

void meshGenerator::update() {
  if (editor) UpdateMesh();
}

Routine meshGenerator::cykluj() {
  for (int build = 0; build < kEditorBuilds; ++build) {
    CreateShape();
    co_await WaitForSeconds{kEditorPeriod};
  }
}

float meshGenerator::hollow(int xi, int zi) {
  const float j = Random::looks().range(0.1f, 0.5f);
  const float t = static_cast<float>(time_);
  // The seconds shift the noise window, so each tile gets ponds of its own; they never scale the
  // frequencies, which would break the ponds into single pits after a minute of play.
  const float n = Perlin::noise(j + perlinX * static_cast<float>(xi) + t * kTimeShift,
                                perlinZ * static_cast<float>(zi) + t * kTimeShift);
  float h = n >= kvocient ? n * hloubka : 0.0f;
  const bool inside =
      xokraj < xi && xi < xSize - xokraj && zokraj < zi && zi < zSize - zokraj - zokrajvnitrni;
  if (!inside) h = 0;
  if (navazovat) {
    if (xi == 0 || xi == xSize) h = 0;
    if (zi == 0) h = -2;
  }
  return teren_ ? h : 0.0f;
}

void meshGenerator::placeMarker(int xi, int zi) {
  if (!colliderPrefab.isValid()) return;
  const Vec3 p = transform().position();
  const Vec3 at{p.x + kMarkerFactor * sirka * static_cast<float>(xi), 0.0f,
                p.z + kMarkerFactor * (sirka * static_cast<float>(zi) - static_cast<float>(zPosun))};
  if (GameObject* marker = instantiate(colliderPrefab, at, transform().rotation(), holder.get())) {
    marker->transform().setLocalScale(Vec3(sirka + velikostCollideru));
  }
}

void meshGenerator::CreateShape() {
  if (time_ == 0) time_ = 1;
  const int columns = std::max(xSize, 0);
  const int rows = std::max(zSize, 0);
  vertices_.clear();
  vertices_.reserve(static_cast<std::size_t>((columns + 1) * (rows + 1)));
  for (int zi = 0; zi <= rows; ++zi) {
    for (int xi = 0; xi <= columns; ++xi) {
      const float y = std::min(vyska + hollow(xi, zi), maxVyska);
      vertices_.emplace_back(sirka * static_cast<float>(xi), y,
                             sirka * static_cast<float>(zi) - static_cast<float>(zPosun));
      if (y != 0.0f) placeMarker(xi, zi);
    }
  }
  triangles_.clear();
  triangles_.reserve(static_cast<std::size_t>(6 * columns * rows));
  const auto width = static_cast<std::uint32_t>(columns);
  for (int zi = 0; zi < rows; ++zi) {
    for (int xi = 0; xi < columns; ++xi) {
      const auto v = static_cast<std::uint32_t>(zi * (columns + 1) + xi);
      triangles_.insert(triangles_.end(), {v, v + width + 1, v + 1, v + 1, v + width + 1, v + width + 2});
    }
  }
}

void meshGenerator::UpdateMesh() {
  if (!mesh_) return;
  mesh_->clear();
  mesh_->setVertices(vertices_);
  mesh_->setTriangles(triangles_);
  mesh_->recalculateNormals();
}

}  // namespace rc

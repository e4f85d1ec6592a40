#include "scenes/TrackScenery.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/track/TrackPathHolder.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GameLooks.h"
#include "scenes/Meshes.h"

namespace rc {
namespace {

// The line is sampled this often along the path (world units).
constexpr float kStep = 0.05f;

}  // namespace

void TrackScenery::start() {
  if (!GameLooks::ownMeshesBuilt()) return;
  const TrackPathHolder* holder = path.get();
  auto* look = gameObject().getComponent<MeshRenderer>();
  if (!holder || !look || holder->length() <= 0) return;
  std::vector<Vec3> line;
  for (float d = 0; d <= holder->length(); d += kStep)
    line.push_back(holder->pointAtDistance(d, EndOfPath::Stop));
  // Each piece starts at its own x, which picks its layout.
  const auto seed = static_cast<std::uint32_t>(std::lround(transform().position().x * 8.0f) + 100000);
  look->mesh = trackSideMesh(GameLooks::standard().theme, line, transform().worldToLocalMatrix(), seed);
}

}  // namespace rc

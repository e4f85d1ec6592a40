/*
 * Samples noise over a grid and instantiates a cube wherever it reaches the threshold. start()
 * gives the object's renderer an empty mesh, then builds once or, in editing mode, leaves repeated
 * builds to a routine.
 */
#include "game/scenery/cloudGenerator.h"

#include <memory>

#include "game/scenery/EditingMode.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Perlin.h"
#include "platform/render/MeshRenderer.h"

namespace rc {
namespace {

constexpr float kSpacing = 0.12f;
constexpr float kRise = 0.7f;

}  // namespace

void cloudGenerator::start() {
  if (auto* look = gameObject().getComponent<MeshRenderer>()) look->mesh = std::make_shared<Mesh>();
  if (editor) {
    startRoutine(cykluj());
    return;
  }
  build();
}

Routine cloudGenerator::cykluj() {
  for (int i = 0; i < kEditorBuilds; ++i) {
    build();
    co_await WaitForSeconds{kEditorPeriod};
  }
}

void cloudGenerator::build() {
  if (!trigerCube.isValid()) return;
  const Vec3 origin = transform().position();
  const Quat turn = transform().rotation();
  // Both bounds are inclusive, so a size of 20 by 20 samples 21 × 21 = 441 points.
  for (int zi = 0; zi <= zSize; ++zi) {
    for (int xi = 0; xi <= xSize; ++xi) {
      const float n = Perlin::noise(perlinX * static_cast<float>(xi), perlinZ * static_cast<float>(zi));
      if (n < kvocient) continue;
      // The offset follows the world axes; the generator's rotation turns each cube but not the
      // grid. With hloubka -3, noise of 0.6 gives a height of -2.58.
      const Vec3 offset{kSpacing * static_cast<float>(xi), hloubka + kRise * n,
                        kSpacing * static_cast<float>(zi)};
      instantiate(trigerCube, origin + offset, turn, &gameObject());
    }
  }
}

void cloudGenerator::onTriggerEnter(GameObject&) { log::info("kolize"); }

}  // namespace rc

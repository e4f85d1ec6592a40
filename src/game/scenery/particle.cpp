#include "game/scenery/particle.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "progress/ProgressHandler.h"

namespace rc {

void particle::start() { ps = gameObject().getComponent<ParticleSystem>(); }

void particle::update() {
  ParticleSystem* system = ps.get();
  const ProgressHandler* progress = ProgressHandler::inst();
  if (!system || !progress) return;
  // The level in force (the renderer's settings), or the saved one in a run that draws nothing.
  const int level = progress->quality ? progress->quality->level() : progress->graphicQuality;
  system->setEmission(level != 0);
}

}  // namespace rc

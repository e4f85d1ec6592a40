#include "game/track/GenerateRails.h"

#include <algorithm>

#include "game/flow/GameController.h"
#include "game/track/RailSegment.h"
#include "game/track/TrackPathHolder.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"

namespace rc {

void GenerateRails::start() {
  if (!trackPath.isValid() || !segmentTemplate.isValid() || !holder.isValid()) return;
  const TrainController* train = TrainController::inst();
  const GameController* game = GameController::inst();
  const bool jumping = train && train->PowerUpJump > 0;
  const bool running = game && game->Level() > 0;
  if (!jumping && running) {
    startRoutine(Generate());
  } else {
    GenerateQuick();
  }
}

bool GenerateRails::keepsRhythm() const {
  if (!prazec || !GameController::inst()) return false;
  const Transform* piece = transform().parent();
  const Vec3 root = piece ? piece->position() : transform().position();
  return root.x >= 0;
}

float GenerateRails::prepare() {
  spacing = std::max(minSpacing, spacing);
  const GameController* game = GameController::inst();
  // A gap left by a piece with a wider spacing would start before the piece: start at its start.
  if (keepsRhythm() && game->prazec_vzdalenost > 0) return std::max(0.0f, spacing - game->prazec_vzdalenost);
  return 0;
}

float GenerateRails::placeCopy(const TrackPathHolder& path, float distance) {
  const float length = path.length();
  if (keepsRhythm()) GameController::inst()->prazec_vzdalenost = length - distance;
  GameObject* copy = instantiate(segmentTemplate, path.pointAtDistance(distance, EndOfPath::Loop),
                                 path.rotationAtDistance(distance, EndOfPath::Loop), holder.get());
  if (RailSegment* rail = copy ? copy->getComponentInChildren<RailSegment>(true) : nullptr) {
    rail->bend(path, distance, std::min(distance + spacing, length));
  }
  return distance + spacing;
}

void GenerateRails::GenerateQuick() {
  const TrackPathHolder* path = trackPath.get();
  if (!path) return;
  for (float d = prepare(); d < path->length();) d = placeCopy(*path, d);
}

Routine GenerateRails::Generate() {
  float d = prepare();
  // The path is asked for again after every wait: its piece may have gone meanwhile.
  for (const TrackPathHolder* path = trackPath.get(); path && d < path->length(); path = trackPath.get()) {
    d = placeCopy(*path, d);
    if (pauza == 0 && d < path->length()) d = placeCopy(*path, d);
    // A pause of 0 (or less) still gives the frame back: the laying resumes in the next frame.
    if (pauza > 0) {
      co_await WaitForSeconds{pauza};
    } else {
      co_await NextFrame{};
    }
  }
}

}  // namespace rc

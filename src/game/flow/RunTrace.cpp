/*
 * Turns game events into JSON lines for one process-wide sink. The short record() looks up the
 * train's speed, 0 without a train, and forwards to the full one, which adds step, level and
 * coins.
 */
#include "game/flow/RunTrace.h"

#include <fmt/format.h>

#include "game/flow/GameController.h"
#include "game/train/TrainController.h"
#include "platform/core/Time.h"
#include "progress/ProgressHandler.h"

namespace rc {
namespace {

RunTrace::Sink& sink() {
  // Built on first use, so setSink() works even during another file's static initialisation.
  static RunTrace::Sink s;
  return s;
}

}  // namespace

void RunTrace::setSink(Sink s) { sink() = std::move(s); }
bool RunTrace::enabled() { return static_cast<bool>(sink()); }

void RunTrace::record(const char* event) {
  if (!enabled()) return;
  const TrainController* train = TrainController::inst();
  record(event, train ? train->speed : 0.0f);
}

void RunTrace::record(const char* event, float speed) {
  if (!enabled()) return;
  const GameController* game = GameController::inst();
  const ProgressHandler* progress = ProgressHandler::inst();
  // Doubled braces are fmt's escape for literal ones; level or coins become 0 when their object is
  // absent.
  sink()(fmt::format(R"({{"step":{},"event":"{}","level":{},"coins":{},"speed":{:.4f}}})",
                     Time::fixedStepCount(), event, game ? game->Level() : 0, progress ? progress->coins : 0,
                     speed));
}

}  // namespace rc

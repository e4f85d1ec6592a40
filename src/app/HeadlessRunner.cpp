#include "app/HeadlessRunner.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "game/flow/GameController.h"
#include "game/flow/RunTrace.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/storage/AtomicFile.h"
#include "progress/ProgressHandler.h"
#include "scenes/GameSetup.h"

namespace rc {
namespace {

// Where the headless touch lands: the middle of the default window.
constexpr Vec2 kTouchPoint{540, 960};

}  // namespace

std::optional<std::vector<ReplayEvent>> parseReplay(const std::string& text, std::string& error) {
  std::vector<ReplayEvent> events;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind) || kind[0] == '#') continue;
    long step = -1;
    std::string rest;
    if ((kind != "down" && kind != "up") || !(words >> step) || step < 0 || (words >> rest)) {
      error = fmt::format("line {}: expected 'down STEP' or 'up STEP', got '{}'", number, line);
      return std::nullopt;
    }
    if (!events.empty() && step < events.back().step) {
      error = fmt::format("line {}: step {} is earlier than the line before", number, step);
      return std::nullopt;
    }
    events.push_back({kind == "down", step});
  }
  return events;
}

int HeadlessRunner::run() {
  std::vector<ReplayEvent> replay;
  if (!options_.replayFile.empty()) {
    std::optional<std::string> text = readFile(options_.replayFile);
    if (!text) {
      std::cerr << "rail-charge: cannot read the replay file " << options_.replayFile << "\n";
      return 2;
    }
    std::string error;
    auto parsed = parseReplay(*text, error);
    if (!parsed) {
      std::cerr << "rail-charge: " << options_.replayFile << ": " << error << "\n";
      return 2;
    }
    replay = std::move(*parsed);
  }
  if (options_.trace) RunTrace::setSink([](const std::string& line) { std::cout << line << '\n'; });

  std::ostringstream recorded;
  Input::reset();
  World world({.seed = options_.seed, .maxFixedStepsPerFrame = 8});
  setUpGameWorld(world);
  world.loadScene(firstSceneIndex());

  size_t next = 0;
  for (long frame = 0; frame < options_.frames; ++frame) {
    // Events of physics step S go in before the frame that runs step S.
    const long upcomingStep = world.fixedStepCount() + 1;
    for (; next < replay.size() && replay[next].step <= upcomingStep; ++next) {
      replay[next].down ? Input::pointerDown(kTouchPoint) : Input::pointerUp(kTouchPoint);
      recorded << (replay[next].down ? "down " : "up ") << upcomingStep << '\n';
    }
    world.advance(World::kFixedStep);
  }

  RunTrace::setSink({});
  if (!options_.recordFile.empty() && !writeFileAtomic(options_.recordFile, recorded.str())) return 2;
  const GameController* game = GameController::inst();
  const ProgressHandler* progress = ProgressHandler::inst();
  std::cout << fmt::format("frames={} steps={} level={} coins={} best={:.0f} status={}\n", options_.frames,
                           world.fixedStepCount(), game ? game->Level() : 0, progress ? progress->coins : 0,
                           progress ? progress->maxScore : 0.0f,
                           game ? statusName(game->GameStatus()) : "none");
  return 0;
}

}  // namespace rc

#pragma once
// RunVerdictText: one line saying how the service judged the player's latest reported run —
// "checking…" while the report waits for its replay, then ranked at its level, or why it was
// not ranked ("update the game" when the service replays another version of the game). On the
// game-over card it speaks of that run's own report only: a report sent before the card's scene
// started is not this run's.
//
//   auto& verdict = card.addComponent<RunVerdictText>();
//   verdict.text = &line;                         // filled every frame the report changes
//   std::string words = RunVerdictText::line(*service->latestReport());

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "services/cloud/GameService.h"

namespace rc {

class Text;

class RunVerdictText : public Component {
 public:
  /// Where the line goes ("" while there is nothing to say).
  Handle<Text> text;

  /// The words for `run` on one line: "checking…", ranked at its level, or not ranked and why.
  static std::string line(const GameService::RunState& run);

 protected:
  void awake() override;
  void update() override;

 private:
  int reportsBefore_ = 0;
};

}  // namespace rc

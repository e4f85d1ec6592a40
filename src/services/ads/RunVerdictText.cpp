#include "services/ads/RunVerdictText.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace rc {
namespace {

// One line, cut short past what the card and the board hold: the text widget centres a block of
// lines, not each line, so a verdict never breaks.
constexpr std::size_t kLineLength = 60;

std::string oneLine(std::string words) {
  if (words.size() > kLineLength) words = words.substr(0, kLineLength - 3) + "...";
  return words;
}

}  // namespace

std::string RunVerdictText::line(const GameService::RunState& run) {
  if (run.verified()) return "YOUR RUN IS RANKED: LEVEL " + std::to_string(run.level.value_or(0));
  if (run.needsUpdate()) return "YOUR RUN IS NOT RANKED: UPDATE THE GAME";
  if (run.refused()) return oneLine("NOT RANKED: " + run.reason);
  if (run.unsent()) return oneLine("NOT SENT: " + run.reason);
  return "YOUR RUN (LEVEL " + (run.reportedLevel ? std::to_string(*run.reportedLevel) : std::string("?")) +
         "): checking…";
}

void RunVerdictText::awake() {
  const auto* service = gameObject().world().system<GameService>();
  reportsBefore_ = service ? service->reportsSent() : 0;
}

void RunVerdictText::update() {
  Text* shown = text.get();
  const auto* service = gameObject().world().system<GameService>();
  if (!shown || !service) return;
  const bool own = service->reportsSent() > reportsBefore_ && service->latestReport();
  shown->text = own ? line(*service->latestReport()) : std::string();
}

}  // namespace rc

/*
 * Passes a run's input to the installed hooks and on to the game, from one shared set of hooks and
 * one shared list of named buttons. A player's click and a click made by name both go through the
 * button's onClick, so the hook hears either. The hooks are looked up at each input, so a new set
 * also serves buttons recorded earlier.
 */
#include "game/flow/RunInputs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/train/TrainController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace rc {
namespace {

struct RecordedButton {
  std::string action;
  Handle<Button> button;
};

RunInputHooks& hooks() {
  static RunInputHooks current;
  return current;
}

// Buttons of scenes already gone stay here until the next registration sweeps them out.
std::vector<RecordedButton>& buttons() {
  static std::vector<RecordedButton> all;
  return all;
}

}  // namespace

void RunInputs::setHooks(RunInputHooks next) { hooks() = std::move(next); }

void RunInputs::runStarts() {
  if (hooks().runStarts) hooks().runStarts();
}

void RunInputs::touch(bool down) {
  if (hooks().touched) hooks().touched(down);
  if (TrainController* train = TrainController::inst()) train->moveInput(down);
}

void RunInputs::recordClicks(Button& button, std::string action) {
  std::vector<RecordedButton>& all = buttons();
  all.erase(std::remove_if(all.begin(), all.end(), [](const RecordedButton& b) { return !b.button.get(); }), all.end());
  // The listener keeps its own copy of the name, because the original is moved into the list
  // below.
  button.onClick.attach(&button, [name = action] {
    if (hooks().clicked) hooks().clicked(name);
  });
  all.push_back({std::move(action), Handle<Button>(&button)});
}

bool RunInputs::click(std::string_view action) {
  // Taken by value: a click may build a scene whose buttons register while this one runs.
  const std::vector<RecordedButton> all = buttons();
  // Buttons are tried in the order they were recorded; a hidden or disabled one is passed over for
  // the next of the same name.
  for (const RecordedButton& recorded : all) {
    Button* button = recorded.button.get();
    if (recorded.action != action || !button || button->isDestroyed() || !button->isActiveAndEnabled() ||
        !button->interactable) {
      continue;
    }
    button->onClick.invoke();
    return true;
  }
  return false;
}

}  // namespace rc

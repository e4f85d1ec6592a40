#include "game/flow/GameManagerMW.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneIndexes.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rc {

void GameManagerMW::start() { LoadGame(); }

void GameManagerMW::LoadGame() {
  if (loading_) return;
  loading_ = true;
  if (GameObject* picture = loadingScreen.get()) picture->setActive(true);
  startRoutine(load());
}

float GameManagerMW::progress() const {
  // The scene load counts as one more step.
  const float total = static_cast<float>(steps.size() + 1);
  return (static_cast<float>(stepsDone_) + sceneShare_) / total;
}

void GameManagerMW::show(float share, const std::string& what) {
  if (Image* bar = progressBar.get()) bar->setFillAmount(share);
  if (Text* text = stepText.get()) text->text = what;
}

Routine GameManagerMW::load() {
  for (const LoadStep& step : steps) {
    // The picture with the step's name is presented before the step's work holds up a frame.
    show(progress(), step.name);
    co_await NextFrame{};
    if (step.run) step.run();
    ++stepsDone_;
  }
  show(progress(), sceneText);
  auto scene = gameObject().world().loadSceneAsync(sceneIndex(SceneIndexes::GAME));
  while (!scene->isDone) {
    sceneShare_ = scene->progress;
    show(progress(), sceneText);
    co_await NextFrame{};
  }
}

}  // namespace rc

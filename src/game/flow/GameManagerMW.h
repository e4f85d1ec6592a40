#pragma once
// GameManagerMW: the loader of the start-up scene. Before its first frame it shows the loading
// picture and starts loading the game scene: first the steps the scene gives it (building the
// shared models, ...), one per frame so the bar moves and every frame is presented, then the
// game scene itself in the background. No input is needed.
//
//   auto& loader = first.addComponent<GameManagerMW>();
//   loader.loadingScreen = &picture;
//   loader.progressBar = &bar;                      // filled by the share of the work done
//   loader.steps = {{"models", [] { GameLooks::standard(); }}};

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace rc {

class Image;
class Text;

class GameManagerMW : public Component {
 public:
  struct LoadStep {
    /// What the loading picture says while the step runs.
    std::string name;
    std::function<void()> run;
  };

  Handle<GameObject> loadingScreen;
  /// Filled from 0 to 1 as the steps and the scene load are done (optional).
  Handle<Image> progressBar;
  /// Shows the name of the step under way (optional).
  Handle<Text> stepText;
  /// Work done before the game scene is loaded, in order.
  std::vector<LoadStep> steps;
  /// What the picture says while the game scene itself loads.
  std::string sceneText = "LOADING";

  /// Shows the loading picture and loads the game scene after the steps.
  void LoadGame();
  /// Share of the loading done, 0..1.
  float progress() const;

 protected:
  void start() override;

 private:
  Routine load();
  void show(float share, const std::string& what);

  int stepsDone_ = 0;
  float sceneShare_ = 0;
  bool loading_ = false;
};

}  // namespace rc

/*
 * Puts up the loading picture and hands its screen, bar and text to a GameManagerMW, together with
 * the work to be done behind it.
 */
#include "scenes/FirstScene.h"

#include "game/flow/GameManagerMW.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "scenes/GameLooks.h"
#include "scenes/PersistentObjects.h"
#include "scenes/UiKit.h"

namespace rc {

void buildFirstScene(World& world, GameAudio* audio) {
  addPersistentObjects(world, audio);
  // The picture covers the screen; the camera only clears behind it in the picture's colour.
  auto& camera = world.createObject("Main Camera").addComponent<Camera>();
  const Color shade = palette::colour(palette::kShade);
  camera.backgroundColor = {shade.r, shade.g, shade.b, 1.0f};
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  LoadingPicture picture = addLoadingPicture(canvas, true);
  auto& loader = world.createObject("GameManager").addComponent<GameManagerMW>();
  loader.loadingScreen = &picture.screen;
  loader.progressBar = &picture.bar;
  loader.stepText = &picture.text;
  // A step pairs a caption with a callable. The returned reference can be dropped, since
  // standard() keeps its result in a static and later callers get the same meshes without building
  // them again.
  loader.steps = {
      {"BUILDING THE WORLD", [] { GameLooks::standard(); }},
  };
}

}  // namespace rc

/*
 * Copies three sky values to the camera once, at start; without a theme or a Camera the scene's
 * own values stay.
 */
#include "skins/setSkinSky.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "skins/SkinHandler.h"

namespace rc {

void setSkinSky::start() {
  const WorldSkin* skin = SkinHandler::activeSkin();
  Camera* camera = gameObject().getComponent<Camera>();
  if (!skin || !camera) return;
  camera->backgroundColor = skin->sky.colour;
  camera->fogStart = skin->sky.fogStart;
  camera->fogEnd = skin->sky.fogEnd;
}

}  // namespace rc

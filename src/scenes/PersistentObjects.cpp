#include "scenes/PersistentObjects.h"

#include "audio/AudioManager.h"
#include "audio/GameSoundTable.h"
#include "audio/MusicHandler.h"
#include "platform/core/World.h"
#include "progress/PlayerSettings.h"
#include "progress/ProgressHandler.h"
#include "scenes/GameAudio.h"
#include "scenes/WorldCatalogue.h"

namespace rc {

void addPersistentObjects(World& world, GameAudio* audio) {
  world.createObject("ProgressHandler").addComponent<ProgressHandler>();
  world.createObject("PlayerSettings").addComponent<PlayerSettings>();
  addSkinCatalogue(world);
  if (!audio) return;
  GameObject& sound = world.createObject("AudioManager");
  auto& manager = sound.addComponent<AudioManager>();
  manager.audiomix = &audio->mixer;
  manager.sounds = gameSoundTable(audio->sounds);
  // On the manager's object the playlist runs on across scene loads.
  sound.addComponent<MusicHandler>();
}

}  // namespace rc

#include "scenes/PersistentObjects.h"

#include "audio/AudioManager.h"
#include "audio/GameSoundTable.h"
#include "audio/MusicHandler.h"
#include "platform/core/World.h"
#include "progress/PlayerSettings.h"
#include "progress/ProgressHandler.h"
#include "services/ads/AdRewardsManager.h"
#include "services/cloud/CloudHandler.h"
#include "scenes/AdCards.h"
#include "scenes/GameAudio.h"
#include "scenes/WorldCatalogue.h"

namespace rc {
namespace {

// Ad pacing, in levels played (from the second level of each run on): a coins offer about every
// third run of eight levels, an interstitial at most every fifteen levels (only for players who own
// a second skin), a challenge offer every twenty.
constexpr int kGamesForCoinsAd = 25;
constexpr int kGamesForIntertamto = 15;
constexpr int kGamesForChallenge = 20;

}  // namespace

void addPersistentObjects(World& world, GameAudio* audio) {
  world.createObject("ProgressHandler").addComponent<ProgressHandler>();
  // After the store, which it registers with as it wakes.
  world.createObject("CloudHandler").addComponent<CloudHandler>();
  auto& ads = world.createObject("AdRewardsManager").addComponent<AdRewardsManager>();
  ads.CoinsRewardPrefab = coinsRewardPanel();
  ads.gamesForCoinsAd = kGamesForCoinsAd;
  ads.gamesForIntertamto = kGamesForIntertamto;
  ads.gamesForChallenge = kGamesForChallenge;
  world.createObject("PlayerSettings").addComponent<PlayerSettings>();
  addSkinCatalogue(world);
  if (!audio) return;
  GameObject& sound = world.createObject("AudioManager");
  auto& manager = sound.addComponent<AudioManager>();
  manager.audiomix = &audio->mixer;
  manager.sounds = gameSoundTable(audio->sounds);
  manager.soundSet = &audio->sounds;
  // On the manager's object the playlist runs on across scene loads.
  sound.addComponent<MusicHandler>();
}

}  // namespace rc

#include "scenes/CoinSetup.h"

#include <string>
#include <utility>

#include "game/Tags.h"
#include "game/coins/CoinManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/GenerateRails.h"
#include "game/track/TrackPathHolder.h"
#include "game/track/DummyTrain.h"
#include "game/track/DummyTrainCollisions.h"
#include "game/train/TrainCollisions.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/CoinTemplates.h"
#include "scenes/GamePopups.h"
#include "scenes/PhysicsLayers.h"
#include "skins/SkinHandler.h"

namespace rc {
namespace {

// What a big coin pays on levels 10, 20, 30 and from 40 on.
const std::vector<int> kBigCoinValues{50, 100, 150, 200};
// The engine's box in its own axes (z along the track): as wide as the rails' outer edges, as
// high as the boiler, as long as the engine.
constexpr Vec3 kEngineSize{0.18f, 0.15f, 0.3f};
// Sleepers every 0.1 units, rails bent in quarter-unit segments; a step every 0.02 s.
constexpr float kSleeperSpacing = 0.1f;
constexpr float kRailSpacing = 0.25f;
constexpr float kLayingPause = 0.02f;

// A segment that is the active theme's part, built in place when it is laid, so the rail layer can
// bend the theme's rails at once. The theme is the one active when the segment is laid: the same
// for the whole scene load, as nothing changes the theme while a scene runs.
Template themePart(const char* name, Template WorldSkin::*part) {
  return {name, [part](GameObject& root) {
            const WorldSkin* skin = SkinHandler::activeSkin();
            if (skin && (skin->*part).isValid()) (skin->*part).build(root);
          }};
}

void addGenerator(GameObject& pieceRoot, std::string name, Template segment, bool prazec, float spacing) {
  GameObject& child = pieceRoot.addChild(std::move(name));
  auto& gen = child.addComponent<GenerateRails>();
  gen.segmentTemplate = std::move(segment);
  gen.prazec = prazec;
  gen.holder = &child;
  gen.spacing = spacing;
  gen.pauza = kLayingPause;
  if (Transform* path = pieceRoot.transform().find("Path")) {
    gen.trackPath = path->gameObject().getComponent<TrackPathHolder>();
  }
}

}  // namespace

CoinManager& addCoinManager(World& world, GameController& game, GameEvents& events,
                            GameDifficultyController& difficulty) {
  GameObject& holder = world.createObject("hol");
  auto& coins = world.createObject("CoinManager").addComponent<CoinManager>();
  coins.GameEvents = &events;
  coins.GameController = &game;
  coins.GameDifficultyController = &difficulty;
  coins.hol = &holder;
  coins.coin = coinTemplate(coinPickUpEffectTemplate());
  coins.bigCoin = bigCoinTemplate(coinPickUpEffectTemplate());
  coins.barikada = barricadeTemplate();
  coins.BigCoinPopUp = bigCoinPopUp();
  coins.odmeny = kBigCoinValues;
  return coins;
}

void equipTrainForContacts(GameObject& engine) {
  engine.setLayer(kTrainLayer);
  engine.addComponent<Rigidbody>().setKinematic(true);
  auto& box = engine.addComponent<BoxCollider>();
  box.size = kEngineSize;
  box.center = {0.0f, kEngineSize.y * 0.5f, 0.0f};
  engine.addComponent<TrainCollisions>().particle_baricade_brake = crashDebrisTemplate();
}

void addDummyRun(GameObject& pieceRoot) {
  GameObject& dummy = pieceRoot.addChild("dummyTrain");
  dummy.setTag(tag::kDummyTrain);
  dummy.setLayer(kTrainLayer);
  dummy.addComponent<Rigidbody>().setKinematic(true);
  auto& box = dummy.addComponent<BoxCollider>();
  box.size = kEngineSize;
  box.center = {0.0f, kEngineSize.y * 0.5f, 0.0f};
  dummy.addComponent<DummyTrain>();
  dummy.addComponent<DummyTrainCollisions>();
}

void addRailsAndSleepers(GameObject& pieceRoot) {
  addGenerator(pieceRoot, "prazce", themedSleeperTemplate(), true, kSleeperSpacing);
  addGenerator(pieceRoot, "koleje", themePart("kolej", &WorldSkin::koleje), false, kRailSpacing);
}

Template themedSleeperTemplate() { return themePart("prazec", &WorldSkin::prazce); }

}  // namespace rc

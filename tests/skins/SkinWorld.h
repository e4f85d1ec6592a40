#pragma once
// A world with the progress store (over a throwaway data folder) and a skin catalogue of the
// test's own skins, whose templates build empty objects named after what they are.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "progress/ProgressHandler.h"
#include "progress/TempDataFolder.h"
#include "skins/SkinHandler.h"

namespace rc::test {

/// A template that builds an empty object named `name`.
inline Template named(std::string name) {
  return {std::move(name), [](GameObject&) {}};
}

/// A skin whose parts are named "<part> <id>" (or "<part> <id><tag>").
inline WorldSkin skinWithParts(int id, const std::string& tag = "") {
  const std::string suffix = " " + std::to_string(id) + tag;
  WorldSkin skin;
  skin.id = id;
  skin.name = "skin" + suffix;
  skin.train = named("train" + suffix);
  skin.vagon = named("vagon" + suffix);
  skin.vagon2 = named("vagon2" + suffix);
  skin.ground = named("ground" + suffix);
  skin.koleje = named("koleje" + suffix);
  skin.prazce = named("prazce" + suffix);
  skin.background = named("background" + suffix);
  skin.shopPrefab = named("showcase" + suffix);
  return skin;
}

class SkinWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<World>(WorldDef{.seed = 11});
    progress_ = &world_->createObject("ProgressHandler").addComponent<ProgressHandler>();
  }
  void TearDown() override {
    SkinHandler::showRunSkin(std::nullopt);
    world_.reset();
  }

  /// Creates the catalogue with `skins`, set before it wakes as a scene sets it.
  SkinHandler& catalogue(std::vector<WorldSkin> skins) {
    GameObject& object = world_->createObject("SkinHandler");
    object.setActive(false);
    auto& handler = object.addComponent<SkinHandler>();
    handler.skins = std::move(skins);
    object.setActive(true);
    return handler;
  }

  World& world() { return *world_; }
  ProgressHandler& progress() { return *progress_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->advance(World::kFixedStep);
  }
  const std::filesystem::path& dataDir() const { return data_.path(); }

 private:
  TempDataFolder data_;
  std::unique_ptr<World> world_;
  ProgressHandler* progress_ = nullptr;
};

}  // namespace rc::test

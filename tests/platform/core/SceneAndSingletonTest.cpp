/*
 * Covers how singletons claim their place, how a World looks up its systems, and how scenes
 * replace each other. Small singleton types record whether their awake ran to the end, and a
 * reader component stores what it could see in its own awake. Scenes are builder functions
 * registered under a number; loading one runs the builder and then wakes the objects it made.
 * Journals of probe hooks pin the order of teardown and wake-up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/core/WorldSystem.h"
#include "platform/log/Log.h"
#include "Probe.h"

namespace rc::test {
namespace {

class Hub : public SceneSingleton<Hub> {
 public:
  bool finished = false;

 protected:
  void awake() override {
    // A refused claim means another instance holds the place, so a duplicate stops before it does
    // any set-up.
    if (!claimInstance()) return;
    finished = true;
  }
};

class FinishingHub : public SceneSingleton<FinishingHub> {
 public:
  bool finished = false;

 protected:
  void awake() override {
    // The result is ignored on purpose here: a duplicate still runs the rest of its awake although
    // its object is already marked for removal.
    claimInstance();
    finished = true;
  }
};

class Store : public PersistentSingleton<Store> {
 public:
  int coins = 0;

 protected:
  void awake() override { claimPersistent(); }
};

struct SeenInAwake : Component {
  Hub* hubInAwake = nullptr;
  Store* storeInAwake = nullptr;
  void awake() override {
    // Looked up in awake rather than later, to catch a stale singleton left from the scene before.
    hubInAwake = Hub::inst();
    storeInAwake = Store::inst();
  }
};

void buildGame(World& world) {
  world.createObject("store").addComponent<Store>();
  world.createObject("hub").addComponent<Hub>();
  // Created last, so it wakes last and finds both singletons already claimed.
  world.createObject("reader").addComponent<SeenInAwake>();
}

TEST(Singletons, ALaterCopyRemovesItsObjectAndOnlyTheFinishingVariantGoesOn) {
  World world;
  GameObject& first = world.createObject("a");
  Hub& a = first.addComponent<Hub>();
  GameObject& second = world.createObject("b");
  Hub& b = second.addComponent<Hub>();
  EXPECT_EQ(Hub::inst(), &a);
  EXPECT_TRUE(a.finished);
  EXPECT_FALSE(b.finished);
  // Only marked so far, which is why b could still be read above; the advance further down frees
  // it.
  EXPECT_TRUE(second.isDestroyed());

  world.createObject("c").addComponent<FinishingHub>();
  FinishingHub& late = world.createObject("d").addComponent<FinishingHub>();
  EXPECT_TRUE(late.finished);
  EXPECT_NE(FinishingHub::inst(), &late);
  world.advance(0.0);
  EXPECT_EQ(world.find("b"), nullptr);
  EXPECT_EQ(world.find("d"), nullptr);
}

struct Clock : WorldSystem {};
struct Radio : WorldSystem {};
struct LoudRadio : Radio {};

TEST(Systems, ALookupFindsTheFirstOfItsTypeInEachWorldAndSeesSystemsAddedAfterIt) {
  World first;
  World second;
  // Asked before any system exists: a failed lookup must not be remembered, or the later ones
  // would fail too.
  EXPECT_EQ(first.system<Radio>(), nullptr);
  auto loud = std::make_unique<LoudRadio>();
  // Taken before the move, which leaves loud empty.
  LoudRadio* loudRadio = loud.get();
  first.addSystem(std::make_unique<Clock>());
  first.addSystem(std::move(loud));
  first.addSystem(std::make_unique<Radio>());
  EXPECT_EQ(first.system<Radio>(), loudRadio);  // derived types count; the first one wins
  // The repeat must give the same answer as the first lookup.
  EXPECT_EQ(first.system<Radio>(), loudRadio);
  EXPECT_NE(first.system<Clock>(), nullptr);
  EXPECT_EQ(second.system<Radio>(), nullptr);  // each World answers for its own systems
  second.addSystem(std::make_unique<Radio>());
  EXPECT_NE(second.system<Radio>(), nullptr);
  EXPECT_NE(second.system<Radio>(), loudRadio);
}

TEST(Scenes, ALoadKeepsPersistentObjectsAndRenewsSceneSingletons) {
  World world;
  world.registerScene(1, "GAME", buildGame);
  world.loadScene(1);
  Store* store = Store::inst();
  Hub* firstHub = Hub::inst();
  ASSERT_NE(store, nullptr);
  store->coins = 42;
  auto* reader = world.find("reader")->getComponent<SeenInAwake>();
  EXPECT_EQ(reader->hubInAwake, firstHub);

  world.loadScene(1);  // outside a frame: at once
  EXPECT_EQ(Store::inst(), store);
  EXPECT_EQ(Store::inst()->coins, 42);
  ASSERT_NE(Hub::inst(), nullptr);
  // The old reader went with its scene, so the pointer has to be fetched again.
  reader = world.find("reader")->getComponent<SeenInAwake>();
  EXPECT_EQ(reader->hubInAwake, Hub::inst()) << "the new scene never sees the old hub";
  EXPECT_EQ(reader->storeInAwake, store);
  world.advance(0.0);
  // The kept store, the new hub and the new reader make three.
  EXPECT_EQ(world.findWithTag("Untagged").size(), 3u) << "the second store removed itself";
}

TEST(Scenes, AnAsyncLoadFromAFrameSwapsAtTheEndOfTheNextFrameAndNothingOldRunsAfter) {
  Journal j;
  World world;
  world.registerScene(1, "GAME", [&j](World& w) { w.createObject("old").addComponent<Probe>(j, "x"); });
  world.loadScene(1);
  world.advance(0.0);
  // Drops x's wake-up, start and first update, so the journal begins with the frames under test.
  j.clear();
  std::shared_ptr<SceneLoad> load;
  GameObject& menu = world.createObject("menu");
  menu.addComponent<Probe>(j, "m").onUpdate = [&](Probe&) {
    // The callback runs each frame; without the check the second frame would ask for another load.
    if (!load) load = world.loadSceneAsync(1);
  };
  // Lets the menu outlive the swap, so no teardown of m shows up in the journal.
  dontDestroyOnLoad(menu);
  j.clear();
  world.advance(0.0);  // the frame that asks; the loading screen shows after it
  ASSERT_TRUE(load);
  EXPECT_FALSE(load->isDone);
  EXPECT_FALSE(load->isDone);
  // Both probes get a full update in this frame before the swap. The new x only wakes at its end,
  // so it has no start or update yet.
  world.advance(0.0);
  EXPECT_TRUE(load->isDone);
  // Old x: update, update, then torn down; the new x wakes after the old one is gone.
  Journal expected{"m.start", "x.update", "m.update", "x.update", "m.update",
                   "x.onDisable", "x.onDestroy", "x.awake", "x.onEnable"};
  EXPECT_EQ(j, expected);
}

TEST(Scenes, AnUnknownSceneIsAWarningAndANoOp) {
  World world;
  log::Capture capture;
  world.loadScene(9);
  // The returned handle is not null and already done, so code waiting on it does not hang.
  EXPECT_TRUE(world.loadSceneAsync(7)->isDone);
  EXPECT_EQ(capture.warnings(), 2);
  EXPECT_EQ(world.activeScene(), -1);
}

TEST(Scenes, SceneObjectsAwakeInCreationOrderAfterTheWholeSceneExists) {
  Journal j;
  World world;
  world.registerScene(0, "FIRST", [&j](World& w) {
    w.createObject("a").addComponent<Probe>(j, "a");
    // These marks show that addComponent inside a builder does not wake the probe at once, as it
    // does outside one.
    j.push_back("built-a");
    w.createObject("b").addComponent<Probe>(j, "b");
    j.push_back("built-b");
  });
  world.loadScene(0);
  EXPECT_EQ(j, (Journal{"built-a", "built-b", "a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
}

}  // namespace
}  // namespace rc::test

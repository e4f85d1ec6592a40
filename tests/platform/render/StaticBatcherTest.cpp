#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/internal/StaticBatcher.h"

namespace rc {
namespace {

struct Scenery {
  std::vector<std::shared_ptr<Mesh>> meshes;

  explicit Scenery(int count) {
    for (int i = 0; i < count; ++i) {
      auto m = std::make_shared<Mesh>();
      m->setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
      m->setTriangles({0, 1, 2});
      meshes.push_back(m);
    }
  }

  // One batch per mesh, each drawn once at x = its index (+ `shift` for the first).
  std::vector<Batch> frame(float shift = 0.0f, glm::vec4 tint = glm::vec4(1)) const {
    std::vector<Batch> out;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
      float x = static_cast<float>(i) + (i == 0 ? shift : 0.0f);
      out.push_back(Batch{meshes[i].get(),
                          0,
                          nullptr,
                          true,
                          false,
                          false,
                          true,
                          {Instance{glm::translate(glm::mat4(1.0f), {x, 0, 0}), tint}}});
    }
    return out;
  }
};

TEST(StaticBatcher, StillSceneryIsMergedIntoOneDrawAfterStandingStill) {
  Scenery scenery(5);
  StaticBatcher batcher;
  std::uint64_t frame = 1;
  std::vector<Batch> batches;
  for (; frame < StaticBatcher::kStillFrames; ++frame) {
    batches = scenery.frame();
    batcher.merge(batches, frame);
    ASSERT_EQ(batches.size(), 5u) << frame;
  }
  batches = scenery.frame(0.0f, {1, 0, 0, 1});  // a colour change restarts the wait
  batcher.merge(batches, frame++);
  for (std::uint64_t i = 0; i <= StaticBatcher::kStillFrames; ++i, ++frame) {
    batches = scenery.frame(0.0f, {1, 0, 0, 1});
    batcher.merge(batches, frame);
  }
  ASSERT_EQ(batches.size(), 1u);
  const Mesh& merged = *batches[0].mesh;
  EXPECT_EQ(merged.vertices().size(), 15u);
  EXPECT_EQ(merged.vertices()[14], glm::vec3(5, 0, 0));  // moved to its place
  EXPECT_EQ(merged.colors()[0], glm::vec4(1, 0, 0, 1));  // colour baked in
  EXPECT_EQ(batches[0].instances[0].tint, glm::vec4(1));
  EXPECT_EQ(batcher.rebuilds(), 1);

  // Unchanged frames reuse the merge, also once its points are freed after its first draw: the
  // GPU copy of its revision stays its picture, and its bounds still sort it.
  const std::uint64_t id = merged.id();
  const std::uint64_t revision = merged.revision();
  batcher.releaseDrawnPoints();
  for (int i = 0; i < 5; ++i, ++frame) {
    batches = scenery.frame(0.0f, {1, 0, 0, 1});
    batcher.merge(batches, frame);
  }
  EXPECT_EQ(batcher.rebuilds(), 1);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].mesh->id(), id);
  EXPECT_EQ(batches[0].mesh->revision(), revision);
  EXPECT_TRUE(batches[0].mesh->vertices().empty());
  EXPECT_EQ(batches[0].mesh->boundsMax(), glm::vec3(5, 0, 1));
}

// The rest of the pieces are merged anew; each merge dropped (rebuilt or no longer drawn) is
// handed back once, so its GPU copy can go at once.
TEST(StaticBatcher, AMovingPieceLeavesTheMergeAndDroppedMergesAreRetiredOnce) {
  Scenery scenery(4);
  StaticBatcher batcher;
  std::uint64_t frame = 1;
  std::vector<Batch> batches;
  for (; frame <= StaticBatcher::kStillFrames + 1; ++frame) {
    batches = scenery.frame();
    batcher.merge(batches, frame);
  }
  ASSERT_EQ(batches.size(), 1u);
  const std::uint64_t first = batches[0].mesh->id();
  EXPECT_TRUE(batcher.takeRetired().empty());
  batches = scenery.frame(0.5f);  // the first piece moves
  batcher.merge(batches, frame++);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].mesh, scenery.meshes[0].get());
  EXPECT_EQ(batches[0].instances.size(), 1u);  // a kept batch keeps its places
  EXPECT_EQ(batches[1].mesh->vertices().size(), 9u);
  EXPECT_EQ(batcher.takeRetired(), std::vector<std::uint64_t>{first});
  EXPECT_TRUE(batcher.takeRetired().empty());

  const std::uint64_t second = batches[1].mesh->id();
  batches.clear();  // nothing drawn for two frames: the merge is dropped
  batcher.merge(batches, frame++);
  batcher.merge(batches, frame++);
  EXPECT_EQ(batcher.takeRetired(), std::vector<std::uint64_t>{second});
}

TEST(StaticBatcher, SharedMeshesBlendedAndLargeOnesAreLeftAlone) {
  Scenery scenery(3);
  auto big = std::make_shared<Mesh>();
  big->setVertices(std::vector<glm::vec3>(StaticBatcher::kMaxPoints + 1, glm::vec3(0)));
  big->setTriangles({0, 1, 2});
  StaticBatcher batcher;
  std::vector<Batch> batches;
  for (std::uint64_t frame = 1; frame <= StaticBatcher::kStillFrames + 1; ++frame) {
    batches = scenery.frame();
    batches[0].instances.push_back(batches[0].instances[0]);  // drawn twice: stays instanced
    batches[1].blended = true;
    batches.push_back(
        Batch{big.get(), 0, nullptr, true, false, false, true, {Instance{glm::mat4(1), glm::vec4(1)}}});
    batcher.merge(batches, frame);
  }
  EXPECT_EQ(batches.size(), 4u);
  EXPECT_EQ(batcher.rebuilds(), 0);
}

}  // namespace
}  // namespace rc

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

// The chunk is baked again into the same mesh (its GPU buffers are refilled, not made anew); a
// merge no frame draws any more is handed back once, so its GPU copy can go at once.
TEST(StaticBatcher, AMovingPieceLeavesTheMergeWhichIsBakedAgainInPlace) {
  Scenery scenery(4);
  StaticBatcher batcher;
  std::uint64_t frame = 1;
  std::vector<Batch> batches;
  for (; frame <= StaticBatcher::kStillFrames + 1; ++frame) {
    batches = scenery.frame();
    batcher.merge(batches, frame);
  }
  ASSERT_EQ(batches.size(), 1u);
  const std::uint64_t id = batches[0].mesh->id();
  const std::uint64_t revision = batches[0].mesh->revision();
  batches = scenery.frame(0.5f);  // the first piece moves
  batcher.merge(batches, frame++);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].mesh, scenery.meshes[0].get());
  EXPECT_EQ(batches[0].instances.size(), 1u);  // a kept batch keeps its places
  EXPECT_EQ(batches[1].mesh->id(), id);
  EXPECT_GT(batches[1].mesh->revision(), revision);
  EXPECT_EQ(batches[1].mesh->vertices().size(), 9u);
  EXPECT_TRUE(batcher.takeRetired().empty());

  batches.clear();  // nothing drawn for two frames: the merge is dropped
  batcher.merge(batches, frame++);
  batcher.merge(batches, frame++);
  EXPECT_EQ(batcher.takeRetired(), std::vector<std::uint64_t>{id});
  EXPECT_TRUE(batcher.takeRetired().empty());
}

// Scenery in two chunks of the ground: a piece that moves costs the bake of its own chunk, and
// the other chunk's merge stays as it was.
TEST(StaticBatcher, APieceThatMovesRebakesOnlyItsOwnChunk) {
  Scenery near(3);
  Scenery far(3);
  StaticBatcher batcher;
  const auto both = [&](float shift) {
    std::vector<Batch> out = near.frame(shift);
    for (Batch& b : far.frame()) {
      b.instances[0].model = glm::translate(b.instances[0].model, {StaticBatcher::kChunkSize, 0, 0});
      out.push_back(std::move(b));
    }
    return out;
  };
  std::uint64_t frame = 1;
  std::vector<Batch> batches;
  for (; frame <= StaticBatcher::kStillFrames + 1; ++frame) {
    batches = both(0.0f);
    batcher.merge(batches, frame);
  }
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batcher.rebuilds(), 2);
  const Mesh* farMerge = batches[0].mesh->boundsMin().x >= StaticBatcher::kChunkSize ? batches[0].mesh : batches[1].mesh;
  const std::uint64_t farRevision = farMerge->revision();
  batches = both(0.25f);
  batcher.merge(batches, frame++);
  EXPECT_EQ(batcher.rebuilds(), 3);
  EXPECT_EQ(batcher.bakedPoints(), 6u);  // the near chunk's two still pieces
  EXPECT_EQ(farMerge->revision(), farRevision);
}

// Moves by a float's rounding (an interpolated pose, a long way down the line) are no move; a
// real one is, however far down the line.
TEST(StaticBatcher, StillnessAllowsForRoundingButNotForMotion) {
  struct Case {
    float x;
    float step;
    bool merged;
  };
  const Case cases[] = {
      {1.0f, 1.2e-7f, true}, {2500.0f, 2.5e-4f, true}, {1.0f, 1e-3f, false}, {2500.0f, 0.1f, false}};
  for (const Case& c : cases) {
    Scenery scenery(2);
    StaticBatcher batcher;
    std::vector<Batch> batches;
    for (std::uint64_t frame = 1; frame <= 2 * StaticBatcher::kStillFrames; ++frame) {
      batches = scenery.frame();
      const float wobble = frame % 2 == 0 ? c.step : 0.0f;
      for (Batch& b : batches) b.instances[0].model[3].x += c.x + wobble;
      batcher.merge(batches, frame);
    }
    EXPECT_EQ(batches.size(), c.merged ? 1u : 2u) << c.x << " + " << c.step;
  }
}

// A frame bakes a bounded number of points: a chunk past the budget is drawn as its pieces and
// merged in a later frame.
TEST(StaticBatcher, BakingIsSpreadOverFramesWithinTheBudget) {
  constexpr std::size_t kPoints = 3000;  // two pieces a chunk: two chunks fit a frame, not three
  std::vector<std::shared_ptr<Mesh>> meshes;
  for (int i = 0; i < 6; ++i) {
    auto m = std::make_shared<Mesh>();
    m->setVertices(std::vector<glm::vec3>(kPoints, glm::vec3(0.5f)));
    m->setTriangles({0, 1, 2});
    meshes.push_back(m);
  }
  const auto frameOf = [&] {
    std::vector<Batch> out;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
      const float x = StaticBatcher::kChunkSize * static_cast<float>(i / 2);
      out.push_back(Batch{meshes[i].get(),
                          0,
                          nullptr,
                          true,
                          false,
                          false,
                          true,
                          {Instance{glm::translate(glm::mat4(1.0f), {x, 0, 0}), glm::vec4(1)}}});
    }
    return out;
  };
  StaticBatcher batcher;
  std::uint64_t frame = 1;
  std::vector<Batch> batches;
  for (; frame <= StaticBatcher::kStillFrames + 1; ++frame) {
    batches = frameOf();
    batcher.merge(batches, frame);
  }
  EXPECT_EQ(batches.size(), 4u);  // two chunks merged, the third's two pieces alone
  EXPECT_EQ(batcher.bakedPoints(), 4 * kPoints);
  batches = frameOf();
  batcher.merge(batches, frame++);
  EXPECT_EQ(batches.size(), 3u);
  EXPECT_EQ(batcher.bakedPoints(), 2 * kPoints);
  EXPECT_EQ(batcher.rebuilds(), 3);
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

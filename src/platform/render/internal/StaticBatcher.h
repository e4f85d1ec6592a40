#pragma once
// StaticBatcher: merges scenery that stays still into one mesh per look and spatial chunk, so a
// track made of many different bent rail pieces and terrain tiles costs a few draws instead of one
// each, and a piece joining or leaving costs the merge of its own chunk only (internal to the
// render library).
//
//   StaticBatcher batcher;
//   batcher.merge(batches, frameNumber);   // each frame, after gathering the frame's batches
//   for (std::uint64_t id : batcher.takeRetired()) cache.release(id);   // merges no frame draws again
//   batcher.releaseDrawnPoints();          // after the frame's draws uploaded the new merges
//
// A draw counts as still once its mesh, revision, place and colour have not changed (beyond a
// float's rounding) for kStillFrames frames; it is drawn alone before that. Still draws that share
// picture, lighting, sides and shadow casting and whose centres lie in the same kChunkSize square
// of the ground are merged (their places and colours baked into the points) and the merge is kept
// until one of them changes, leaves or a new one joins; then that chunk's mesh is baked again in
// place (same mesh, new revision), so its GPU buffers are refilled rather than made anew. A frame
// bakes at most kBakePointsPerFrame points (and always one chunk): a chunk over the budget is
// drawn as its separate pieces for a frame or two. Only draws of a whole single-part mesh drawn
// once are merged; shared meshes drawn many times stay instanced.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/internal/DrawBatch.h"

namespace rc {

class StaticBatcher {
 public:
  static constexpr std::uint64_t kStillFrames = 30;
  /// Meshes above this many points are drawn on their own.
  static constexpr std::size_t kMaxPoints = 8192;
  /// Side of a chunk's square on the ground (x and z), in world units: one ground tile's length.
  static constexpr float kChunkSize = 5.0f;
  /// Points a frame may bake into merges (about a millisecond of work).
  static constexpr std::size_t kBakePointsPerFrame = 16384;

  /// Replaces the still, mergeable batches of `batches` by one merged batch per look and chunk.
  void merge(std::vector<Batch>& batches, std::uint64_t frame);
  /// Chunk merges baked since creation (for tests and benchmarks).
  int rebuilds() const { return rebuilds_; }
  /// Points baked by the last `merge` (for benchmarks).
  std::size_t bakedPoints() const { return bakedPoints_; }
  /// Ids of the merged meshes dropped since the last call (no longer drawn, or a chunk left to its
  /// pieces): their GPU copies can go at once, as no frame will draw them again.
  std::vector<std::uint64_t> takeRetired();
  /// Frees the CPU points of every merge (a track's worth of scenery, MiBs): call it once the
  /// frame that has just drawn them has given the GPU its copy. A merge lives only while every
  /// frame draws it, so that copy serves it to the end; its bounds stay for sorting.
  void releaseDrawnPoints();

 private:
  struct Seen {
    std::uint64_t revision = 0;
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
    std::uint64_t stillSince = 0;
    std::uint64_t lastFrame = 0;
  };
  // Picture, lit, double-sided, shadow casting, then the chunk's cell in x and z.
  using ChunkKey = std::tuple<std::uint64_t, bool, bool, bool, int, int>;
  struct Merged {
    std::vector<std::uint64_t> signature;
    std::shared_ptr<Mesh> mesh;
    std::uint64_t lastFrame = 0;
  };

  bool still(const Batch& b, std::uint64_t frame);
  /// Writes the members, moved to their places and tinted, into `into` as one triangle list.
  static void bake(Mesh& into, const std::vector<Batch>& batches, const std::vector<std::size_t>& members);
  /// The chunk's merge for this frame's `members`: kept, baked again, or (over the budget) null.
  const Mesh* chunkMesh(const ChunkKey& key, const std::vector<Batch>& batches,
                        const std::vector<std::size_t>& members, std::uint64_t frame);

  std::unordered_map<std::uint64_t, Seen> seen_;
  std::map<ChunkKey, Merged> merged_;
  std::vector<std::uint64_t> retired_;
  int rebuilds_ = 0;
  std::size_t bakedPoints_ = 0;
};

}  // namespace rc

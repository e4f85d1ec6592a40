#pragma once
// StaticBatcher: merges scenery that stays still into one mesh per look, so a track made of many
// different bent rail pieces and terrain tiles costs a few draws instead of one each (internal to
// the render library).
//
//   StaticBatcher batcher;
//   batcher.merge(batches, frameNumber);   // each frame, after gathering the frame's batches
//   for (std::uint64_t id : batcher.takeRetired()) cache.release(id);   // merges no frame draws again
//   batcher.releaseDrawnPoints();          // after the frame's draws uploaded the new merges
//
// A draw counts as still once its mesh, revision, place and colour have not changed for
// kStillFrames frames; it is drawn alone before that. Still draws that share picture, lighting,
// sides and shadow casting are merged (their colours baked into the vertex colours) and the merge
// is kept until one of them changes, leaves or a new one joins. Only draws of a whole single-part
// mesh drawn once are merged; shared meshes drawn many times stay instanced.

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

  /// Replaces the still, mergeable batches of `batches` by one merged batch per look.
  void merge(std::vector<Batch>& batches, std::uint64_t frame);
  /// Merges rebuilt since creation (for tests and benchmarks).
  int rebuilds() const { return rebuilds_; }
  /// Ids of the merged meshes dropped since the last call (rebuilt or no longer drawn): their GPU
  /// copies can go at once, as no frame will draw them again.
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
  using LookKey = std::tuple<std::uint64_t, bool, bool, bool>;
  struct Merged {
    std::vector<std::uint64_t> signature;
    std::shared_ptr<Mesh> mesh;
    std::uint64_t lastFrame = 0;
  };

  bool still(const Batch& b, std::uint64_t frame);

  std::unordered_map<std::uint64_t, Seen> seen_;
  std::map<LookKey, Merged> merged_;
  std::vector<std::uint64_t> retired_;
  int rebuilds_ = 0;
};

}  // namespace rc

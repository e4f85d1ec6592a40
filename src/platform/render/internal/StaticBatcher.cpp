/*
 * Turns many single, unmoving draws into a few merged ones by rewriting the frame's batch list.
 * Each merge call first tracks how long every candidate has stood still, groups those that qualify
 * by look and ground cell, then reuses or bakes one mesh per group and swaps it in for its pieces.
 * Frame numbers tie the state together: an entry not touched in this frame or the one before is
 * dropped, so merge must run once per frame with consecutive numbers. The returned batches point
 * at meshes owned here, valid until a later merge drops them.
 */
#include "platform/render/internal/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rc {
namespace {

// Blended draws stay out because their result depends on drawing order. The instance count is
// tested here so that later code can take front() without checking.
bool mergeable(const Batch& b) {
  return !b.blended && b.instances.size() == 1 && b.subMesh == 0 && b.mesh->subMeshCount() == 1 &&
         b.mesh->vertices().size() <= StaticBatcher::kMaxPoints &&
         (b.mesh->topology(0) == Topology::Triangles || b.mesh->topology(0) == Topology::Quads);
}

// Equal but for a float's rounding, relative to the size of the values (a place far down the
// line keeps fewer digits after the point).
bool nearlyEqual(float a, float b) {
  // The tolerance is absolute up to 1 and relative above: 0.00001 near zero, 0.01 at 1000. A NaN
  // compares unequal, so such a draw never counts as still.
  constexpr float kTolerance = 1e-5f;
  return std::abs(a - b) <= kTolerance * std::max({1.0f, std::abs(a), std::abs(b)});
}

template <int N>
bool nearlyEqual(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
  for (int i = 0; i < N; ++i) {
    if (!nearlyEqual(a[i], b[i])) return false;
  }
  return true;
}

bool nearlyEqual(const glm::mat4& a, const glm::mat4& b) {
  for (int c = 0; c < 4; ++c) {
    if (!nearlyEqual(a[c], b[c])) return false;
  }
  return true;
}

// Floor keeps cells equal in size across zero: -1 / 5 = -0.2 gives cell -1, where a plain cast
// would put it in cell 0 with +1.
int cellOf(float coordinate) { return static_cast<int>(std::floor(coordinate / StaticBatcher::kChunkSize)); }

glm::vec3 centreOf(const Batch& b) {
  const glm::vec3 local = (b.mesh->boundsMin() + b.mesh->boundsMax()) * 0.5f;
  return glm::vec3(b.instances.front().model * glm::vec4(local, 1.0f));
}

}  // namespace

// A piece first seen in frame 100 qualifies from frame 130. Missing a single frame restarts the
// count, and so does a second batch of the same mesh within one frame, since the history is kept
// per mesh id.
bool StaticBatcher::still(const Batch& b, std::uint64_t frame) {
  const Instance& at = b.instances.front();
  Seen& s = seen_[b.mesh->id()];
  // Compared with where it first stood, so a slow drift still counts once it adds up.
  bool same = s.lastFrame + 1 == frame && s.revision == b.mesh->revision() && nearlyEqual(s.model, at.model) &&
              nearlyEqual(s.tint, at.tint);
  if (!same) s = Seen{b.mesh->revision(), at.model, at.tint, frame, frame};
  s.lastFrame = frame;
  return frame - s.stillSince >= kStillFrames;
}

// Reads the members' CPU points, so those must still be held. The target is emptied and refilled
// rather than replaced, which keeps its id.
void StaticBatcher::bake(Mesh& into, const std::vector<Batch>& batches, const std::vector<std::size_t>& members) {
  std::size_t points = 0;
  bool anyUvs = false;
  for (std::size_t i : members) {
    points += batches[i].mesh->vertices().size();
    anyUvs |= !batches[i].mesh->uvs().empty();
  }
  into.vertices_.clear();
  into.normals_.clear();
  into.colors_.clear();
  into.uvs_.clear();
  into.vertices_.reserve(points);
  into.normals_.reserve(points);
  into.colors_.reserve(points);
  if (anyUvs) into.uvs_.reserve(points);
  into.subMeshes_.assign(1, Mesh::SubMesh{});
  std::vector<std::uint32_t>& indices = into.subMeshes_[0].indices;
  for (std::size_t i : members) {
    const Mesh& m = *batches[i].mesh;
    const Instance& at = batches[i].instances.front();
    // Taken before the piece's points are appended: after a first piece of 100 points, index 3 of
    // the second becomes 103.
    const auto base = static_cast<std::uint32_t>(into.vertices_.size());
    into.appendMoved(m, at.model);
    // Colours and uvs must stay one per point across the whole merge, so pieces lacking them are
    // padded: white leaves just the tint, and uvs become (0, 0).
    const bool colored = m.colors_.size() == m.vertices_.size();
    const bool mapped = m.uvs_.size() == m.vertices_.size();
    for (std::size_t v = 0; v < m.vertices_.size(); ++v) {
      into.colors_.push_back((colored ? m.colors_[v] : glm::vec4(1.0f)) * at.tint);
      if (anyUvs) into.uvs_.push_back(mapped ? m.uvs_[v] : glm::vec2(0.0f));
    }
    for (std::uint32_t index : m.triangles(0)) indices.push_back(index + base);
  }
  into.updateBounds();
  into.changed();
}

const Mesh* StaticBatcher::chunkMesh(const ChunkKey& key, const std::vector<Batch>& batches,
                                     const std::vector<std::size_t>& members, std::uint64_t frame) {
  // Lists id and revision in member order, so a reordering also bakes again. Place and tint are
  // not needed: a piece that changes either fails still() and leaves the list.
  std::vector<std::uint64_t> signature;
  std::size_t points = 0;
  for (std::size_t i : members) {
    signature.insert(signature.end(), {batches[i].mesh->id(), batches[i].mesh->revision()});
    points += batches[i].mesh->vertices().size();
  }
  auto held = merged_.find(key);
  if (held != merged_.end() && held->second.signature == signature) {
    held->second.lastFrame = frame;
    return held->second.mesh.get();
  }
  // Members only join after standing still, so a changed list means a real change: bake again,
  // when the frame's budget allows (the first chunk of a frame always goes).
  if (bakedPoints_ > 0 && bakedPoints_ + points > kBakePointsPerFrame) {
    if (held != merged_.end()) {
      retired_.push_back(held->second.mesh->id());
      merged_.erase(held);
    }
    return nullptr;
  }
  Merged& m = merged_[key];
  if (!m.mesh) m.mesh = std::make_shared<Mesh>();
  bake(*m.mesh, batches, members);
  m.signature = std::move(signature);
  m.lastFrame = frame;
  bakedPoints_ += points;
  ++rebuilds_;
  return m.mesh.get();
}

void StaticBatcher::merge(std::vector<Batch>& batches, std::uint64_t frame) {
  bakedPoints_ = 0;
  std::map<ChunkKey, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const Batch& b = batches[i];
    if (!mergeable(b) || !still(b, frame)) continue;
    const glm::vec3 centre = centreOf(b);
    groups[{b.texture != nullptr ? b.texture->id() : 0, b.lit, b.doubleSided, b.castShadows, cellOf(centre.x),
            cellOf(centre.z)}]
        .push_back(i);
  }

  std::vector<bool> taken(batches.size(), false);
  std::vector<Batch> added;
  for (auto& [key, members] : groups) {
    // A lone piece would cost one draw either way, so it is left as it is.
    if (members.size() < 2) continue;
    const Mesh* mesh = chunkMesh(key, batches, members, frame);
    if (mesh == nullptr) continue;
    const Batch& first = batches[members.front()];
    // The identity matrix and white tint matter: places and colours are already in the points and
    // would otherwise be applied twice.
    added.push_back(Batch{mesh,
                          0,
                          first.texture,
                          first.lit,
                          first.doubleSided,
                          false,
                          first.castShadows,
                          {Instance{glm::mat4(1.0f), glm::vec4(1.0f)}}});
    for (std::size_t i : members) taken[i] = true;
  }

  // Compacting waits until every group is baked, because the groups refer to batches by index.
  // Batches that were not merged keep their order, and the merges follow them.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < batches.size(); ++i) {
    if (taken[i]) continue;
    if (i != kept) batches[kept] = std::move(batches[i]);  // never move a batch onto itself
    ++kept;
  }
  batches.resize(kept);
  batches.insert(batches.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));

  // In frame 50 an entry last used in 49 stays and one from 48 goes. Merges added above carry the
  // current frame, so no mesh the list points at is freed here.
  std::erase_if(seen_, [&](const auto& e) { return e.second.lastFrame + 1 < frame; });
  std::erase_if(merged_, [&](const auto& e) {
    if (e.second.lastFrame + 1 >= frame) return false;
    retired_.push_back(e.second.mesh->id());
    return true;
  });
}

// Empties the list as it hands it over, so each retirement is reported once.
std::vector<std::uint64_t> StaticBatcher::takeRetired() { return std::exchange(retired_, {}); }

// Baking again later still works, since it reads the original pieces and not the merged points
// freed here.
void StaticBatcher::releaseDrawnPoints() {
  for (auto& [key, m] : merged_) m.mesh->releaseData();
}

}  // namespace rc

#include "platform/render/internal/StaticBatcher.h"

#include <utility>

namespace rc {
namespace {

bool mergeable(const Batch& b) {
  return !b.blended && b.instances.size() == 1 && b.subMesh == 0 && b.mesh->subMeshCount() == 1 &&
         b.mesh->vertices().size() <= StaticBatcher::kMaxPoints &&
         (b.mesh->topology(0) == Topology::Triangles || b.mesh->topology(0) == Topology::Quads);
}

// The mesh with the draw's colour baked into its vertex colours.
Mesh tinted(const Mesh& source, glm::vec4 tint) {
  Mesh copy = source;
  std::vector<glm::vec4> colors = source.colors();
  if (colors.size() != source.vertices().size()) colors.assign(source.vertices().size(), glm::vec4(1.0f));
  for (glm::vec4& c : colors) c *= tint;
  copy.setColors(std::move(colors));
  return copy;
}

}  // namespace

bool StaticBatcher::still(const Batch& b, std::uint64_t frame) {
  const Instance& at = b.instances.front();
  Seen& s = seen_[b.mesh->id()];
  bool same = s.lastFrame + 1 == frame && s.revision == b.mesh->revision() && s.model == at.model &&
              s.tint == at.tint;
  if (!same) s = Seen{b.mesh->revision(), at.model, at.tint, frame, frame};
  s.lastFrame = frame;
  return frame - s.stillSince >= kStillFrames;
}

void StaticBatcher::merge(std::vector<Batch>& batches, std::uint64_t frame) {
  std::map<LookKey, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const Batch& b = batches[i];
    if (!mergeable(b) || !still(b, frame)) continue;
    groups[{b.texture != nullptr ? b.texture->id() : 0, b.lit, b.doubleSided, b.castShadows}].push_back(i);
  }

  std::vector<bool> taken(batches.size(), false);
  std::vector<Batch> added;
  for (auto& [key, members] : groups) {
    if (members.size() < 2) continue;
    std::vector<std::uint64_t> signature;
    for (std::size_t i : members)
      signature.insert(signature.end(), {batches[i].mesh->id(), batches[i].mesh->revision()});
    Merged& m = merged_[key];
    if (!m.mesh || m.signature != signature) {
      // Members only join after standing still, so a changed list means a real change: rebuild.
      std::vector<Mesh> copies;
      copies.reserve(members.size());
      std::vector<CombineEntry> entries;
      for (std::size_t i : members)
        copies.push_back(tinted(*batches[i].mesh, batches[i].instances.front().tint));
      for (std::size_t k = 0; k < members.size(); ++k) {
        entries.push_back({&copies[k], batches[members[k]].instances.front().model});
      }
      if (m.mesh) retired_.push_back(m.mesh->id());
      m.mesh = std::make_shared<Mesh>(Mesh::combine(entries, true));
      m.signature = std::move(signature);
      ++rebuilds_;
    }
    m.lastFrame = frame;
    const Batch& first = batches[members.front()];
    added.push_back(Batch{m.mesh.get(),
                          0,
                          first.texture,
                          first.lit,
                          first.doubleSided,
                          false,
                          first.castShadows,
                          {Instance{glm::mat4(1.0f), glm::vec4(1.0f)}}});
    for (std::size_t i : members) taken[i] = true;
  }

  std::size_t kept = 0;
  for (std::size_t i = 0; i < batches.size(); ++i) {
    if (taken[i]) continue;
    if (i != kept) batches[kept] = std::move(batches[i]);  // never move a batch onto itself
    ++kept;
  }
  batches.resize(kept);
  batches.insert(batches.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));

  std::erase_if(seen_, [&](const auto& e) { return e.second.lastFrame + 1 < frame; });
  std::erase_if(merged_, [&](const auto& e) {
    if (e.second.lastFrame + 1 >= frame) return false;
    retired_.push_back(e.second.mesh->id());
    return true;
  });
}

std::vector<std::uint64_t> StaticBatcher::takeRetired() { return std::exchange(retired_, {}); }

void StaticBatcher::releaseDrawnPoints() {
  for (auto& [key, m] : merged_) m.mesh->releaseData();
}

}  // namespace rc

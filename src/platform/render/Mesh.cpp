/*
 * Holds a mesh's points, attributes and index lists, and rebuilds, splits or merges them.
 * Attribute and index setters check their input against the current points, so points must be set
 * first. An attribute list is kept either empty or as long as the points, which lets the other
 * methods index all lists with one number. Edits finish by raising the revision, the signal for a
 * new upload.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/log/Log.h"

namespace rc {
namespace {

// The atomic counter keeps ids distinct even when meshes are made on several threads. Ids start at
// 1.
std::uint64_t nextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

int indicesPerFace(Topology topology) {
  switch (topology) {
    case Topology::Triangles:
      return 3;
    case Topology::Quads:
      return 4;
    case Topology::Lines:
      return 2;
    case Topology::Points:
      return 1;
  }
  return 1;
}

// A shared empty list, so indices() can return a reference even for a sub-mesh that does not
// exist.
const std::vector<std::uint32_t> kNoIndices;

// Keeps the list when its length already fits and empties it otherwise; it does not pad or trim.
template <class T>
void resizeOrDrop(std::vector<T>& values, std::size_t count) {
  if (values.size() != count) values.clear();
}

// Appends one source attribute list, or `fill` for each point when the source has none.
template <class T>
void appendOrFill(std::vector<T>& out, const std::vector<T>& source, std::size_t count, T fill) {
  if (source.size() == count) {
    out.insert(out.end(), source.begin(), source.end());
  } else {
    out.insert(out.end(), count, fill);
  }
}

}  // namespace

Mesh::Mesh() : id_(nextMeshId()) { subMeshes_.resize(1); }

// The revision can be carried over because the new id already sets the copy apart from its source.
Mesh::Mesh(const Mesh& other)
    : id_(nextMeshId()),
      revision_(other.revision_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      colors_(other.colors_),
      uvs_(other.uvs_),
      subMeshes_(other.subMeshes_),
      boundsMin_(other.boundsMin_),
      boundsMax_(other.boundsMax_) {}

// Keeps this mesh's own id and raises its own revision. Taking over the other's revision could
// repeat a number already uploaded under this id.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this != &other) {
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    colors_ = other.colors_;
    uvs_ = other.uvs_;
    subMeshes_ = other.subMeshes_;
    boundsMin_ = other.boundsMin_;
    boundsMax_ = other.boundsMax_;
    changed();
  }
  return *this;
}

void Mesh::clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  uvs_.clear();
  subMeshes_.assign(1, SubMesh{});
  updateBounds();
  changed();
}

// Leaves out changed() and updateBounds(): a new revision would ask for an upload of the emptied
// lists, and the bounds would fall to zero.
void Mesh::releaseData() {
  vertices_ = {};
  normals_ = {};
  colors_ = {};
  uvs_ = {};
  for (SubMesh& s : subMeshes_) s.indices = {};
}

// Attributes that still match in number stay as they are, so after moving points the old normals
// remain until recalculateNormals() is called.
void Mesh::setVertices(std::vector<glm::vec3> points) {
  vertices_ = std::move(points);
  resizeOrDrop(normals_, vertices_.size());
  resizeOrDrop(colors_, vertices_.size());
  resizeOrDrop(uvs_, vertices_.size());
  updateBounds();
  changed();
}

void Mesh::setNormals(std::vector<glm::vec3> normals) {
  // An empty list is refused too, unless the mesh has no points.
  if (normals.size() != vertices_.size()) {
    log::warn("Mesh: {} normals for {} points ignored", normals.size(), vertices_.size());
    return;
  }
  normals_ = std::move(normals);
  changed();
}

void Mesh::setColors(std::vector<glm::vec4> colors) {
  if (colors.size() != vertices_.size()) {
    log::warn("Mesh: {} colours for {} points ignored", colors.size(), vertices_.size());
    return;
  }
  colors_ = std::move(colors);
  changed();
}

void Mesh::setUvs(std::vector<glm::vec2> uvs) {
  if (uvs.size() != vertices_.size()) {
    log::warn("Mesh: {} texture coordinates for {} points ignored", uvs.size(), vertices_.size());
    return;
  }
  uvs_ = std::move(uvs);
  changed();
}

void Mesh::setSubMeshCount(int count) {
  // A negative count acts as zero. With no sub-meshes left, indices() and topology() fall back to
  // their defaults.
  subMeshes_.resize(static_cast<std::size_t>(std::max(count, 0)));
  changed();
}

void Mesh::setTriangles(std::vector<std::uint32_t> indices, int subMesh) {
  setIndices(std::move(indices), Topology::Triangles, subMesh);
}

// All checks run before subMesh(), which may grow the list, so a refused call adds no sub-mesh.
// Seven quad indices are refused, since 7 % 4 is 3; an empty list passes and empties the sub-mesh.
bool Mesh::setIndices(std::vector<std::uint32_t> indices, Topology topology, int index) {
  if (index < 0) {
    log::warn("Mesh: sub-mesh {} does not exist; indices ignored", index);
    return false;
  }
  if (indices.size() % static_cast<std::size_t>(indicesPerFace(topology)) != 0) {
    log::warn("Mesh: {} indices do not make whole faces; sub-mesh {} unchanged", indices.size(), index);
    return false;
  }
  for (std::uint32_t i : indices) {
    if (i >= vertices_.size()) {
      log::warn("Mesh: index {} past the {} points; sub-mesh {} unchanged", i, vertices_.size(), index);
      return false;
    }
  }
  SubMesh& target = subMesh(index);
  target.topology = topology;
  target.indices = std::move(indices);
  changed();
  return true;
}

const std::vector<std::uint32_t>& Mesh::indices(int index) const {
  if (index < 0 || index >= subMeshCount()) return kNoIndices;
  return subMeshes_[static_cast<std::size_t>(index)].indices;
}

Topology Mesh::topology(int index) const {
  if (index < 0 || index >= subMeshCount()) return Topology::Triangles;
  return subMeshes_[static_cast<std::size_t>(index)].topology;
}

std::vector<std::uint32_t> Mesh::triangles(int index) const {
  const std::vector<std::uint32_t>& source = indices(index);
  switch (topology(index)) {
    case Topology::Triangles:
      return source;
    case Topology::Quads: {
      std::vector<std::uint32_t> out;
      out.reserve(source.size() / 4 * 6);
      for (std::size_t q = 0; q + 3 < source.size(); q += 4) {
        // Quad 0 1 2 3 becomes 0 1 2 and 0 2 3, both winding the same way as the quad.
        out.insert(out.end(),
                   {source[q], source[q + 1], source[q + 2], source[q], source[q + 2], source[q + 3]});
      }
      return out;
    }
    case Topology::Lines:
    case Topology::Points:
      break;
  }
  return {};
}

// Sums the face normals at each point, then scales the sums to length 1. Points (0,0,0), (1,0,0),
// (0,0,1) with indices 0 2 1 give (0,1,0).
void Mesh::recalculateNormals() {
  std::vector<glm::vec3> sums(vertices_.size(), glm::vec3(0.0f));
  for (int s = 0; s < subMeshCount(); ++s) {
    std::vector<std::uint32_t> tris = triangles(s);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
      const glm::vec3& a = vertices_[tris[t]];
      const glm::vec3& b = vertices_[tris[t + 1]];
      const glm::vec3& c = vertices_[tris[t + 2]];
      // The cross product's length is twice the face area, so larger faces weigh more.
      glm::vec3 face = glm::cross(b - a, c - a);
      for (std::size_t k = 0; k < 3; ++k) sums[tris[t + k]] += face;
    }
  }
  for (glm::vec3& n : sums) {
    float length = glm::length(n);
    // A point used by no face, or only by faces without area, gets an upward normal instead of a
    // division by zero.
    n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  normals_ = std::move(sums);
  changed();
}

void Mesh::splitFaces() {
  std::vector<glm::vec3> points;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uvs;
  for (SubMesh& sub : subMeshes_) {
    if (sub.topology != Topology::Triangles && sub.topology != Topology::Quads) continue;
    std::vector<std::uint32_t> remapped;
    remapped.reserve(sub.indices.size());
    for (std::uint32_t i : sub.indices) {
      // The new index is the point count before the push, so indices run on across sub-meshes: two
      // triangles sharing an edge go from 4 points to 6.
      remapped.push_back(static_cast<std::uint32_t>(points.size()));
      points.push_back(vertices_[i]);
      // Absent attributes stay empty; present ones grow in step with the points.
      if (!normals_.empty()) normals.push_back(normals_[i]);
      if (!colors_.empty()) colors.push_back(colors_[i]);
      if (!uvs_.empty()) uvs.push_back(uvs_[i]);
    }
    sub.indices = std::move(remapped);
  }
  // Lines and points keep their indices into the old points, which stay at the end.
  bool keepsOldPoints = false;
  for (const SubMesh& sub : subMeshes_) {
    keepsOldPoints |= sub.topology == Topology::Lines || sub.topology == Topology::Points;
  }
  if (keepsOldPoints) {
    auto offset = static_cast<std::uint32_t>(points.size());
    points.insert(points.end(), vertices_.begin(), vertices_.end());
    normals.insert(normals.end(), normals_.begin(), normals_.end());
    colors.insert(colors.end(), colors_.begin(), colors_.end());
    uvs.insert(uvs.end(), uvs_.begin(), uvs_.end());
    for (SubMesh& sub : subMeshes_) {
      if (sub.topology != Topology::Lines && sub.topology != Topology::Points) continue;
      for (std::uint32_t& i : sub.indices) i += offset;
    }
  }
  // The old lists are replaced only now, because the loops above still read them.
  vertices_ = std::move(points);
  normals_ = std::move(normals);
  colors_ = std::move(colors);
  uvs_ = std::move(uvs);
  // Replaces the copied normals and raises the revision.
  recalculateNormals();
}

void Mesh::appendMoved(const Mesh& m, const glm::mat4& transform) {
  // The inverse transpose keeps normals at right angles to unevenly scaled faces: scaling x by 2
  // turns (1,1,0) into (0.5,1,0) before it is scaled to length 1. The matrix must be invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  Mesh withNormals;
  const std::vector<glm::vec3>* normals = &m.normals_;
  if (m.normals_.size() != m.vertices_.size()) {
    // The source is const, so missing normals are worked out on a copy.
    withNormals = m;
    withNormals.recalculateNormals();
    normals = &withNormals.normals_;
  }
  for (std::size_t i = 0; i < m.vertices_.size(); ++i) {
    vertices_.push_back(glm::vec3(transform * glm::vec4(m.vertices_[i], 1.0f)));
    const glm::vec3 n = normalMatrix * (*normals)[i];
    const float length = glm::length(n);
    normals_.push_back(length > 1e-12f ? n / length : n);
  }
}

// Works in two passes: the first finds which attributes and topologies occur, the second appends.
// Entries with a null mesh are skipped in both.
Mesh Mesh::combine(std::span<const CombineEntry> entries, bool mergeSubMeshes) {
  Mesh out;
  out.subMeshes_.clear();
  bool anyColors = false;
  bool anyUvs = false;
  bool sameTopology = true;
  Topology first = Topology::Triangles;
  bool haveFirst = false;
  for (const CombineEntry& e : entries) {
    if (e.mesh == nullptr) continue;
    anyColors |= !e.mesh->colors_.empty();
    anyUvs |= !e.mesh->uvs_.empty();
    for (const SubMesh& sub : e.mesh->subMeshes_) {
      if (!haveFirst) first = sub.topology, haveFirst = true;
      sameTopology &= sub.topology == first;
    }
  }
  if (mergeSubMeshes) out.subMeshes_.push_back(SubMesh{sameTopology ? first : Topology::Triangles, {}});

  for (const CombineEntry& e : entries) {
    if (e.mesh == nullptr) continue;
    const Mesh& m = *e.mesh;
    // Taken before the points are appended: after a first mesh of 4 points, index 2 of the second
    // becomes 6.
    auto base = static_cast<std::uint32_t>(out.vertices_.size());
    out.appendMoved(m, e.transform);
    // Once one entry has colours, the others are filled with white, which leaves a multiplied
    // colour unchanged and keeps the list as long as the points.
    if (anyColors) appendOrFill(out.colors_, m.colors_, m.vertices_.size(), glm::vec4(1.0f));
    if (anyUvs) appendOrFill(out.uvs_, m.uvs_, m.vertices_.size(), glm::vec2(0.0f));
    for (int s = 0; s < m.subMeshCount(); ++s) {
      bool keepTopology = !mergeSubMeshes || sameTopology;
      // Mixed topologies meet as triangles, a form that lines and points do not have.
      std::vector<std::uint32_t> source = keepTopology ? m.indices(s) : m.triangles(s);
      if (!keepTopology && source.empty() && !m.indices(s).empty()) {
        log::warn("Mesh: lines or points of a merged mesh with faces dropped");
      }
      for (std::uint32_t& i : source) i += base;
      SubMesh& target = mergeSubMeshes ? out.subMeshes_[0] : out.subMeshes_.emplace_back();
      if (!mergeSubMeshes) target.topology = m.topology(s);
      target.indices.insert(target.indices.end(), source.begin(), source.end());
    }
  }
  // Without entries the result still has one empty sub-mesh, like a new mesh.
  if (out.subMeshes_.empty()) out.subMeshes_.resize(1);
  out.updateBounds();
  out.changed();
  return out;
}

void Mesh::changed() { ++revision_; }

void Mesh::updateBounds() {
  if (vertices_.empty()) {
    boundsMin_ = boundsMax_ = glm::vec3(0.0f);
    return;
  }
  // Starting from the first point rather than zero keeps the origin out of the box of a mesh that
  // lies away from it.
  boundsMin_ = boundsMax_ = vertices_.front();
  for (const glm::vec3& p : vertices_) {
    boundsMin_ = glm::min(boundsMin_, p);
    boundsMax_ = glm::max(boundsMax_, p);
  }
}

// The index must not be negative; setIndices() checks that first. Growing can move the sub-meshes,
// so references from indices() may no longer hold.
Mesh::SubMesh& Mesh::subMesh(int index) {
  if (index >= subMeshCount()) subMeshes_.resize(static_cast<std::size_t>(index) + 1);
  return subMeshes_[static_cast<std::size_t>(index)];
}

}  // namespace rc

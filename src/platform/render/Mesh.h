#pragma once
// Triangle meshes built in code: points, index lists per sub-mesh, normals, optional colours and UVs.
//
//   auto mesh = std::make_shared<rc::Mesh>();
//   mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
//   mesh->setTriangles({0, 2, 1});
//   mesh->recalculateNormals();          // smooth over shared points
//   mesh->splitFaces();                  // or: every face its own points, for the flat low-poly look
//   rc::Mesh track = rc::Mesh::combine(entries, true);   // many meshes, moved into one space, one draw
//
// A mesh is plain CPU data. The renderer uploads it on first use and again whenever `revision()`
// changes, so every setter bumps the revision; `id()` is unique for the process and never reused.

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace rc {

/// How the indices of one sub-mesh are read.
enum class Topology { Triangles, Quads, Lines, Points };

/// One mesh of a merge, with the matrix that carries it into the merged mesh's space.
struct CombineEntry;

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&&) noexcept = default;
  Mesh& operator=(Mesh&&) noexcept = default;

  /// Removes every point, attribute and sub-mesh (one empty triangle sub-mesh remains).
  void clear();

  /// Sets the points; normals, colours and UVs of another length are dropped.
  void setVertices(std::vector<glm::vec3> points);
  /// Sets one normal per point (ignored with a warning when the count differs).
  void setNormals(std::vector<glm::vec3> normals);
  /// Sets one RGBA colour per point, multiplied with the material colour when drawn.
  void setColors(std::vector<glm::vec4> colors);
  /// Sets one texture coordinate per point.
  void setUvs(std::vector<glm::vec2> uvs);

  /// Number of sub-meshes; growing adds empty triangle lists, shrinking drops the last ones.
  void setSubMeshCount(int count);
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  /// Sets the triangle index list of `subMesh` (grows the sub-mesh count when needed).
  void setTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
  /// Sets the index list of `subMesh` with its topology. Indices past the points, or a count that is
  /// not a multiple of the topology's size, are refused with a warning and leave the sub-mesh as it was.
  bool setIndices(std::vector<std::uint32_t> indices, Topology topology, int subMesh = 0);

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec4>& colors() const { return colors_; }
  const std::vector<glm::vec2>& uvs() const { return uvs_; }
  const std::vector<std::uint32_t>& indices(int subMesh = 0) const;
  Topology topology(int subMesh = 0) const;
  /// The sub-mesh's faces as triangles (quads split along their first diagonal; lines and points: none).
  std::vector<std::uint32_t> triangles(int subMesh = 0) const;

  /// Normals from the faces: each point gets the area-weighted mean of the faces that use it.
  void recalculateNormals();
  /// Gives every triangle and quad its own points, so recalculated normals are per face (flat shading).
  void splitFaces();

  /// Lowest and highest corner of the points (both zero for an empty mesh).
  glm::vec3 boundsMin() const { return boundsMin_; }
  glm::vec3 boundsMax() const { return boundsMax_; }

  /// Never-reused id of this mesh; a copy gets a new one.
  std::uint64_t id() const { return id_; }
  /// Bumped by every change; the renderer re-uploads when it differs from what it holds.
  std::uint64_t revision() const { return revision_; }

  /// Merges the entries into one mesh, each moved by its matrix (normals by its normal matrix).
  /// With `mergeSubMeshes` every entry's faces go into sub-mesh 0 (of the first entry's topology,
  /// quads becoming triangles when topologies differ); otherwise each entry sub-mesh stays its own.
  static Mesh combine(std::span<const CombineEntry> entries, bool mergeSubMeshes);

 private:
  // The renderer's merges of still scenery are drawn only from their GPU copy once it exists.
  friend class StaticBatcher;
  /// Frees the points, attributes and indices, keeping the id, revision, bounds and sub-mesh
  /// topologies, so the GPU copy made of this revision stays the mesh's picture.
  void releaseData();

  struct SubMesh {
    Topology topology = Topology::Triangles;
    std::vector<std::uint32_t> indices;
  };

  /// Appends `m`'s points and normals (recalculated when it has none) moved by `transform`.
  void appendMoved(const Mesh& m, const glm::mat4& transform);
  void changed();
  void updateBounds();
  SubMesh& subMesh(int index);

  std::uint64_t id_;
  std::uint64_t revision_ = 1;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> colors_;
  std::vector<glm::vec2> uvs_;
  std::vector<SubMesh> subMeshes_;
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
};

struct CombineEntry {
  const Mesh* mesh = nullptr;
  glm::mat4 transform{1.0f};
};

}  // namespace rc

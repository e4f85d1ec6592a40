#pragma once
// GPU copies of meshes and textures, made on first use and refreshed when their revision changes
// (internal to the render library).
//
//   GlResourceCache cache;
//   const GpuMesh* gpu = cache.mesh(mesh, frameNumber);    // uploads when new or changed
//   unsigned texture = cache.texture(picture, frameNumber);
//   cache.sweep(frameNumber);                             // frees what no frame used for a while
//   cache.release(deadMesh.id());                          // or at once, when known to be dead
//
// Entries are keyed by the never-reused ids of Mesh and Texture, so a dead mesh's entry simply
// stops being used and is swept. A changed mesh keeps its buffers: its new points are written
// over the old ones when they fit, and a buffer that must grow gets a quarter more room, so a
// merge that gains a piece at a time is not given a new buffer each time. Needs a current OpenGL context for all of its life.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace rc {

struct GpuSubMesh {
  unsigned mode;          // GL primitive
  std::uintptr_t offset;  // byte offset into the index buffer
  int count;              // indices
  int triangles;
};

struct GpuMesh {
  unsigned vao = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  std::uint64_t revision = 0;
  std::uint64_t lastUsed = 0;
  std::vector<GpuSubMesh> parts;
  // Bytes the two buffers hold room for: a changed mesh that fits is written over in place.
  std::size_t vertexRoom = 0;
  std::size_t indexRoom = 0;
};

class GlResourceCache {
 public:
  /// Vertex attribute locations of the per-instance model matrix (4 columns) and tint.
  static constexpr unsigned kInstanceModel = 4;
  static constexpr unsigned kInstanceTint = 8;

  GlResourceCache() = default;
  ~GlResourceCache();
  GlResourceCache(const GlResourceCache&) = delete;
  GlResourceCache& operator=(const GlResourceCache&) = delete;

  /// The mesh on the GPU (uploaded now when new or changed); null for a mesh without points.
  const GpuMesh* mesh(const Mesh& mesh, std::uint64_t frame);
  /// The texture object for `texture` (uploaded now when new or changed).
  unsigned texture(const Texture& texture, std::uint64_t frame);
  /// Frees entries that no frame of the last few seconds used.
  void sweep(std::uint64_t frame);
  /// Frees the GPU copy of a mesh that will not be drawn again (nothing when it has none).
  void release(std::uint64_t meshId);

 private:
  struct GpuTexture {
    unsigned id = 0;
    std::uint64_t revision = 0;
    std::uint64_t lastUsed = 0;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba8;
  };

  void upload(const Mesh& mesh, GpuMesh& gpu);

  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
};

}  // namespace rc

/*
 * Turns meshes and textures into OpenGL objects, held in two maps by id. A lookup that finds or
 * makes a copy stamps it with the caller's frame number, and uploads only when the stored revision
 * differs from the source's. For a mesh, upload() interleaves the vertex data, joins all submesh
 * indices in one buffer and records a draw range per submesh. sweep() compares the stamps with the
 * current frame, so callers must look up what they draw in each frame and pass a number that never
 * goes back.
 */
#include "platform/render/internal/GlResourceCache.h"

#include <epoxy/gl.h>

namespace rc {
namespace {

constexpr std::uint64_t kUnusedFrames = 300;

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 color;
  glm::vec2 uv;
};

// Quads share GL_TRIANGLES because upload() takes their indices from mesh.triangles().
GLenum modeOf(Topology topology) {
  switch (topology) {
    case Topology::Lines:
      return GL_LINES;
    case Topology::Points:
      return GL_POINTS;
    case Topology::Triangles:
    case Topology::Quads:
      break;
  }
  return GL_TRIANGLES;
}

// The vertex array and GL_ARRAY_BUFFER must be bound first: the pointer call records both. Growing
// a buffer keeps its name, so recorded pointers stay valid.
void meshAttribute(GLuint index, int size, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offset));
}

// Writes `bytes` into the buffer bound to `target`, in place when its `room` allows.
void fill(GLenum target, std::size_t bytes, const void* data, bool changed, std::size_t& room) {
  if (bytes <= room) {
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    return;
  }
  // A first upload gets an exact fit, a later one a quarter more. 1000 bytes get room for 1000; a
  // change to 1100 allocates 1375, and one to 1300 then fits in place.
  room = changed ? bytes + bytes / 4 : bytes;
  // With spare room the source is shorter than the buffer, so passing `data` here would read past
  // its end; the next line copies just the real bytes.
  glBufferData(target, static_cast<GLsizeiptr>(room), changed ? nullptr : data, GL_STATIC_DRAW);
  if (changed) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void freeGpuMesh(const GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
}

}  // namespace

GlResourceCache::~GlResourceCache() {
  for (auto& [id, gpu] : meshes_) freeGpuMesh(gpu);
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
}

const GpuMesh* GlResourceCache::mesh(const Mesh& mesh, std::uint64_t frame) {
  // A copy of this revision stands even when the mesh has since let its points go.
  auto held = meshes_.find(mesh.id());
  if (held != meshes_.end() && held->second.revision == mesh.revision()) {
    held->second.lastUsed = frame;
    return &held->second;
  }
  // Tested before the map is touched, so an empty mesh makes no entry. An older copy is left
  // unstamped and ages out in sweep().
  if (mesh.vertices().empty()) return nullptr;
  auto [it, fresh] = meshes_.try_emplace(mesh.id());
  GpuMesh& gpu = it->second;
  if (fresh) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  if (gpu.revision != mesh.revision()) upload(mesh, gpu);
  gpu.lastUsed = frame;
  return &gpu;
}

void GlResourceCache::upload(const Mesh& mesh, GpuMesh& gpu) {
  const auto& points = mesh.vertices();
  std::vector<Vertex> vertices(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    vertices[i].position = points[i];
    // An array whose length differs from the point count is replaced whole by a default: normals
    // up, colours white, uvs zero.
    vertices[i].normal = mesh.normals().size() == points.size() ? mesh.normals()[i] : glm::vec3(0, 1, 0);
    vertices[i].color = mesh.colors().size() == points.size() ? mesh.colors()[i] : glm::vec4(1.0f);
    vertices[i].uv = mesh.uvs().size() == points.size() ? mesh.uvs()[i] : glm::vec2(0.0f);
  }
  std::vector<std::uint32_t> indices;
  gpu.parts.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    Topology topology = mesh.topology(s);
    bool faces = topology == Topology::Triangles || topology == Topology::Quads;
    std::vector<std::uint32_t> part = faces ? mesh.triangles(s) : mesh.indices(s);
    // The offset is taken before the part is appended. With 6 triangle indices and then 4 line
    // indices, the parts start at bytes 0 and 24, and only the first counts triangles (2).
    gpu.parts.push_back({modeOf(topology), indices.size() * sizeof(std::uint32_t),
                         static_cast<int>(part.size()), faces ? static_cast<int>(part.size() / 3) : 0});
    indices.insert(indices.end(), part.begin(), part.end());
  }

  const bool changed = gpu.revision != 0;
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  fill(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), changed, gpu.vertexRoom);
  meshAttribute(0, 3, offsetof(Vertex, position));
  meshAttribute(1, 3, offsetof(Vertex, normal));
  meshAttribute(2, 4, offsetof(Vertex, color));
  meshAttribute(3, 2, offsetof(Vertex, uv));
  // The index buffer binding belongs to the vertex array, so this must come while gpu.vao is bound
  // and before it is unbound below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  fill(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(), changed, gpu.indexRoom);
  // The instance attributes read from the frame's instance buffer, pointed at per batch.
  for (GLuint i = kInstanceModel; i <= kInstanceTint; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  gpu.revision = mesh.revision();
}

unsigned GlResourceCache::texture(const Texture& texture, std::uint64_t frame) {
  auto [it, fresh] = textures_.try_emplace(texture.id());
  GpuTexture& gpu = it->second;
  if (fresh) glGenTextures(1, &gpu.id);
  gpu.lastUsed = frame;
  if (gpu.revision == texture.revision()) return gpu.id;
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  // One-byte mask rows are tightly packed. Under GL's default alignment of 4, a mask 5 wide would
  // be read as 8 bytes per row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool mask = texture.format() == TextureFormat::Alpha8;
  const GLenum layout = mask ? GL_RED : GL_RGBA;
  // Same size and format: the storage and its swizzle still fit, so only the pixels are replaced.
  if (gpu.width == texture.width() && gpu.height == texture.height() && gpu.format == texture.format()) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), layout, GL_UNSIGNED_BYTE,
                    texture.pixels().data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, mask ? GL_R8 : GL_RGBA8, texture.width(), texture.height(), 0, layout,
                 GL_UNSIGNED_BYTE, texture.pixels().data());
    // A mask's alpha arrives as red; the shaders read it as white with that alpha.
    const GLint white[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    const GLint plain[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, mask ? white : plain);
  }
  GLint filter = texture.filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gpu.revision = texture.revision();
  gpu.width = texture.width();
  gpu.height = texture.height();
  gpu.format = texture.format();
  return gpu.id;
}

void GlResourceCache::release(std::uint64_t meshId) {
  auto found = meshes_.find(meshId);
  if (found == meshes_.end()) return;
  freeGpuMesh(found->second);
  meshes_.erase(found);
}

void GlResourceCache::sweep(std::uint64_t frame) {
  std::erase_if(meshes_, [&](const auto& entry) {
    // An entry last used in frame 100 survives a sweep at 399 and goes at 400. The difference is
    // unsigned: a frame below lastUsed would wrap to a huge age and free the entry.
    if (frame - entry.second.lastUsed < kUnusedFrames) return false;
    freeGpuMesh(entry.second);
    return true;
  });
  std::erase_if(textures_, [&](const auto& entry) {
    if (frame - entry.second.lastUsed < kUnusedFrames) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
}

}  // namespace rc

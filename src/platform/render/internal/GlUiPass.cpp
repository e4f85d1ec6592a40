/*
 * Uploads a whole UI draw list into one vertex and one index buffer, then walks its commands in
 * order, each drawing a range of those indices with the program of its fill. Creation records the
 * vertex layout in a vertex array once, so drawing only binds that and refills the buffers. Create
 * must succeed before drawing, with the same GL context current.
 */
#include "platform/render/internal/GlUiPass.h"

#include "GlApi.h"

#include "platform/render/internal/GlShaders.h"

namespace rc {
namespace {

// GL stores the buffer bound to GL_ARRAY_BUFFER along with the layout, so both the vertex array
// and vertexBuffer_ must be bound before this runs.
void uiAttribute(GLuint index, int size, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

GlUiPass::~GlUiPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

bool GlUiPass::create() {
  if (!program(UiFill::Shape).build(glsl::kUiVertex, glsl::kUiFragment, "UI shape", "#define SHAPE\n") ||
      !program(UiFill::Glyph).build(glsl::kUiVertex, glsl::kUiFragment, "UI text", "#define GLYPH\n") ||
      !program(UiFill::Picture).build(glsl::kUiVertex, glsl::kUiFragment, "UI picture")) {
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  uiAttribute(0, 2, offsetof(UiVertex, position));
  uiAttribute(1, 2, offsetof(UiVertex, uv));
  uiAttribute(2, 4, offsetof(UiVertex, color));
  uiAttribute(3, 2, offsetof(UiVertex, local));
  uiAttribute(4, 2, offsetof(UiVertex, halfSize));
  uiAttribute(5, 2, offsetof(UiVertex, radius));
  // The index buffer binding belongs to the vertex array, so it is made before vao_ is unbound;
  // draw() relies on it and never binds indexBuffer_ itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  return true;
}

int GlUiPass::draw(const UiDrawList& list, glm::ivec2 screen, GlResourceCache& cache, std::uint64_t frame) {
  if (!program(UiFill::Shape).valid() || list.indices().empty()) return 0;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
               list.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)), list.indices().data(),
               GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage stays right: alpha 0.5 over an opaque
  // pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Uniform values belong to each program, so all of them need the screen size and texture unit.
  for (GlProgram& p : programs_) {
    p.use();
    p.set("uScreen", glm::vec2(screen));
    p.set("uTexture", 0);
  }
  glActiveTexture(GL_TEXTURE0);
  int calls = 0;
  for (const UiCommand& c : list.commands()) {
    program(c.fill).use();
    const Texture& texture = c.texture != nullptr ? *c.texture : list.fonts().atlas();
    glBindTexture(GL_TEXTURE_2D, cache.texture(texture, frame));
    // The last argument is a byte offset into the index buffer: firstIndex 6 becomes 24.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
    ++calls;
  }
  // Depth testing and culling stay off, so 3D drawing that follows must enable what it needs.
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

}  // namespace rc

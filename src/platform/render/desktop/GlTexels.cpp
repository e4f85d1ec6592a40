#include "platform/render/internal/GlTexels.h"

#include "GlApi.h"

namespace rc {

void uploadTexels(const Texture& texture, bool sameSize) {
  const bool mask = texture.format() == TextureFormat::Alpha8;
  const GLenum layout = mask ? GL_RED : GL_RGBA;
  if (sameSize) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), layout, GL_UNSIGNED_BYTE,
                    texture.pixels().data());
    return;
  }
  glTexImage2D(GL_TEXTURE_2D, 0, mask ? GL_R8 : GL_RGBA8, texture.width(), texture.height(), 0, layout,
               GL_UNSIGNED_BYTE, texture.pixels().data());
  // A mask's alpha arrives as red; the shaders read it as white with that alpha.
  const GLint white[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  const GLint plain[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, mask ? white : plain);
}

}  // namespace rc

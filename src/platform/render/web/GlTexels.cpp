/*
 * Copies a texture's pixels into level 0 of the 2D texture currently bound, widening Alpha8 data
 * to RGBA first.
 */
#include "platform/render/internal/GlTexels.h"

#include <cstdint>
#include <vector>

#include "GlApi.h"

namespace rc {

void uploadTexels(const Texture& texture, bool sameSize) {
  const std::uint8_t* pixels = texture.pixels().data();
  std::vector<std::uint8_t> whiteWithAlpha;
  if (texture.format() == TextureFormat::Alpha8) {
    // Alpha bytes become white texels: alpha 128 uploads as 255, 255, 255, 128.
    whiteWithAlpha.assign(texture.pixels().size() * 4, 255);
    for (std::size_t i = 0; i < texture.pixels().size(); ++i) whiteWithAlpha[i * 4 + 3] = texture.pixels()[i];
    pixels = whiteWithAlpha.data();
  }
  // Writes into existing storage, which an earlier glTexImage2D must have allocated.
  if (sameSize) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
}

}  // namespace rc

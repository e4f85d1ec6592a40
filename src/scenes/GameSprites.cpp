#include "scenes/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "platform/render/Sprites.h"
#include "scenes/LoadingPictures.h"

namespace rc {
namespace {

// Each pixel averages this many samples across and down, for smooth round edges.
constexpr int kSamplesPerAxis = 4;

// Whether `p` (coin radii, centre at the origin) lies inside a five-pointed star pointing up.
bool inStar(glm::vec2 p, float outer, float inner) {
  const float sector = glm::two_pi<float>() / 5.0f;
  float angle = std::atan2(p.x, p.y);  // 0 points up
  angle = std::fmod(angle + glm::two_pi<float>(), sector);
  angle = std::min(angle, sector - angle);  // fold onto the half sector from a point to a notch
  const glm::vec2 tip{0.0f, outer};
  const glm::vec2 notch = inner * glm::vec2(std::sin(sector * 0.5f), std::cos(sector * 0.5f));
  const float r = glm::length(p);
  const glm::vec2 q = r * glm::vec2(std::sin(angle), std::cos(angle));
  // Inside when q lies on the centre's side of the edge from the tip to the notch.
  const glm::vec2 edge = notch - tip;
  const float side = edge.x * (q.y - tip.y) - edge.y * (q.x - tip.x);
  const float centreSide = edge.x * (0.0f - tip.y) - edge.y * (0.0f - tip.x);
  return side * centreSide >= 0.0f;
}

// The coin's colour (alpha 0 outside) at `p`, in coin radii with y up.
glm::vec4 coinAt(glm::vec2 p) {
  const float r = glm::length(p);
  if (r > 1.0f) return glm::vec4(0.0f);
  // Light comes from the upper left: 1 there, 0 at the lower right.
  const float lit = glm::clamp(0.5f + 0.5f * glm::dot(p, glm::normalize(glm::vec2(-1.0f, 1.0f))), 0.0f, 1.0f);
  const glm::vec3 rimDark{0.80f, 0.50f, 0.05f};
  const glm::vec3 rimLight{1.00f, 0.80f, 0.25f};
  const glm::vec3 faceDark{0.98f, 0.72f, 0.10f};
  const glm::vec3 faceLight{1.00f, 0.90f, 0.38f};
  if (r > 0.84f) return {glm::mix(rimDark, rimLight, lit), 1.0f};
  if (r > 0.72f && r < 0.77f) return {glm::mix(rimDark, faceDark, 0.6f), 1.0f};
  if (inStar(p, 0.52f, 0.22f)) {
    // The raised star catches the light on its upper-left edges.
    const bool edgeLit = !inStar(p + glm::vec2(-0.04f, 0.04f), 0.52f, 0.22f);
    return {edgeLit ? glm::vec3(1.0f, 0.97f, 0.75f) : glm::mix(rimDark, faceDark, 0.35f), 1.0f};
  }
  return {glm::mix(faceDark, faceLight, lit), 1.0f};
}

}  // namespace

std::shared_ptr<Texture> coinPicture(int size) {
  size = std::max(size, 8);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  const float radius = static_cast<float>(size) * 0.5f - 1.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      glm::vec4 sum(0.0f);
      for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
          const glm::vec2 at{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamplesPerAxis,
                             static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamplesPerAxis};
          // Rows run from the top, so y grows downwards in the picture.
          const glm::vec2 p = (at - glm::vec2(static_cast<float>(size) * 0.5f)) / radius * glm::vec2(1, -1);
          const glm::vec4 c = coinAt(p);
          sum += glm::vec4(glm::vec3(c) * c.a, c.a);
        }
      }
      sum /= static_cast<float>(kSamplesPerAxis * kSamplesPerAxis);
      const glm::vec3 colour = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      std::uint8_t* px = pixels.data() + (static_cast<std::size_t>(y) * size + x) * 4;
      for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(std::lround(colour[k] * 255.0f));
      px[3] = static_cast<std::uint8_t>(std::lround(sum.a * 255.0f));
    }
  }
  return std::make_shared<Texture>(size, size, std::move(pixels));
}

void registerGameSprites(Sprites& sprites) {
  sprites.add("coin", coinPicture());
  registerLoadingPictures(sprites);
}

}  // namespace rc

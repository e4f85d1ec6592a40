#include "scenes/LoadingPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/render/Sprites.h"
#include "scenes/ThemeTable.h"

namespace rc {
namespace {

// Heights as shares of the picture, from its top.
constexpr float kHorizon = 0.40f;
constexpr float kHillTop = 0.33f;
// Where the loading screen's title, text and bar sit: darkened so they read on any theme.
constexpr float kBandTop = 0.34f;
constexpr float kBandBottom = 0.66f;

glm::vec3 rgbOf(const Vec4& c) { return {c.r, c.g, c.b}; }

float smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The hills' skyline at x (0..1): a few slow waves under the horizon line, shifted by `phase`
// so that each theme has its own.
float hillLine(float x, float phase) {
  const float wave = 0.5f + 0.25f * std::sin(x * 7.3f + 1.1f + phase) + 0.15f * std::sin(x * 17.0f + 0.4f - phase) +
                     0.1f * std::sin(x * 31.0f + 2.0f + 2.0f * phase);
  return kHorizon - (kHorizon - kHillTop) * wave;
}

// How much of a pixel lies inside an edge, from the signed distance to it (negative inside) in
// pixels: a smooth edge without extra samples.
float coverage(float distanceInPixels) { return std::clamp(0.5f - distanceInPixels, 0.0f, 1.0f); }

struct Poster {
  const ThemeRecipe& recipe;
  float aspect;  // width over height
  glm::vec2 pixels;  // the picture's size

  glm::vec3 sky(float y) const {
    const glm::vec3 top = rgbOf(recipe.colours.sky) * 0.8f;
    const glm::vec3 low = glm::mix(rgbOf(recipe.colours.sky), glm::vec3(1.0f), 0.35f);
    return glm::mix(top, low, smooth(0.0f, kHorizon, y));
  }

  glm::vec3 sun(glm::vec2 p, glm::vec3 under) const {
    const glm::vec2 centre{0.72f, 0.17f};
    const float d = glm::length((p - centre) * glm::vec2(aspect, 1.0f));
    const glm::vec3 light = glm::mix(recipe.colours.sunColor, glm::vec3(1.0f), 0.4f);
    const float disc = 1.0f - smooth(0.034f, 0.038f, d);
    const float glow = 0.35f * (1.0f - smooth(0.0f, 0.16f, d));
    return glm::mix(under, light, std::clamp(disc + glow, 0.0f, 1.0f));
  }

  glm::vec3 ground(float y) const {
    const float near = smooth(kHorizon, 1.0f, y);
    const glm::vec3 far = glm::mix(rgbOf(recipe.ground.surface), sky(kHorizon), 0.35f);
    return glm::mix(far, rgbOf(recipe.ground.surface) * 0.85f, near);
  }

  // The track seen from between the rails: its bed, sleepers spaced evenly in depth, two rails.
  glm::vec3 track(glm::vec2 p, glm::vec3 under) const {
    const float below = p.y - kHorizon;
    if (below <= 0.0f) return under;
    const float spread = std::max(below / (1.0f - kHorizon), 1e-4f);  // 0 at the horizon, 1 at the bottom
    const float across = std::abs(p.x - 0.5f) / spread;
    const float acrossPixel = 1.0f / (pixels.x * spread);  // one pixel in units of `across`
    glm::vec3 c = glm::mix(under, rgbOf(recipe.ground.bed), coverage((across - 0.34f) / acrossPixel));
    // Sleepers repeat evenly in depth; where one pixel spans several of them, it shows their share.
    const float depth = 3.0f / spread;
    const float depthPixel = 3.0f / (spread * spread * (1.0f - kHorizon) * pixels.y);
    const float f = depth - std::floor(depth);
    constexpr float kSleeper = 0.45f;
    const float inside = f < kSleeper ? -std::min(f, kSleeper - f) : std::min(f - kSleeper, 1.0f - f);
    const float sleeper = depthPixel > 0.5f ? kSleeper : coverage(inside / depthPixel);
    c = glm::mix(c, rgbOf(recipe.colours.sleeper), sleeper * coverage((across - 0.26f) / acrossPixel));
    c = glm::mix(c, rgbOf(recipe.colours.rail) * 1.1f, coverage((std::abs(across - 0.17f) - 0.018f) / acrossPixel));
    // The far end fades into the haze over the horizon.
    return glm::mix(c, sky(kHorizon), (1.0f - smooth(0.0f, 0.3f, spread)) * 0.6f);
  }

  glm::vec3 at(glm::vec2 p) const {
    glm::vec3 c;
    if (p.y > kHorizon) {
      c = track(p, ground(p.y));
    } else {
      c = sun(p, sky(p.y));
      const float hill = coverage((hillLine(p.x, 0.9f * static_cast<float>(recipe.id)) - p.y) * pixels.y);
      c = glm::mix(c, glm::mix(rgbOf(recipe.ground.hills), sky(kHorizon), 0.3f), hill);
    }
    const float band =
        smooth(kBandTop - 0.1f, kBandTop, p.y) * (1.0f - smooth(kBandBottom, kBandBottom + 0.1f, p.y));
    return c * (1.0f - 0.45f * band);
  }
};

// Every theme but the bare ground (id 0) has a poster, named after its id.
bool hasPoster(const ThemeRecipe& recipe) { return recipe.id > 0; }
std::string posterName(const ThemeRecipe& recipe) { return "loading_" + std::to_string(recipe.id); }

}  // namespace

std::shared_ptr<Texture> loadingPicture(const ThemeRecipe& recipe, int width, int height) {
  width = std::max(width, 16);
  height = std::max(height, 16);
  const Poster poster{recipe, static_cast<float>(width) / static_cast<float>(height),
                      {static_cast<float>(width), static_cast<float>(height)}};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // One sample per pixel with smooth edges: a poster is drawn in the frame that first shows
      // it, so it must cost a few milliseconds at most.
      const glm::vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                        (static_cast<float>(y) + 0.5f) / static_cast<float>(height)};
      const glm::vec3 colour = glm::clamp(poster.at(p), 0.0f, 1.0f);
      std::uint8_t* px = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
      for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(std::lround(colour[k] * 255.0f));
      px[3] = 255;
    }
  }
  return std::make_shared<Texture>(width, height, std::move(pixels));
}

std::vector<std::string> loadingPictureNames() {
  std::vector<std::string> names;
  for (const ThemeRecipe& recipe : themeRecipes()) {
    if (hasPoster(recipe)) names.push_back(posterName(recipe));
  }
  return names;
}

// A loading screen shows one poster of the ten, so each is drawn when it is first shown.
void registerLoadingPictures(Sprites& sprites) {
  for (const ThemeRecipe& recipe : themeRecipes()) {
    if (hasPoster(recipe)) sprites.addMade(posterName(recipe), [&recipe] { return loadingPicture(recipe); });
  }
}

}  // namespace rc

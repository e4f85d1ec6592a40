#include "scenes/Meshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Perlin.h"
#include "scenes/MeshBuilder.h"

namespace rc {
namespace {

// Helpers: the train's parts, then the ground's (its band, scatter, plants and rocks). The models
// follow, in the order of the header.

Vec4 shade(Vec4 colour, float factor) { return {Vec3(colour) * factor, colour.a}; }

// A wheel on the rail at `side` (−1 left, +1 right) and `z`: a dark tyre with a brass hub.
void wheel(MeshBuilder& b, const Theme& t, float side, float z, float radius) {
  const float x = side * 0.08f;
  const Vec3 inner{x - side * 0.007f, radius + 0.023f, z};
  const Vec3 outer{x + side * 0.007f, radius + 0.023f, z};
  b.cylinder(inner, outer, radius, 10, t.trainTrim, shade(t.trainTrim, 1.35f));
  b.cylinder(outer, outer + Vec3(side * 0.004f, 0, 0), radius * 0.35f, 6, t.trainBrass, t.trainBrass);
}

// The box of the engine's cab with its side and front windows and its roof.
void cab(MeshBuilder& b, const Theme& t) {
  b.box({0, 0.15f, -0.095f}, {0.17f, 0.12f, 0.11f}, t.trainBody);
  b.box({0, 0.217f, -0.095f}, {0.19f, 0.014f, 0.13f}, t.trainTrim);
  for (float side : {-1.0f, 1.0f}) {
    b.box({side * 0.0855f, 0.178f, -0.095f}, {0.004f, 0.04f, 0.06f}, t.trainWindow);
    b.box({side * 0.045f, 0.185f, -0.039f}, {0.04f, 0.03f, 0.004f}, t.trainWindow);
  }
}

// Boiler, smokebox, bands, chimney, dome and headlamp.
void boiler(MeshBuilder& b, const Theme& t) {
  const float y = 0.14f;
  b.cylinder({0, y, -0.04f}, {0, y, 0.12f}, 0.048f, 12, t.trainBody, t.trainTrim);
  b.cylinder({0, y, 0.12f}, {0, y, 0.152f}, 0.05f, 12, t.trainTrim, shade(t.trainTrim, 1.3f));
  for (float z : {0.0f, 0.06f})
    b.cylinder({0, y, z}, {0, y, z + 0.008f}, 0.0505f, 12, t.trainBrass, t.trainBrass);
  b.cylinder({0, 0.18f, 0.13f}, {0, 0.232f, 0.13f}, 0.016f, 8, t.trainTrim, t.trainTrim);
  b.cylinder({0, 0.226f, 0.13f}, {0, 0.242f, 0.13f}, 0.023f, 8, t.trainTrim, shade(t.trainTrim, 0.7f));
  b.cylinder({0, 0.175f, 0.045f}, {0, 0.205f, 0.045f}, 0.02f, 8, t.trainBrass, t.trainBrass);
  b.box({0, 0.178f, 0.15f}, {0.03f, 0.024f, 0.016f}, t.trainBrass);
  b.box({0, 0.178f, 0.159f}, {0.018f, 0.014f, 0.003f}, t.trainWindow);
}

// Buffer beam, buffers and the wedge of the cowcatcher under the front.
void front(MeshBuilder& b, const Theme& t) {
  b.box({0, 0.076f, 0.156f}, {0.17f, 0.026f, 0.012f}, t.trainBody);
  for (float side : {-1.0f, 1.0f}) {
    b.cylinder({side * 0.06f, 0.076f, 0.162f}, {side * 0.06f, 0.076f, 0.176f}, 0.009f, 6, t.trainTrim,
               t.trainBrass);
  }
  const Vec3 a{-0.075f, 0.064f, 0.162f};
  const Vec3 c{0.075f, 0.064f, 0.162f};
  const Vec3 d{0.075f, 0.032f, 0.162f};
  const Vec3 e{-0.075f, 0.032f, 0.162f};
  const Vec3 f{0.045f, 0.032f, 0.2f};
  const Vec3 g{-0.045f, 0.032f, 0.2f};
  const Vec3 inside = (a + c + d + e + f + g) / 6.0f;
  const Vec4 wedge = shade(t.trainBody, 0.85f);
  b.quad(a, c, d, e, wedge, inside);
  b.quad(a, c, f, g, wedge, inside);
  b.quad(e, d, f, g, wedge, inside);
  b.triangle(a, e, g, wedge, inside);
  b.triangle(c, d, f, wedge, inside);
}

// Frame, footplate, wheels and side rods.
void running(MeshBuilder& b, const Theme& t) {
  b.box({0, 0.072f, 0.0f}, {0.13f, 0.024f, 0.3f}, t.trainTrim);
  b.box({0, 0.089f, -0.005f}, {0.19f, 0.01f, 0.3f}, t.trainTrim, shade(t.trainTrim, 1.4f));
  for (float side : {-1.0f, 1.0f}) {
    for (float z : {-0.09f, -0.01f}) wheel(b, t, side, z, 0.032f);
    wheel(b, t, side, 0.09f, 0.022f);
    b.box({side * 0.093f, 0.055f, -0.05f}, {0.004f, 0.008f, 0.1f}, t.trainBrass);
  }
}

// The open wagon's load: a heap of gold lumps.
void goldHeap(MeshBuilder& b, const Theme& t) {
  for (int i = 0; i < 9; ++i) {
    const float z = -0.1f + 0.025f * static_cast<float>(i);
    const float x = (i % 3 - 1) * 0.035f;
    const Vec4 colour = i % 2 == 0 ? t.coinFace : t.coinRim;
    b.lump({x, 0.165f + 0.01f * static_cast<float>(i % 2), z}, {0.045f, 0.03f, 0.045f}, colour);
  }
}

// The ground: a flat band where the track may run (it swings at most about 1 unit sideways),
// soft hills beyond it.
constexpr float kTrackBand = 1.7f;
constexpr float kNearZ = -6.0f;
constexpr float kFarZ = 6.0f;
constexpr float kCell = 0.5f;

// A number in [0, 1) from two integers, the same on every machine.
float hash01(std::int64_t a, std::int64_t b) {
  std::uint64_t h = static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull ^
                    static_cast<std::uint64_t>(b) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

// A random spot of the tile, away from the track's band by at least `clear`.
struct Scatter {
  std::int64_t tile;
  float centreX;
  float length;
  int next = 0;

  float value() { return hash01(tile, next++); }
  Vec3 spot(float clear) {
    const float x = (value() - 0.5f) * length;
    const float side = value() < 0.5f ? -1.0f : 1.0f;
    const float z = side * (clear + value() * (kFarZ - 0.4f - clear));
    return {x, groundHeight(centreX + x, z), z};
  }
};

void pine(MeshBuilder& b, const Theme& t, Vec3 at, float size) {
  b.cylinder(at - Vec3(0, 0.05f, 0), at + Vec3(0, 0.18f * size, 0), 0.04f * size, 5, t.treeTrunk,
             t.treeTrunk);
  b.cone(at + Vec3(0, 0.15f * size, 0), at + Vec3(0, 0.62f * size, 0), 0.24f * size, 7, t.treeCrown);
  b.cone(at + Vec3(0, 0.38f * size, 0), at + Vec3(0, 0.8f * size, 0), 0.17f * size, 7,
         shade(t.treeCrown, 1.12f));
}

// A grey boulder half sunk in the grass; `tone` (0..1) varies its grey.
void rock(MeshBuilder& b, const Theme& t, Vec3 at, float size, float tone) {
  b.ball(at + Vec3(0, size * 0.2f, 0), {size * 1.3f, size * 0.75f, size}, shade(t.rock, 0.8f + 0.25f * tone));
}

// A round green bush sitting on the grass; `tone` (0..1) varies its green.
void bush(MeshBuilder& b, const Theme& t, Vec3 at, float size, float tone) {
  b.ball(at + Vec3(0, size * 0.6f, 0), {size * 1.2f, size * 0.9f, size},
         shade(t.treeCrown, 1.1f + 0.25f * tone));
}

// A little square flower, yellow or white.
void flower(MeshBuilder& b, const Theme& t, Vec3 at, bool white) {
  b.box(at + Vec3(0, 0.03f, 0), Vec3(0.025f), white ? t.barricadeWhite : t.flower);
}

void tuft(MeshBuilder& b, const Theme& t, Vec3 at, float turn) {
  for (int k = 0; k < 3; ++k) {
    const float a = turn + glm::two_pi<float>() * static_cast<float>(k) / 3.0f;
    const Vec3 lean{std::cos(a) * 0.03f, 0.1f, std::sin(a) * 0.03f};
    b.cone(at, at + lean, 0.018f, 3, t.tuft);
  }
}

}  // namespace

float groundHeight(float x, float z) {
  const float away = std::abs(z);
  const float hills = glm::smoothstep(kTrackBand + 0.6f, kFarZ, away);
  const float n = Perlin::noise(x * 0.31f + 17.3f, z * 0.37f + 5.1f);
  const float bumps = Perlin::noise(x * 1.1f, z * 1.3f) - 0.5f;
  return -0.006f + hills * (0.15f + 0.7f * n) +
         glm::smoothstep(kTrackBand, kTrackBand + 1.0f, away) * 0.08f * bumps;
}

std::shared_ptr<Mesh> engineMesh(const Theme& theme) {
  MeshBuilder b;
  running(b, theme);
  boiler(b, theme);
  cab(b, theme);
  front(b, theme);
  return b.build();
}

std::shared_ptr<Mesh> wagonMesh(const Theme& theme, Vec4 body, bool covered) {
  const Theme& t = theme;
  MeshBuilder b;
  b.box({0, 0.072f, 0}, {0.13f, 0.024f, 0.28f}, t.trainTrim);
  for (float side : {-1.0f, 1.0f}) {
    for (float z : {-0.085f, 0.085f}) wheel(b, t, side, z, 0.026f);
  }
  for (float z : {-0.148f, 0.148f}) b.box({0, 0.076f, z}, {0.02f, 0.012f, 0.02f}, t.trainTrim);
  b.box({0, 0.091f, 0}, {0.176f, 0.012f, 0.29f}, t.trainTrim);
  if (covered) {
    b.box({0, 0.148f, 0}, {0.17f, 0.105f, 0.28f}, body);
    b.box({0, 0.206f, 0}, {0.186f, 0.012f, 0.296f}, shade(t.trainTrim, 1.7f));
    for (float side : {-1.0f, 1.0f}) {
      b.box({side * 0.086f, 0.145f, 0}, {0.006f, 0.08f, 0.09f}, shade(body, 0.8f));
      b.box({side * 0.09f, 0.145f, 0}, {0.004f, 0.006f, 0.09f}, t.trainTrim);
    }
    return b.build();
  }
  const Vec4 inner = shade(body, 0.7f);
  b.box({0, 0.1f, 0}, {0.16f, 0.006f, 0.27f}, inner);
  for (float side : {-1.0f, 1.0f}) {
    b.box({side * 0.082f, 0.135f, 0}, {0.012f, 0.075f, 0.29f}, body, shade(body, 1.15f));
    b.box({0, 0.135f, side * 0.139f}, {0.152f, 0.075f, 0.012f}, body, shade(body, 1.15f));
    for (float z : {-0.09f, 0.0f, 0.09f})
      b.box({side * 0.089f, 0.135f, z}, {0.004f, 0.075f, 0.01f}, shade(body, 0.8f));
  }
  goldHeap(b, t);
  return b.build();
}

std::shared_ptr<Mesh> sleeperMesh(const Theme& theme) {
  MeshBuilder b;
  // The ballast bed: a low trapezoid as long as the sleepers' spacing, so the beds join up.
  const Vec4 ballast = glm::mix(theme.rock, theme.sleeper, 0.25f);
  const float low = -0.004f;
  const float high = 0.006f;
  const Vec3 inside{0, 0.0f, 0};
  for (float z : {-0.05f, 0.05f}) {
    b.quad({-0.17f, low, z}, {-0.13f, high, z}, {0.13f, high, z}, {0.17f, low, z}, shade(ballast, 0.9f),
           inside);
  }
  b.quad({-0.13f, high, -0.05f}, {0.13f, high, -0.05f}, {0.13f, high, 0.05f}, {-0.13f, high, 0.05f}, ballast,
         inside);
  for (float side : {-1.0f, 1.0f}) {
    b.quad({side * 0.17f, low, -0.05f}, {side * 0.13f, high, -0.05f}, {side * 0.13f, high, 0.05f},
           {side * 0.17f, low, 0.05f}, shade(ballast, 0.85f), inside);
  }
  b.box({0, 0.0105f, 0}, {0.24f, 0.009f, 0.035f}, shade(theme.sleeper, 0.85f), theme.sleeper);
  return b.build();
}

std::shared_ptr<Mesh> coinMesh(const Theme& theme) {
  MeshBuilder b;
  b.cylinder({0, 0, -0.007f}, {0, 0, 0.007f}, 0.05f, 16, theme.coinRim, theme.coinRim);
  b.cylinder({0, 0, -0.0095f}, {0, 0, 0.0095f}, 0.036f, 16, theme.coinFace, theme.coinFace);
  return b.build();
}

std::shared_ptr<Mesh> barricadeMesh(const Theme& theme) {
  const Theme& t = theme;
  MeshBuilder b;
  for (float side : {-1.0f, 1.0f}) {
    b.box({side * 0.13f, 0.08f, 0.0f}, {0.022f, 0.16f, 0.022f}, t.barricadePost);
    b.box({side * 0.13f, 0.006f, 0.0f}, {0.05f, 0.012f, 0.06f}, t.barricadePost);
    b.box({side * 0.13f, 0.17f, 0.0f}, {0.026f, 0.022f, 0.026f}, Vec4(1.0f, 0.62f, 0.16f, 1.0f));
  }
  // Two boards of seven bands, in front of the posts on the oncoming side.
  constexpr int kBands = 7;
  const float width = 0.32f / kBands;
  for (float y : {0.065f, 0.125f}) {
    for (int i = 0; i < kBands; ++i) {
      const float x = -0.16f + width * (static_cast<float>(i) + 0.5f);
      b.box({x, y, -0.016f}, {width, 0.038f, 0.01f}, i % 2 == 0 ? t.barricadeRed : t.barricadeWhite);
    }
  }
  return b.build();
}

std::shared_ptr<Mesh> debrisMesh() {
  MeshBuilder b;
  b.box({0, 0, 0}, {0.04f, 0.04f, 0.04f}, Vec4(1.0f), Vec4(1.0f));
  return b.build();
}

std::shared_ptr<Mesh> groundMesh(const Theme& theme, float centreX, float length) {
  MeshBuilder b;
  const int columns = std::max(1, static_cast<int>(std::lround(length / kCell)));
  const int rows = static_cast<int>(std::lround((kFarZ - kNearZ) / kCell));
  const float step = length / static_cast<float>(columns);
  const auto point = [&](int i, int k) {
    const float x = -length * 0.5f + step * static_cast<float>(i);
    const float z = kNearZ + kCell * static_cast<float>(k);
    return Vec3(x, groundHeight(centreX + x, z), z);
  };
  for (int i = 0; i < columns; ++i) {
    for (int k = 0; k < rows; ++k) {
      const Vec3 p00 = point(i, k);
      const Vec3 p10 = point(i + 1, k);
      const Vec3 p01 = point(i, k + 1);
      const Vec3 p11 = point(i + 1, k + 1);
      const float wx = centreX + p00.x;
      for (int half = 0; half < 2; ++half) {
        const float patch = Perlin::noise(wx * 0.45f + 0.3f * static_cast<float>(half), p00.z * 0.45f);
        const float grain = hash01(std::lround(wx * 2.0f) * 64 + k, half);
        const float mixAt = glm::clamp((patch - 0.5f) * 2.5f + 0.5f + 0.12f * (grain - 0.5f), 0.0f, 1.0f);
        const Vec4 colour = glm::mix(theme.grassDark, theme.grassLight, mixAt);
        const Vec3 below = (p00 + p11) * 0.5f - Vec3(0, 1, 0);
        if (half == 0) {
          b.triangle(p00, p01, p11, colour, below);
        } else {
          b.triangle(p00, p11, p10, colour, below);
        }
      }
    }
  }
  return b.build();
}

std::shared_ptr<Mesh> groundPropsMesh(const Theme& theme, float centreX, float length) {
  MeshBuilder b;
  Scatter s{std::lround(centreX * 10.0f), centreX, length};
  for (int i = 0; i < 7; ++i) pine(b, theme, s.spot(kTrackBand + 0.4f), 0.7f + 0.6f * s.value());
  for (int i = 0; i < 6; ++i) {
    const Vec3 at = s.spot(kTrackBand + 0.1f);
    bush(b, theme, at, 0.08f + 0.07f * s.value(), s.value());
  }
  for (int i = 0; i < 7; ++i) {
    const Vec3 at = s.spot(kTrackBand);
    rock(b, theme, at, 0.04f + 0.06f * s.value(), s.value());
  }
  for (int i = 0; i < 40; ++i) tuft(b, theme, s.spot(kTrackBand - 0.3f), s.value() * 6.0f);
  for (int i = 0; i < 24; ++i) flower(b, theme, s.spot(kTrackBand - 0.3f), i % 3 == 0);
  return b.build();
}

std::shared_ptr<Mesh> trackSideMesh(const Theme& theme, std::span<const Vec3> line, const Mat4& toLocal,
                                    std::uint32_t seed) {
  MeshBuilder b;
  b.setTransform(toLocal);
  if (line.size() < 2) return b.build();
  // Nothing nearer the line than the ballast's edge and a little more.
  constexpr float kClear = 0.3f;
  const auto clearOfLine = [&](Vec3 p) {
    for (const Vec3& q : line) {
      if (glm::distance(Vec2(p.x, p.z), Vec2(q.x, q.z)) < kClear) return false;
    }
    return true;
  };
  int next = 0;
  const auto value = [&] { return hash01(seed, next++); };
  for (std::size_t i = 1; i + 1 < line.size(); i += 3) {
    const Vec3 along = glm::normalize(line[i + 1] - line[i - 1]);
    const Vec3 side{-along.z, 0.0f, along.x};
    for (float sign : {-1.0f, 1.0f}) {
      const float kind = value();
      const float offset = kClear + 0.05f + value() * 1.2f;
      Vec3 at = line[i] + side * (sign * offset) + along * ((value() - 0.5f) * 0.1f);
      at.y = groundHeight(at.x, at.z);
      if (!clearOfLine(at)) continue;
      if (kind < 0.35f) {
        tuft(b, theme, at, value() * 6.0f);
      } else if (kind < 0.55f) {
        flower(b, theme, at, value() < 0.4f);
        flower(b, theme, at + Vec3(0.04f, -0.005f, 0.03f), false);
      } else if (kind < 0.68f) {
        rock(b, theme, at, 0.03f + 0.04f * value(), value());
      } else if (kind < 0.82f) {
        bush(b, theme, at, 0.06f + 0.05f * value(), value());
      } else if (kind < 0.9f && offset > 0.7f) {
        pine(b, theme, at, 0.45f + 0.3f * value());
      }
    }
  }
  return b.build();
}

std::shared_ptr<Mesh> backdropMesh(const Theme& theme) {
  MeshBuilder b;
  // Two rows of rolling hills, the back row taller and bluer, each hill a low faceted dome.
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 9; ++i) {
      const float z = -12.0f + 3.0f * static_cast<float>(i) + 1.5f * static_cast<float>(row);
      const float height = 0.7f + 0.7f * hash01(row, i) + 0.6f * static_cast<float>(row);
      const float radius = 2.4f + 0.8f * hash01(i, row + 7);
      const Vec3 base{1.0f + 3.0f * static_cast<float>(row), -0.1f, z};
      const Vec4 colour = glm::mix(theme.treeCrown, theme.grassDark, 0.35f + 0.3f * hash01(i, row + 3));
      b.ball(base, {radius, height, radius * 0.8f}, row == 0 ? colour : glm::mix(colour, theme.sky, 0.3f));
    }
  }
  // A line of pines along the foot of the hills.
  for (int i = 0; i < 30; ++i) {
    const Vec3 at{-0.6f + 0.8f * hash01(i, 21), 0.0f, -11.0f + 0.75f * static_cast<float>(i)};
    pine(b, theme, at, 0.9f + 0.6f * hash01(i, 22));
  }
  return b.build();
}

std::shared_ptr<Mesh> cloudMesh(const Theme& theme) {
  MeshBuilder b;
  const Vec3 puffs[] = {{0, 0, 0},
                        {0.35f, -0.05f, 0.05f},
                        {-0.35f, -0.06f, -0.04f},
                        {0.12f, 0.16f, 0.0f},
                        {-0.15f, 0.12f, 0.06f}};
  const float sizes[] = {0.32f, 0.24f, 0.22f, 0.22f, 0.2f};
  for (int i = 0; i < 5; ++i) b.ball(puffs[i], Vec3(sizes[i] * 1.2f, sizes[i], sizes[i]), theme.cloud);
  return b.build();
}

}  // namespace rc

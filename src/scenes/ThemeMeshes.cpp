/*
 * Turns a theme's recipe into the meshes of its surroundings: ground tiles, water beside the
 * track, the distant backdrop and the base of the theme's showcase. Each public builder fills a
 * MeshBuilder of its own and returns the built mesh, while the helpers only add shapes to the
 * builder they are given. Variety comes from hash01 and Perlin noise instead of a random
 * generator, so the same recipe and position give the same mesh again. Glow is a switch on the
 * builder that stays on until it is turned off, so helpers that use it must switch it back before
 * plain shapes follow.
 */
#include "scenes/ThemeMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>

#include "platform/math/Perlin.h"
#include "scenes/MeshBuilder.h"

namespace rc {
namespace {

// Ground first (hash, band, hills, tufts), then each backdrop, then the showcase.

constexpr float kCell = 0.5f;
// Outer edge of the ground on both sides, and the distance at which hillHeight reaches its full
// rise.
constexpr float kHillsEnd = 9.5f;
// How far sideways the track and its sleepers may reach.
constexpr float kTrackReach = 1.25f;

// A number in [0, 1) from two integers, the same on every machine.
float hash01(std::int64_t a, std::int64_t b) {
  // Unsigned arithmetic, because overflow must wrap here; negative inputs wrap too. The two
  // factors differ, so swapping a and b gives another number. The pair (0, 0) stays 0 through
  // every step and returns exactly 0.
  std::uint64_t h = static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull ^
                    static_cast<std::uint64_t>(b) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  // Keeps the top 24 bits, which a float holds exactly, so the largest result stays below 1
  // instead of rounding up to it.
  return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

// A grid of quads between z0 and z1, `length` along x, with heights and colours by world position.
template <class Height, class Colour>
void surface(MeshBuilder& b, float centreX, float length, float z0, float z1, Height height, Colour colour) {
  // The cell size is adapted so that whole cells fill the length: 3.3 gives 7 columns of about
  // 0.47. Even a very short surface gets one column.
  const int columns = std::max(1, static_cast<int>(std::lround(length / kCell)));
  const int rows = std::max(1, static_cast<int>(std::lround(std::abs(z1 - z0) / kCell)));
  const float dx = length / static_cast<float>(columns);
  const float dz = (z1 - z0) / static_cast<float>(rows);
  // Vertices are local to the tile, but the height is asked for at the world x. Neighbouring tiles
  // therefore get the same heights along their shared edge.
  const auto point = [&](int i, int k) {
    const float x = -length * 0.5f + dx * static_cast<float>(i);
    const float z = z0 + dz * static_cast<float>(k);
    return Vec3(x, height(centreX + x, z), z);
  };
  for (int i = 0; i < columns; ++i) {
    for (int k = 0; k < rows; ++k) {
      const Vec3 p00 = point(i, k), p10 = point(i + 1, k), p01 = point(i, k + 1), p11 = point(i + 1, k + 1);
      // A point one unit under the quad's centre marks the side from which the ground is not seen.
      const Vec3 below = (p00 + p11) * 0.5f - Vec3(0, 1, 0);
      // Each quad is split along p00-p11 and its halves are coloured apart. Both colours are taken
      // at p00, so only the last argument, 0 or 1, can tell the halves from each other.
      b.triangle(p00, p01, p11, colour(centreX + p00.x, p00.z, 0), below);
      b.triangle(p00, p11, p10, colour(centreX + p00.x, p00.z, 1), below);
    }
  }
}

// Three thin blades from one root, 120 degrees apart, each leaning 0.03 outwards; `turn` in
// radians keeps tufts from looking alike.
void tuft(MeshBuilder& b, Vec4 colour, Vec3 at, float turn) {
  for (int k = 0; k < 3; ++k) {
    const float a = turn + glm::two_pi<float>() * static_cast<float>(k) / 3.0f;
    b.cone(at, at + Vec3(std::cos(a) * 0.03f, 0.08f, std::sin(a) * 0.03f), 0.016f, 3, colour);
  }
}

// Rolling domes in two rows, the back one taller and hazier; `colour(i, row)` picks each one's.
template <class Colour>
void domeRows(MeshBuilder& b, const Vec4& sky, float height, Colour colour) {
  // The domes are 3 apart and at least 3.84 wide along z, so a row has no gaps. The back row is
  // shifted by half a step and stands 3 further away.
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 9; ++i) {
      const float z = -12.0f + 3.0f * static_cast<float>(i) + 1.5f * static_cast<float>(row);
      // With height 1 the front row is 0.7 to 1.4 high and the back row 1.3 to 2.0. The balls are
      // centred just under the ground, so only their upper halves show.
      const float h = height * (0.7f + 0.7f * hash01(row, i) + 0.6f * static_cast<float>(row));
      const float radius = 2.4f + 0.8f * hash01(i, row + 7);
      const Vec4 c = colour(i, row);
      b.ball({1.0f + 3.0f * static_cast<float>(row), -0.1f, z}, {radius, h, radius * 0.8f},
             row == 0 ? c : glm::mix(c, sky, 0.3f));
    }
  }
}

// Small trees along the foot of the backdrop.
void treeLine(MeshBuilder& b, Vec4 crown, Vec4 trunk, bool round) {
  for (int i = 0; i < 30; ++i) {
    // The seeds are fixed, so every backdrop with a tree line has its trees in the same places.
    const Vec3 at{-0.6f + 0.8f * hash01(i, 21), 0.0f, -11.0f + 0.75f * static_cast<float>(i)};
    const float s = 0.9f + 0.6f * hash01(i, 22);
    b.cylinder(at - Vec3(0, 0.05f, 0), at + Vec3(0, 0.2f * s, 0), 0.04f * s, 5, trunk, trunk);
    // Both kinds of crown begin below the trunk's top at 0.2 * s, so no gap shows between them.
    if (round) {
      b.ball(at + Vec3(0, 0.36f * s, 0), Vec3(0.22f * s), shade(crown, 0.85f + 0.3f * hash01(i, 23)));
    } else {
      b.cone(at + Vec3(0, 0.15f * s, 0), at + Vec3(0, 0.8f * s, 0), 0.24f * s, 7, crown);
    }
  }
}

void hillsBackdrop(MeshBuilder& b, const ThemeRecipe& r, bool round) {
  const Theme& t = r.colours;
  domeRows(b, t.sky, 1.0f,
           [&](int i, int row) { return glm::mix(r.ground.hills, t.treeCrown, 0.3f * hash01(i, row + 3)); });
  // Round trees take the hills' colour for their crowns, pointed ones the theme's tree colour.
  treeLine(b, round ? r.ground.hills : t.treeCrown, t.treeTrunk, round);
}

void mesas(MeshBuilder& b, const ThemeRecipe& r) {
  const Vec4 rock = r.ground.hills;
  for (int i = 0; i < 11; ++i) {
    const float z = -12.0f + 2.4f * static_cast<float>(i) + hash01(i, 1);
    const float x = 1.5f + 3.0f * hash01(i, 2);
    const float h = 1.2f + 1.6f * hash01(i, 3);
    const float w = 0.8f + 1.2f * hash01(i, 4);
    // Further cliffs fade towards the sky: none of it at x = 1.5, an eighth at 3 and a quarter at
    // 4.5.
    const Vec4 haze = glm::mix(rock, r.colours.sky, 0.25f * (x - 1.5f) / 3.0f);
    // Layered rock: a wide foot, the cliff, a darker cap.
    b.cone({x, -0.05f, z}, {x, h * 0.45f, z}, w * 1.6f, 8, shade(haze, 0.95f));
    b.cylinder({x, 0, z}, {x, h, z}, w, 7, haze, shade(haze, 1.1f));
    // A dark band round the cliff, from 55 to 60 percent of its height. It is 1 percent wider than
    // the cliff, as equal radii would put both walls in the same place and make them flicker.
    b.cylinder({x, h * 0.55f, z}, {x, h * 0.6f, z}, w * 1.01f, 7, shade(haze, 0.8f), shade(haze, 0.8f));
  }
}

void islands(MeshBuilder& b, const ThemeRecipe& r) {
  // The sea to the horizon, and green islands with palms on it.
  b.box({4.0f, -0.06f, 0.0f}, {9.0f, 0.02f, 26.0f}, r.ground.water);
  for (int i = 0; i < 6; ++i) {
    const Vec3 at{1.5f + 4.0f * hash01(i, 5), -0.2f, -10.0f + 4.0f * static_cast<float>(i)};
    const float s = 0.8f + 0.8f * hash01(i, 6);
    // The shore is a flatter, wider ball in the ground's colour. The sea's top is at -0.05; the
    // smallest shore (s = 0.8) rises to -0.01, so it still shows as a rim round the island.
    b.ball(at, {1.6f * s, 0.7f * s, 1.2f * s}, r.ground.hills);
    b.ball(at + Vec3(0, -0.05f, 0), {1.9f * s, 0.3f * s, 1.5f * s}, r.ground.surface);
  }
}

void peaks(MeshBuilder& b, const ThemeRecipe& r) {
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 9; ++i) {
      const float z = -12.0f + 3.0f * static_cast<float>(i) + 1.5f * static_cast<float>(row);
      const float x = 1.5f + 3.0f * static_cast<float>(row);
      const float h = 2.0f + 1.6f * hash01(i, row + 11) + 1.0f * static_cast<float>(row);
      const float w = 1.6f + 0.6f * hash01(i, row + 12);
      const Vec4 rock =
          glm::mix(Vec4(0.45f, 0.5f, 0.6f, 1), r.colours.sky, 0.25f + 0.25f * static_cast<float>(row));
      b.cone({x, -0.1f, z}, {x, h, z}, w, 6, rock);
      // The cap must be wider than the rock at its foot. At 0.62 of the height the rock's radius
      // is just under 0.38 * w, so 0.39 * w covers it, and the extra 0.01 on top hides the rock's
      // tip.
      b.cone({x, h * 0.62f, z}, {x, h + 0.01f, z}, w * 0.39f, 6, r.ground.hills);
    }
  }
  treeLine(b, Vec4(0.16f, 0.38f, 0.3f, 1), Vec4(0.3f, 0.24f, 0.2f, 1), false);
}

void skyline(MeshBuilder& b, const ThemeRecipe& r) {
  const Theme& t = r.colours;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 16; ++i) {
      const float z = -12.0f + 1.6f * static_cast<float>(i) + 0.8f * static_cast<float>(row);
      const float x = 1.0f + 2.5f * static_cast<float>(row) + 0.6f * hash01(i, row);
      const float h = 1.0f + 2.6f * hash01(i, row + 31) + 1.2f * static_cast<float>(row);
      const float w = 0.7f + 0.5f * hash01(i, row + 32);
      const Vec4 wall = glm::mix(r.ground.hills, t.sky, 0.2f * static_cast<float>(row));
      b.box({x, h * 0.5f - 0.1f, z}, {w, h, w}, wall, shade(wall, 1.2f));
      b.setGlow(true);
      // Lit windows on the face towards the track.
      for (int floor = 0; floor < static_cast<int>(h / 0.3f); ++floor) {
        for (int k = 0; k < 3; ++k) {
          // About 45 percent of the windows stay dark. A tower has at most 16 floors, so i * 64 +
          // floor never repeats between towers.
          if (hash01(i * 64 + floor, k + row * 7) < 0.45f) continue;
          // The pane's back lies on the wall and its front stands 0.01 out of it, towards -x,
          // where the viewer is.
          b.box({x - w * 0.5f - 0.005f, 0.15f + 0.3f * floor, z + (k - 1) * w * 0.28f},
                {0.01f, 0.12f, w * 0.16f}, hash01(i, floor + k) < 0.8f ? t.glow : t.trainWindow);
        }
      }
      // Nearly a third of the towers carry a red light, 0.15 of it above the roof. It is added
      // while glow is still on.
      if (hash01(i, row + 40) < 0.3f)
        b.box({x, h - 0.05f, z}, {0.06f, 0.2f, 0.06f}, Vec4(1.0f, 0.3f, 0.3f, 1));
      // Off again before the next tower, or its walls would glow as well.
      b.setGlow(false);
    }
  }
}

void candyHills(MeshBuilder& b, const ThemeRecipe& r) {
  const Vec4 pastel[3] = {r.ground.hills, Vec4(0.62f, 0.86f, 0.96f, 1), Vec4(1.0f, 0.86f, 0.6f, 1)};
  // Adding the row to the index gives neighbours in a row different colours, and shifts the
  // pattern in the back row.
  domeRows(b, r.colours.sky, 1.0f, [&](int i, int row) { return pastel[(i + row) % 3]; });
  // Giant lollipops at the foot.
  for (int i = 0; i < 7; ++i) {
    const Vec3 at{-0.2f + 0.6f * hash01(i, 51), 0.0f, -10.0f + 3.2f * static_cast<float>(i)};
    b.cylinder(at, at + Vec3(0, 1.1f, 0), 0.04f, 5, Vec4(1), Vec4(1));
    // The disc's axis runs along x, so its round face looks at the viewer. Its lower edge at 1.05
    // overlaps the stick, which ends at 1.1.
    b.cylinder(at + Vec3(-0.06f, 1.35f, 0), at + Vec3(0.06f, 1.35f, 0), 0.3f, 12, pastel[i % 3],
               r.colours.trainTrim);
  }
}

void volcano(MeshBuilder& b, const ThemeRecipe& r) {
  const Theme& t = r.colours;
  domeRows(b, t.sky, 0.7f,
           [&](int i, int row) { return shade(r.ground.hills, 0.8f + 0.3f * hash01(i, row)); });
  // The volcano itself, off to one side, with its glowing crater and lava running down.
  const Vec3 peak{4.5f, 3.2f, 3.0f};
  b.cone({4.5f, -0.1f, 3.0f}, peak, 4.2f, 9, shade(r.ground.hills, 0.75f));
  b.setGlow(true);
  // At this height the cone is only about 0.3 in radius, so the disc of 0.75 shows all round it as
  // a glowing collar below the tip.
  b.cylinder(peak - Vec3(0, 0.25f, 0), peak - Vec3(0, 0.18f, 0), 0.75f, 9, r.ground.water, r.ground.water);
  for (int k = 0; k < 4; ++k) {
    const float a = -1.8f + 0.7f * static_cast<float>(k);
    const Vec3 foot = Vec3(4.5f, -0.05f, 3.0f) + Vec3(std::cos(a), 0, std::sin(a)) * 3.6f;
    b.triangle(peak - Vec3(0, 0.22f, 0), foot + Vec3(0, 0.1f, 0.15f), foot + Vec3(0, 0.1f, -0.15f), t.glow,
               {4.5f, 1.0f, 3.0f});
  }
  b.setGlow(false);
}

void sunGrid(MeshBuilder& b, const ThemeRecipe& r) {
  const Theme& t = r.colours;
  // A huge striped sun low on the horizon and glowing wire mountains before it.
  b.setGlow(true);
  for (int band = 0; band < 7; ++band) {
    const float y0 = 0.4f + 0.5f * static_cast<float>(band);
    // The stripes get thicker upwards, from 0.08 for the lowest to 0.44 for the highest, and the
    // gaps between them shrink from 0.42 to 0.06.
    const float y1 = y0 + 0.5f - 0.06f * static_cast<float>(7 - band);
    const float yc = 2.2f;
    const float radius = 3.2f;
    const auto halfWidth = [&](float y) {
      // Half the circle's width at height y, so each stripe's ends follow the outline. The max
      // keeps the root valid for heights outside the circle; these stripes stay within 1.8 of its
      // centre.
      return std::sqrt(std::max(0.0f, radius * radius - (y - yc) * (y - yc)));
    };
    const Vec4 colour =
        glm::mix(Vec4(1.0f, 0.85f, 0.3f, 1), Vec4(1.0f, 0.25f, 0.6f, 1), static_cast<float>(band) / 6.0f);
    b.quad({7.0f, y0, -halfWidth(y0)}, {7.0f, y0, halfWidth(y0)}, {7.0f, y1, halfWidth(y1)},
           {7.0f, y1, -halfWidth(y1)}, colour, {8.0f, 2.0f, 0.0f});
  }
  for (int i = 0; i < 12; ++i) {
    const float z = -12.0f + 2.2f * static_cast<float>(i);
    const float h = 0.8f + 1.4f * hash01(i, 61);
    const Vec3 base{2.5f + 1.5f * hash01(i, 62), -0.05f, z};
    b.cone(base, base + Vec3(0, h, 0), 1.3f, 4, i % 2 ? t.glow : r.ground.water);
  }
  b.setGlow(false);
  // Pairs each glowing cone with a slightly smaller plain one in the hills' colour, its axis 0.05
  // nearer the viewer. Both loops must use the same steps and seeds (61 and 62), or the pairs
  // drift apart.
  for (int i = 0; i < 12; ++i) {
    const float z = -12.0f + 2.2f * static_cast<float>(i);
    const float h = 0.8f + 1.4f * hash01(i, 61);
    const Vec3 base{2.45f + 1.5f * hash01(i, 62), -0.04f, z};
    b.cone(base, base + Vec3(0, h * 0.96f, 0), 1.22f, 4, r.ground.hills);
  }
}

void earthrise(MeshBuilder& b, const ThemeRecipe& r) {
  // Grey crater rims, and the Earth big and blue above them; stars as tiny glowing dots.
  domeRows(b, r.colours.sky, 0.5f,
           [&](int i, int row) { return shade(r.ground.hills, 0.8f + 0.3f * hash01(i, row + 71)); });
  b.setGlow(true);
  const Vec3 earth{9.0f, 4.2f, -3.0f};
  b.ball(earth, Vec3(1.6f), Vec4(0.22f, 0.46f, 0.9f, 1));
  b.ball(earth + Vec3(-0.4f, 0.4f, 0.6f), Vec3(0.9f, 0.6f, 0.8f), Vec4(0.3f, 0.7f, 0.4f, 1));
  b.ball(earth + Vec3(-0.5f, -0.6f, -0.5f), Vec3(0.8f, 0.4f, 0.7f), Vec4(0.95f, 0.97f, 1.0f, 1));
  for (int i = 0; i < 60; ++i) {
    // The stars stand at x = 10, behind the Earth's centre at 9, so the ball hides those it
    // covers.
    const Vec3 at{10.0f, 1.5f + 6.0f * hash01(i, 81), -14.0f + 28.0f * hash01(i, 82)};
    b.box(at, Vec3(0.04f + 0.04f * hash01(i, 83)), Vec4(1.0f, 1.0f, 0.95f, 1));
  }
  b.setGlow(false);
}

}  // namespace

// Exactly 0 up to kFlatHalfWidth, then a smooth rise to full height at kHillsEnd, where a noise
// value of 0.5 gives 0.75. The rise is the same on both sides, but the noise takes the signed z,
// so the sides differ. The ground mesh uses this only at its grid corners; between them its
// triangles are flat and can lie a little above or below the value returned here.
float hillHeight(float x, float z) {
  const float away = std::abs(z);
  if (away <= kFlatHalfWidth) return 0.0f;
  const float rise = glm::smoothstep(kFlatHalfWidth, kHillsEnd, away);
  const float n = Perlin::noise(x * 0.31f + 17.3f, z * 0.37f + 5.1f);
  return rise * (0.2f + 1.1f * n);
}

// Built around local x = 0; centreX only says where in the world to sample heights, colours and
// scatter, so the caller has to place the tile there. The strips between kBandHalfWidth and
// kFlatHalfWidth are left open, and waterMesh covers the same strips.
std::shared_ptr<Mesh> groundTileMesh(const ThemeRecipe& recipe, float centreX, float length) {
  const GroundRecipe& g = recipe.ground;
  MeshBuilder b;
  // The band: the ground's colour with soft patches of the bed's, fading out towards its edges.
  const auto patch = [&](float wx, float z, int half) {
    const float n = Perlin::noise(wx * 0.45f + 0.3f * static_cast<float>(half), z * 0.45f);
    // Falls from 1 to 0 over the band's last 0.6, so its rim has the plain ground colour, the one
    // the hills start from.
    const float edge = 1.0f - glm::smoothstep(kBandHalfWidth - 0.6f, kBandHalfWidth, std::abs(z));
    const float grain = hash01(std::lround(wx * 2.0f) * 64 + std::lround(z * 2.0f), half);
    // Noise below about 0.45 leaves the ground's colour. In mid-band, noise of 0.6 without grain
    // gives 0.45 of a patch colour that is itself 60 percent bed, so about 27 percent bed.
    return glm::mix(g.surface, glm::mix(g.surface, g.bed, 0.6f),
                    clamp01(((n - 0.45f) * 3.0f + 0.1f * grain) * edge));
  };
  surface(
      b, centreX, length, -kBandHalfWidth, kBandHalfWidth, [](float, float) { return 0.0f; }, patch);
  // The hills, from the ground's colour at their foot to the hills' colour.
  const auto hillColour = [&](float wx, float z, int half) {
    const float up = glm::smoothstep(kFlatHalfWidth, kHillsEnd - 1.0f, std::abs(z));
    return shade(glm::mix(g.surface, g.hills, up), 0.94f + 0.1f * hash01(std::lround(wx * 2.0f), half));
  };
  surface(b, centreX, length, kFlatHalfWidth, kHillsEnd, hillHeight, hillColour);
  surface(b, centreX, length, -kHillsEnd, -kFlatHalfWidth, hillHeight, hillColour);
  // Tufts and pebbles beside the band, where the track never runs (in a pond they stand in the
  // water like reeds), the same for the same tile.
  const auto tile = std::lround(centreX * 10.0f);
  // Two pieces for each unit of g.tufts, every third one a pebble: a value of 3 gives 4 tufts and
  // 2 pebbles. Each piece uses three seeds in a row, for its x, its side and its distance from the
  // track, 1.25 to 3.65.
  for (int i = 0; i < g.tufts * 2; ++i) {
    const float x = (hash01(tile, 3 * i) - 0.5f) * length;
    const float side = hash01(tile, 3 * i + 1) < 0.5f ? -1.0f : 1.0f;
    const float z = side * (kTrackReach + 2.4f * hash01(tile, 3 * i + 2));
    if (i % 3 == 2) {
      b.lump({x, 0.005f, z}, Vec3(0.02f + 0.02f * hash01(tile, i + 555)), shade(recipe.colours.rock, 0.9f));
    } else {
      tuft(b, recipe.colours.tuft, {x, 0.0f, z}, hash01(tile, i + 999) * 6.0f);
    }
  }
  return b.build();
}

std::shared_ptr<Mesh> waterMesh(const ThemeRecipe& recipe, float length) {
  MeshBuilder b;
  const float x = length * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    const float z0 = side * kBandHalfWidth;
    const float z1 = side * kFlatHalfWidth;
    // The corners run the opposite way round on the mirrored side, while the last point lies under
    // the water for both.
    b.quad({-x, kWaterLevel, z0}, {x, kWaterLevel, z0}, {x, kWaterLevel, z1}, {-x, kWaterLevel, z1},
           recipe.ground.water, {0, kWaterLevel - 1.0f, 0});
  }
  return b.build();
}

std::shared_ptr<Mesh> backdropMesh(const ThemeRecipe& recipe) {
  MeshBuilder b;
  // There is no default case: a new Backdrop value needs its own case here, or its mesh stays
  // empty.
  switch (recipe.backdrop) {
    case Backdrop::Hills:
      hillsBackdrop(b, recipe, false);
      break;
    case Backdrop::Forest:
      hillsBackdrop(b, recipe, true);
      break;
    case Backdrop::Mesas:
      mesas(b, recipe);
      break;
    case Backdrop::Islands:
      islands(b, recipe);
      break;
    case Backdrop::Peaks:
      peaks(b, recipe);
      break;
    case Backdrop::Skyline:
      skyline(b, recipe);
      break;
    case Backdrop::CandyHills:
      candyHills(b, recipe);
      break;
    case Backdrop::Volcano:
      volcano(b, recipe);
      break;
    case Backdrop::SunGrid:
      sunGrid(b, recipe);
      break;
    case Backdrop::Earthrise:
      earthrise(b, recipe);
      break;
  }
  return b.build();
}

std::shared_ptr<Mesh> showcaseBaseMesh(const ThemeRecipe& recipe) {
  const Theme& t = recipe.colours;
  MeshBuilder b;
  // The top face lies at y = 0, where the sleepers start. The base reaches down to -0.1, past the
  // stage's plinth top at -0.06, so no gap shows under it.
  b.box({0, -0.05f, 0}, {1.8f, 0.1f, 1.1f}, shade(recipe.ground.bed, 0.8f), recipe.ground.surface);
  // A short straight line along x: sleepers every 0.1 and both rails.
  for (int i = 0; i < 17; ++i) {
    b.box({-0.8f + 0.1f * static_cast<float>(i), 0.006f, 0.0f}, {0.035f, 0.012f, 0.24f}, t.sleeper);
  }
  // The rails' underside at 0.0125 just clears the sleepers' tops at 0.012, so the two never share
  // a face.
  for (float side : {-0.08f, 0.08f}) b.box({0, 0.025f, side}, {1.7f, 0.025f, 0.02f}, t.rail);
  return b.build();
}

}  // namespace rc

/*
 * Paints an icon on the CPU: a mesh is projected once, then rasterised over a drawn background at
 * whatever size is asked for. The constructor turns the engine, fits it into the unit square and
 * keeps the triangles that face the viewer, each with its final lit colour. paint() changes no
 * member, so one painter can serve many sizes; it fills a grid of samples from background(), draws
 * the triangles over it with a depth buffer and averages the samples into pixels.
 */
#include "IconPainter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "scenes/LocoMeshes.h"

namespace rc {
namespace {

constexpr int kSamples = 4;        // per pixel and axis
constexpr float kCorner = 0.2f;    // corner radius of the rounded square, of its side
constexpr float kMargin = 0.14f;   // space around the engine, of the side
constexpr float kGrassTop = 0.3f;  // height of the grass strip, of the side

// Twice the signed area of the triangle a, b, p: positive when p lies to the left of the line from
// a to b, with y up.
float cross2(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside the rounded square of side 1: 1, outside 0 (samples average the edge).
bool insideRoundedSquare(float x, float y) {
  // dx and dy measure how far the point lies outside the inner square from 0.2 to 0.8, and are 0
  // within it, so only the corners are rounded. (0.1, 0.1) gives 0.02, within the limit of 0.04;
  // (0.05, 0.05) gives 0.045 and is outside.
  const float dx = std::max({kCorner - x, x - (1 - kCorner), 0.0f});
  const float dy = std::max({kCorner - y, y - (1 - kCorner), 0.0f});
  return dx * dx + dy * dy <= kCorner * kCorner;
}

}  // namespace

IconPainter::IconPainter(const ThemeRecipe& recipe) : theme_(recipe.colours) {
  const std::shared_ptr<Mesh> engine = locoMesh(recipe.colours, recipe.loco);
  // The front quarter, a little from above: the model's forward (+z) turned towards the viewer.
  const Mat4 view = glm::rotate(Mat4(1), glm::radians(18.0f), Vec3(1, 0, 0)) *
                    glm::rotate(Mat4(1), glm::radians(-145.0f), Vec3(0, 1, 0));
  // The light is given in view space, as are the normals below, so it stays put when the view
  // angles change.
  const Vec3 light = glm::normalize(Vec3(-0.4f, 0.8f, 0.6f));
  const auto& points = engine->vertices();
  const auto& colours = engine->colors();
  Vec3 low(std::numeric_limits<float>::max());
  Vec3 high(std::numeric_limits<float>::lowest());
  std::vector<Vec3> viewed;
  for (const Vec3& p : points) {
    viewed.push_back(Vec3(view * Vec4(p, 1)));
    low = glm::min(low, viewed.back());
    high = glm::max(high, viewed.back());
  }
  // The larger extent sets one scale for all three axes, so the engine keeps its proportions and
  // its normals. That extent fills 1 - 2 * 0.14 = 0.72 of the side.
  const float span = std::max(high.x - low.x, high.y - low.y);
  const Vec3 centre = (low + high) * 0.5f;
  const float scale = (1 - 2 * kMargin) / span;
  for (Vec3& p : viewed) {
    p = Vec3((p.x - centre.x) * scale + 0.5f, (p.y - centre.y) * scale + 0.5f - 0.04f, (p.z - centre.z) * scale);
  }
  for (int sub = 0; sub < engine->subMeshCount(); ++sub) {
    const auto& indices = engine->indices(sub);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      Triangle t{viewed[indices[i]], viewed[indices[i + 1]], viewed[indices[i + 2]], Vec3(1)};
      // A triangle without area normalises to NaN, which the finite test drops. The test on z also
      // guarantees a positive area in x and y, by which paint() divides.
      const Vec3 normal = glm::normalize(glm::cross(t.b - t.a, t.c - t.a));
      if (!std::isfinite(normal.x) || normal.z <= 0) continue;  // edge-on or facing away
      // The first corner's colour stands for the whole triangle, and a mesh without colours is
      // painted light grey.
      Vec3 colour = colours.empty() ? Vec3(0.8f) : Vec3(colours[indices[i]]);
      const float lit = 0.45f + 0.55f * std::max(0.0f, glm::dot(normal, light));
      t.colour = glm::clamp(colour * lit, Vec3(0), Vec3(1));
      triangles_.push_back(t);
    }
  }
}

// Here y runs upwards from 0 at the bottom. The order of the tests matters: the outline cuts
// everything, then grass, then sun, and sky takes the rest, from pure at the top to 35 % white
// just above the grass.
Vec4 IconPainter::background(float x, float y) const {
  if (!insideRoundedSquare(x, y)) return Vec4(0);
  if (y < kGrassTop) return Vec4(Vec3(glm::mix(theme_.grassDark, theme_.grassLight, y / kGrassTop)), 1);
  const Vec2 sun(0.78f, 0.78f);
  if (glm::distance(Vec2(x, y), sun) < 0.11f) return Vec4(1.0f, 0.93f, 0.6f, 1);
  return Vec4(Vec3(glm::mix(theme_.sky, Vec4(1), (1 - y) * 0.5f)), 1);
}

std::vector<unsigned char> IconPainter::paint(int size) const {
  const int n = size * kSamples;
  std::vector<Vec4> samples(static_cast<std::size_t>(n) * n);
  std::vector<float> depth(samples.size(), std::numeric_limits<float>::lowest());
  for (int sy = 0; sy < n; ++sy) {
    for (int sx = 0; sx < n; ++sx) {
      // Samples are taken at their centres, and y is flipped because rows run from the top.
      samples[sy * n + sx] = background((sx + 0.5f) / n, 1 - (sy + 0.5f) / n);
    }
  }
  for (const Triangle& t : triangles_) {
    const Vec2 a(t.a), b(t.b), c(t.c);
    const float area = cross2(a, b, c);
    // The triangle's bounding box in samples, clipped to the grid so that no index falls outside
    // the buffers.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}) * n)));
    const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}) * n)));
    const int y0 = std::max(0, static_cast<int>(std::floor((1 - std::max({a.y, b.y, c.y})) * n)));
    const int y1 = std::min(n - 1, static_cast<int>(std::ceil((1 - std::min({a.y, b.y, c.y})) * n)));
    for (int sy = y0; sy <= y1; ++sy) {
      for (int sx = x0; sx <= x1; ++sx) {
        const Vec2 p((sx + 0.5f) / n, 1 - (sy + 0.5f) / n);
        // The weights of the three corners at p, which add up to 1; a negative one means that p
        // lies outside.
        const float wa = cross2(b, c, p) / area, wb = cross2(c, a, p) / area, wc = cross2(a, b, p) / area;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        const float z = wa * t.a.z + wb * t.b.z + wc * t.c.z;
        float& nearest = depth[sy * n + sx];
        // Larger z is nearer the viewer. At equal depth the triangle drawn first stays.
        if (z <= nearest) continue;
        nearest = z;
        samples[sy * n + sx] = Vec4(t.colour, 1);
      }
    }
  }
  std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Vec4 sum(0);
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          const Vec4& s = samples[(y * kSamples + j) * n + x * kSamples + i];
          sum += Vec4(Vec3(s) * s.a, s.a);  // premultiplied, so transparent samples add no colour
        }
      }
      const float alpha = sum.a / (kSamples * kSamples);
      // Dividing by the summed alpha returns to straight colour, and the test avoids 0 / 0 in an
      // empty pixel. With 8 of 16 samples covered, the colour is the mean of those 8 and alpha
      // becomes 128.
      const Vec3 colour = sum.a > 0 ? Vec3(sum) / sum.a : Vec3(0);
      unsigned char* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int k = 0; k < 3; ++k) out[k] = static_cast<unsigned char>(std::lround(colour[k] * 255));
      out[3] = static_cast<unsigned char>(std::lround(alpha * 255));
    }
  }
  return rgba;
}

}  // namespace rc

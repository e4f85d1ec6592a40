#include "game/track/RailSegment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/track/TrackPathHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace rc {
namespace {

// The corners of a rail's profile, in order around it: foot outer, top outer, top inner, foot
// inner (outer is away from the track's centre line).
constexpr int kCorners = 4;

struct Builder {
  std::vector<Vec3> points;
  std::vector<std::uint32_t> indices;

  // One triangle, wound so that its face normal points along `outward`.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
    const Vec3 face = glm::cross(points[b] - points[a], points[c] - points[a]);
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vec3 outward) {
    triangle(a, b, c, outward);
    triangle(a, c, d, outward);
  }
};

}  // namespace

void RailSegment::bend(const TrackPathHolder& path, float from, float to) {
  const int runs = std::max(1, static_cast<int>(std::ceil((to - from) / std::max(sampleStep, 1e-4f))));
  // World to local once per bend: the rings below put many points through it.
  const Mat4 toLocal = transform().worldToLocalMatrix();
  const auto local = [&](const Vec3& world) { return Vec3(toLocal * Vec4(world, 1.0f)); };
  Builder b;
  // Per ring, in local space: the outward side of each rail and the path's up.
  struct Ring {
    std::array<Vec3, 2> outer;
    Vec3 up;
  };
  std::vector<Ring> rings;
  const auto localDirection = [&](Vec3 at, Vec3 direction) {
    return local(at + direction) - local(at);
  };
  for (int i = 0; i <= runs; ++i) {
    const float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(runs);
    const Vec3 centre = path.pointAtDistance(d, EndOfPath::Stop);
    const Quat turn = path.rotationAtDistance(d, EndOfPath::Stop);
    const Vec3 right = turn * Vec3(1, 0, 0);
    const Vec3 up = turn * Vec3(0, 1, 0);
    Ring ring{{}, localDirection(centre, up)};
    for (int rail = 0; rail < 2; ++rail) {
      const float side = rail == 0 ? -1.0f : 1.0f;
      const Vec3 mid = centre + right * (side * gauge * 0.5f);
      const Vec3 outer = right * (side * railWidth * 0.5f);
      const Vec3 foot = up * railBase;
      const Vec3 top = up * (railBase + railHeight);
      for (const Vec3& corner :
           {mid + outer + foot, mid + outer + top, mid - outer + top, mid - outer + foot}) {
        b.points.push_back(local(corner));
      }
      ring.outer[rail] = localDirection(mid, outer);
    }
    rings.push_back(ring);
  }
  for (int i = 0; i < runs; ++i) {
    for (int rail = 0; rail < 2; ++rail) {
      const auto at = [&](int ring, int corner) {
        return static_cast<std::uint32_t>((ring * 2 + rail) * kCorners + corner);
      };
      const Vec3 outer = rings[i].outer[rail];
      b.quad(at(i, 0), at(i + 1, 0), at(i + 1, 1), at(i, 1), outer);        // outer side
      b.quad(at(i, 1), at(i + 1, 1), at(i + 1, 2), at(i, 2), rings[i].up);  // top
      b.quad(at(i, 2), at(i + 1, 2), at(i + 1, 3), at(i, 3), -outer);       // inner side
    }
  }
  mesh->clear();
  mesh->setVertices(std::move(b.points));
  mesh->setTriangles(std::move(b.indices));
  mesh->splitFaces();  // flat faces; their normals are recomputed here
  if (MeshRenderer* look = gameObject().getComponentInChildren<MeshRenderer>(true)) look->mesh = mesh;
}

}  // namespace rc

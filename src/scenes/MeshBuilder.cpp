/*
 * Turns simple solids into triangles and collects them for one mesh. The shapes work out their
 * corners and pass them, with a point inside the solid, to triangle, which places, orients and
 * stores each face; build then sorts the stored faces into lit and glowing sub-meshes. The
 * transform and the glow flag are state that stays in force for later faces until it is set again.
 */
#include "scenes/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <utility>

namespace rc {
namespace {

// Two unit directions at right angles to `axis` (and to each other).
std::pair<Vec3, Vec3> across(Vec3 axis) {
  // The helper must not be parallel to the axis, or the cross product would be zero and could not
  // be normalized. For the axis (0, 1, 0) the x axis is used, giving u = (0, 0, -1) and v = (-1,
  // 0, 0).
  const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 u = glm::normalize(glm::cross(axis, helper));
  return {u, glm::cross(axis, u)};
}

}  // namespace

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 colour, Vec3 inside) {
  // The points are placed before the winding test, so a mirroring transform still gives faces that
  // look outwards.
  Vec3 pa = place(a);
  Vec3 pb = place(b);
  Vec3 pc = place(c);
  // The face normal is cross(b - a, c - a); it must point away from the solid's middle.
  if (glm::dot(glm::cross(pb - pa, pc - pa), (pa + pb + pc) / 3.0f - place(inside)) < 0.0f) std::swap(pb, pc);
  // The three lists stay in step: three points, three colours and one glow flag per triangle.
  // build finds a face's points from this.
  points_.insert(points_.end(), {pa, pb, pc});
  colours_.insert(colours_.end(), 3, colour);
  glowing_.push_back(glow_);
}

// Splits along the diagonal a to c, so corners given out of order would make the halves overlap.
void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 colour, Vec3 inside) {
  triangle(a, b, c, colour, inside);
  triangle(a, c, d, colour, inside);
}

void MeshBuilder::box(Vec3 centre, Vec3 size, Vec4 colour) { box(centre, size, colour, colour); }

void MeshBuilder::box(Vec3 centre, Vec3 size, Vec4 colour, Vec4 topColour) {
  const Vec3 h = size * 0.5f;
  const auto corner = [&](int i) {
    return centre + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  };
  // Each face by its four corner numbers (bit 0: +x, bit 1: +y, bit 2: +z), in order around it.
  const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (int f = 0; f < 6; ++f) {
    // Face 3 joins corners 2, 3, 7 and 6, which all have the +y bit: the top.
    const Vec4 c = f == 3 ? topColour : colour;
    quad(corner(faces[f][0]), corner(faces[f][1]), corner(faces[f][2]), corner(faces[f][3]), c, centre);
  }
}

// `from` and `to` must differ, since the axis between them is normalized. Each side costs four
// triangles, two for the wall and one per cap, so 16 sides make 64.
void MeshBuilder::cylinder(Vec3 from, Vec3 to, float radius, int sides, Vec4 sideColour, Vec4 capColour) {
  sides = std::max(sides, 3);
  const Vec3 axis = glm::normalize(to - from);
  const auto [u, v] = across(axis);
  const Vec3 middle = (from + to) * 0.5f;
  const auto rim = [&, u = u, v = v](Vec3 centre, int i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
    return centre + (u * std::cos(a) + v * std::sin(a)) * radius;
  };
  for (int i = 0; i < sides; ++i) {
    quad(rim(from, i), rim(from, i + 1), rim(to, i + 1), rim(to, i), sideColour, middle);
    triangle(from, rim(from, i), rim(from, i + 1), capColour, middle);
    triangle(to, rim(to, i), rim(to, i + 1), capColour, middle);
  }
}

void MeshBuilder::cone(Vec3 base, Vec3 tip, float radius, int sides, Vec4 colour) {
  sides = std::max(sides, 3);
  const auto [u, v] = across(glm::normalize(tip - base));
  // A quarter of the way up lies inside the cone, so both the slopes and the base turn away from
  // it.
  const Vec3 middle = base + (tip - base) * 0.25f;
  for (int i = 0; i < sides; ++i) {
    const auto rim = [&, u = u, v = v](int k) {
      const float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(sides);
      return base + (u * std::cos(a) + v * std::sin(a)) * radius;
    };
    triangle(rim(i), rim(i + 1), tip, colour, middle);
    triangle(base, rim(i), rim(i + 1), colour, middle);
  }
}

void MeshBuilder::lump(Vec3 centre, Vec3 extent, Vec4 colour) {
  const Vec3 xs[2] = {centre - Vec3(extent.x, 0, 0), centre + Vec3(extent.x, 0, 0)};
  const Vec3 ys[2] = {centre - Vec3(0, extent.y, 0), centre + Vec3(0, extent.y, 0)};
  const Vec3 zs[2] = {centre - Vec3(0, 0, extent.z), centre + Vec3(0, 0, extent.z)};
  // One tip is taken from each axis, and the 2 x 2 x 2 choices give the eight faces.
  for (const Vec3& x : xs) {
    for (const Vec3& y : ys) {
      for (const Vec3& z : zs) triangle(x, y, z, colour, centre);
    }
  }
}

void MeshBuilder::ball(Vec3 centre, Vec3 extent, Vec4 colour) {
  constexpr int kSides = 6;
  constexpr int kBands = 4;
  // Band edges 0 to 4 lie at -90, -45, 0, 45 and 90 degrees; odd ones are turned by 30 degrees.
  // The end bands have 6 triangles each and the two middle ones 12, so a ball has 36.
  const auto at = [&](int band, int side) {
    const float up = glm::pi<float>() * (static_cast<float>(band) / kBands - 0.5f);
    const float round =
        glm::two_pi<float>() * (static_cast<float>(side) + 0.5f * static_cast<float>(band % 2)) / kSides;
    return centre +
           extent * Vec3(std::cos(up) * std::cos(round), std::sin(up), std::cos(up) * std::sin(round));
  };
  for (int band = 0; band < kBands; ++band) {
    for (int side = 0; side < kSides; ++side) {
      if (band == 0) {
        triangle(at(0, 0), at(1, side), at(1, side + 1), colour, centre);
      } else if (band == kBands - 1) {
        triangle(at(band, side), at(band, side + 1), at(kBands, 0), colour, centre);
      } else {
        // Bands are offset by half a side, so each side of a band is two triangles.
        triangle(at(band, side), at(band, side + 1), at(band + 1, side), colour, centre);
        triangle(at(band, side + 1), at(band + 1, side + 1), at(band + 1, side), colour, centre);
      }
    }
  }
}

// Leaves the gathered faces in place, so a second call gives another full mesh.
std::shared_ptr<Mesh> MeshBuilder::build() const {
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices(points_);
  mesh->setColors(colours_);
  std::vector<std::uint32_t> lit;
  std::vector<std::uint32_t> glowing;
  for (std::size_t face = 0; face < glowing_.size(); ++face) {
    auto& into = glowing_[face] ? glowing : lit;
    // Face 2, for example, owns points 6, 7 and 8.
    for (std::size_t k = 0; k < 3; ++k) into.push_back(static_cast<std::uint32_t>(face * 3 + k));
  }
  mesh->setTriangles(std::move(lit));
  if (!glowing.empty()) mesh->setTriangles(std::move(glowing), 1);
  // Normals come from the triangles, so both index lists must be set first.
  mesh->recalculateNormals();
  return mesh;
}

}  // namespace rc

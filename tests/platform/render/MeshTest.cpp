#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/render/Mesh.h"

namespace rc {
namespace {

// The tolerance leaves room for the rounding of rotations and normalization.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Two faces sharing an edge: a floor square and a wall square standing on its far edge.
Mesh foldedSheet() {
  Mesh m;
  // Points 2 and 3 are the fold at z = 1 and belong to both squares; 0 and 1 lie on the floor
  // alone, 4 and 5 on the wall alone.
  m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}});
  // Floor (faces up) and wall (faces -z, toward the floor), clockwise seen from their front.
  m.setTriangles({0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3});
  return m;
}

TEST(Mesh, RecalculatedNormalsAverageTheFacesThatSharePoints) {
  Mesh m = foldedSheet();
  m.recalculateNormals();
  ASSERT_EQ(m.normals().size(), 6u);
  expectNear(m.normals()[0], {0, 1, 0});   // floor only
  expectNear(m.normals()[4], {0, 0, -1});  // wall only
  // On the fold: one floor triangle and both wall triangles of equal area meet at point 2.
  expectNear(m.normals()[2], glm::normalize(glm::vec3(0, 1, -2)));
}

TEST(Mesh, SplitFacesGivesEveryFaceItsOwnPointsAndFlatNormals) {
  Mesh m = foldedSheet();
  m.splitFaces();
  // Four triangles with three corners each: the six shared points become twelve.
  ASSERT_EQ(m.vertices().size(), 12u);
  const auto& tris = m.indices();
  for (std::size_t i = 0; i < 6; ++i) expectNear(m.normals()[tris[i]], {0, 1, 0});
  for (std::size_t i = 6; i < 12; ++i) expectNear(m.normals()[tris[i]], {0, 0, -1});
  // The faces still describe the same triangles in the same winding.
  expectNear(m.vertices()[tris[1]], {0, 0, 1});
  expectNear(m.vertices()[tris[2]], {1, 0, 1});
}

TEST(Mesh, QuadsAreDrawnAsTwoTrianglesAndLightLikeThem) {
  Mesh m;
  m.setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
  ASSERT_TRUE(m.setIndices({0, 1, 2, 3}, Topology::Quads));
  EXPECT_EQ(m.triangles(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  m.recalculateNormals();
  // Each corner's normal is the up of both triangles it belongs to.
  ASSERT_EQ(m.normals().size(), 4u);
  for (const glm::vec3& n : m.normals()) expectNear(n, {0, 1, 0});
}

TEST(Mesh, BrokenIndexListsAreRefusedAndLeaveTheSubMeshAsItWas) {
  // Index 7 lies past the sheet's six points, two indices make no whole triangle, and three make
  // no whole quad.
  struct Case {
    std::vector<std::uint32_t> indices;
    Topology topology;
    const char* warning;
  } cases[] = {
      {{0, 1, 7}, Topology::Triangles, "past the"},
      {{0, 1}, Topology::Triangles, "whole faces"},
      {{0, 1, 2}, Topology::Quads, "whole faces"},
  };
  for (const Case& c : cases) {
    Mesh m = foldedSheet();
    // A copy, so it still holds the old list after the refused call.
    std::vector<std::uint32_t> before = m.indices();
    log::Capture capture;
    EXPECT_FALSE(m.setIndices(c.indices, c.topology));
    EXPECT_TRUE(capture.contains(c.warning)) << c.warning;
    EXPECT_EQ(m.indices(), before);
    EXPECT_EQ(m.topology(), Topology::Triangles);
  }
}

TEST(Mesh, SubMeshesKeepTheirOwnIndexListsAndTopologies) {
  Mesh m = foldedSheet();
  // Writing sub-mesh 2 of a mesh that has one grows the count to 3 and leaves sub-mesh 1 empty in
  // between.
  ASSERT_TRUE(m.setIndices({0, 5}, Topology::Lines, 2));
  EXPECT_EQ(m.subMeshCount(), 3);
  EXPECT_TRUE(m.indices(1).empty());
  EXPECT_EQ(m.topology(2), Topology::Lines);
  // Lines have no faces, so there is nothing to give as triangles.
  EXPECT_TRUE(m.triangles(2).empty());
  EXPECT_TRUE(m.indices(9).empty());  // past the end reads as empty
  m.setSubMeshCount(1);
  EXPECT_EQ(m.subMeshCount(), 1);
  EXPECT_EQ(m.indices(0).size(), 12u);
}

// Revisions are compared with an earlier one of the same mesh; the id is what tells a copy with
// equal points from its source.
TEST(Mesh, ChangesBumpTheRevisionAndCopiesGetTheirOwnId) {
  Mesh m = foldedSheet();
  std::uint64_t revision = m.revision();
  m.recalculateNormals();
  EXPECT_GT(m.revision(), revision);
  Mesh copy = m;
  EXPECT_NE(copy.id(), m.id());
  EXPECT_EQ(copy.vertices(), m.vertices());
  revision = copy.revision();
  copy = m;  // assignment is a change of the copy too
  EXPECT_GT(copy.revision(), revision);
}

TEST(Mesh, NewPointsDropAttributesOfAnotherLength) {
  Mesh m = foldedSheet();
  m.recalculateNormals();
  m.setColors(std::vector<glm::vec4>(6, glm::vec4(1)));
  // Three points no longer match the six normals and six colours, so both lists are dropped.
  m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  EXPECT_TRUE(m.normals().empty());
  EXPECT_TRUE(m.colors().empty());
  // The bounds follow the new points: the highest y was 1 and is now 0.
  expectNear(m.boundsMax(), {1, 0, 1});
}

TEST(Mesh, CombineMovesEachEntryAndOffsetsItsIndices) {
  Mesh a = foldedSheet();
  a.recalculateNormals();
  Mesh b = foldedSheet();  // no normals: they are computed for the merge
  // Applied from right to left: the half turn about x maps (x, y, z) to (x, -y, -z), then the
  // shift adds 10 to x. Point 5 of the sheet, (1, 1, 1), ends at (11, -1, -1).
  glm::mat4 turn = glm::translate(glm::mat4(1.0f), {10, 0, 0}) *
                   glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(1, 0, 0));
  CombineEntry entries[] = {{&a, glm::mat4(1.0f)}, {&b, turn}};
  Mesh merged = Mesh::combine(entries, true);

  ASSERT_EQ(merged.vertices().size(), 12u);
  EXPECT_EQ(merged.subMeshCount(), 1);
  ASSERT_EQ(merged.indices().size(), 24u);
  // The points of b follow the six of a, so its indices move up by 6; its list starts after the
  // twelve indices of a.
  EXPECT_EQ(merged.indices()[12], a.indices()[0] + 6);
  expectNear(merged.vertices()[6 + 5], {11, -1, -1});
  expectNear(merged.normals()[6 + 0], {0, -1, 0});  // the floor turned upside down faces down
  expectNear(merged.boundsMin(), {0, -1, -1});
}

TEST(Mesh, CombineWithoutMergingKeepsOneSubMeshPerEntrySubMesh) {
  Mesh a = foldedSheet();
  Mesh b = foldedSheet();
  ASSERT_TRUE(b.setIndices({0, 1, 3, 2}, Topology::Quads, 1));
  CombineEntry entries[] = {{&a, glm::mat4(1.0f)}, {&b, glm::mat4(1.0f)}};
  Mesh kept = Mesh::combine(entries, false);
  // One sub-mesh comes from a and two from b, in the order of the entries.
  ASSERT_EQ(kept.subMeshCount(), 3);
  EXPECT_EQ(kept.topology(2), Topology::Quads);
  EXPECT_EQ(kept.indices(2), (std::vector<std::uint32_t>{6, 7, 9, 8}));

  // Merged, the mixed topologies become triangles in one list.
  Mesh merged = Mesh::combine(entries, true);
  EXPECT_EQ(merged.subMeshCount(), 1);
  EXPECT_EQ(merged.topology(), Topology::Triangles);
  // Twelve indices from each sheet, and the quad's four become six as two triangles.
  EXPECT_EQ(merged.indices().size(), 12u + 12u + 6u);
}

TEST(Mesh, CombineFillsMissingColoursWithWhite) {
  Mesh a = foldedSheet();
  a.setColors(std::vector<glm::vec4>(6, glm::vec4(1, 0, 0, 1)));
  Mesh b = foldedSheet();
  // The null entry is skipped, so the twelve points below come from the two sheets.
  CombineEntry entries[] = {{&a, glm::mat4(1.0f)}, {nullptr, glm::mat4(1.0f)}, {&b, glm::mat4(1.0f)}};
  Mesh merged = Mesh::combine(entries, true);
  ASSERT_EQ(merged.colors().size(), 12u);
  EXPECT_EQ(merged.colors()[0], glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(merged.colors()[11], glm::vec4(1));
  // Neither sheet has uvs, so none are made up; the white appears because a does have colours.
  EXPECT_TRUE(merged.uvs().empty());
}

}  // namespace
}  // namespace rc

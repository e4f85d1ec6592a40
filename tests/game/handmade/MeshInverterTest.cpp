/*
 * Runs a mesh-inverting component through the four combinations of its two flags. Each case gives
 * a fresh shared mesh to a renderer, sets the flags and advances the world one step, after which
 * the renderer must hold a different mesh with the expected index order and first normal. The
 * shared mesh is checked again at the end, because other objects could be drawing it.
 */
#include <gtest/gtest.h>

#include "game/scenery/MeshInverter.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace rc::test {
namespace {

// One triangle sub-mesh and one quad sub-mesh.
std::shared_ptr<Mesh> model() {
  auto m = std::make_shared<Mesh>();
  m->setVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  m->setTriangles({0, 1, 2});
  // The last argument is the sub-mesh number, so the quad sits in sub-mesh 1 beside the triangle
  // in sub-mesh 0.
  m->setIndices({0, 1, 2, 3}, Topology::Quads, 1);
  m->setNormals({{0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}});
  return m;
}

struct InvertCase {
  bool faces;
  bool normals;
  // A flipped triangle swaps its first two indices, a flipped quad is reversed; either way the
  // winding turns round.
  std::vector<std::uint32_t> triangles;
  std::vector<std::uint32_t> quads;
  glm::vec3 firstNormal;
};

TEST(MeshInverter, TurnsACopyOfItsModelInsideOutAsItsFlagsSay) {
  const InvertCase cases[] = {
      {true, true, {1, 0, 2}, {3, 2, 1, 0}, {0, 0, -1}},
      {true, false, {1, 0, 2}, {3, 2, 1, 0}, {0, 0, 1}},
      {false, true, {0, 1, 2}, {0, 1, 2, 3}, {0, 0, -1}},
      {false, false, {0, 1, 2}, {0, 1, 2, 3}, {0, 0, 1}},
  };
  World world;
  for (const InvertCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.faces << c.normals);
    std::shared_ptr<Mesh> shared = model();
    GameObject& object = world.createObject("inside out");
    object.addComponent<MeshRenderer>().mesh = shared;
    auto& inverter = object.addComponent<MeshInverter>();
    inverter.InvertFaces = c.faces;
    inverter.InvertNormals = c.normals;
    world.advance(World::kFixedStep);
    const Mesh& shown = *object.getComponent<MeshRenderer>()->mesh;
    // This holds with both flags off too: a copy is made even when nothing in it changes.
    EXPECT_NE(&shown, shared.get());
    EXPECT_EQ(shown.indices(0), c.triangles);
    EXPECT_EQ(shown.indices(1), c.quads);
    EXPECT_EQ(shown.topology(1), Topology::Quads);
    EXPECT_EQ(shown.normals()[0], c.firstNormal);
    EXPECT_EQ(shared->indices(0), (std::vector<std::uint32_t>{0, 1, 2})) << "the model itself is untouched";
    EXPECT_EQ(shared->normals()[0], glm::vec3(0, 0, 1));
    destroyImmediate(object);
  }
}

}  // namespace
}  // namespace rc::test

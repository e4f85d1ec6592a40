// The procedural models: faces turned outwards whatever the placement, glowing faces apart, ground
// tiles that join, and the HUD's coin picture.

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <algorithm>
#include <map>
#include <set>

#include "platform/render/Sprites.h"
#include "scenes/GameSprites.h"
#include "scenes/LoadingPictures.h"
#include "scenes/MeshBuilder.h"
#include "scenes/Meshes.h"
#include "scenes/ThemeMeshes.h"
#include "scenes/ThemeTable.h"

namespace rc::test {
namespace {

// Builds meshes and pictures in memory and checks their corners, normals and pixels directly,
// without a scene. The first test crosses a table of solids with a table of placements, 6 × 3 = 18
// meshes, and compares each face with a point known to lie inside the solid. The others check how
// glowing faces are kept apart, how ground tiles join, and what the coin and the loading posters
// look like. The picture tests also register the game's sprites and look them up by name.
struct Solid {
  const char* name;
  std::function<void(MeshBuilder&)> add;
  Vec3 centre;
};

struct Placement {
  const char* name;
  Mat4 transform;
};

TEST(MeshBuilder, EveryFaceOfASolidLooksAwayFromItsMiddleHoweverItIsPlaced) {
  const Solid solids[] = {
      {"box",
       [](MeshBuilder& b) {
         b.box({1, 2, 3}, {0.5f, 0.2f, 0.8f}, Vec4(1));
       },
       {1, 2, 3}},
      {"cylinder",
       [](MeshBuilder& b) {
         b.cylinder({0, 0, -1}, {0, 0, 1}, 0.5f, 7, Vec4(1), Vec4(1));
       },
       {0, 0, 0}},
      {"upright cylinder",
       [](MeshBuilder& b) {
         b.cylinder({0, 1, 0}, {0, 3, 0}, 0.2f, 5, Vec4(1), Vec4(1));
       },
       {0, 2, 0}},
      {"cone",
       [](MeshBuilder& b) {
         b.cone({0, 0, 0}, {0, 1, 0}, 0.5f, 6, Vec4(1));
       },
       {0, 0.3f, 0}},
      {"lump",
       [](MeshBuilder& b) {
         b.lump({0, 0, 0}, {1, 0.5f, 0.7f}, Vec4(1));
       },
       {0, 0, 0}},
      {"ball",
       [](MeshBuilder& b) {
         b.ball({0, 0, 0}, {1, 0.5f, 0.7f}, Vec4(1));
       },
       {0, 0, 0}},
  };
  // Mirroring reverses the order in which a triangle's corners run, so a builder that only
  // transformed the points would turn these faces inwards.
  const Placement placements[] = {
      {"as built", Mat4(1)},
      {"turned and moved",
       glm::translate(Mat4(1), {4, -1, 2}) * glm::rotate(Mat4(1), 1.1f, glm::normalize(Vec3(1, 2, 3)))},
      {"mirrored", glm::scale(Mat4(1), {-1, 1, 1})},
  };
  for (const Solid& solid : solids) {
    for (const Placement& placement : placements) {
      SCOPED_TRACE(std::string(solid.name) + ", " + placement.name);
      MeshBuilder b;
      // Set before the solid is added, so its faces are placed by it; the inner point goes through
      // the same matrix below.
      b.setTransform(placement.transform);
      solid.add(b);
      const auto mesh = b.build();
      const Vec3 centre = Vec3(placement.transform * Vec4(solid.centre, 1));
      const auto& p = mesh->vertices();
      const auto& n = mesh->normals();
      // The loop takes each three vertices in a row as one face and reads no indices, so the count
      // must divide by three.
      ASSERT_EQ(p.size() % 3, 0u);
      ASSERT_FALSE(p.empty());
      for (std::size_t i = 0; i < p.size(); i += 3) {
        const Vec3 faceCentre = (p[i] + p[i + 1] + p[i + 2]) / 3.0f;
        // The corner order gives the direction: (0,0,0), (1,0,0), (0,1,0) yields (0,0,1). A face
        // without area yields zero and fails the check below too.
        const Vec3 face = glm::cross(p[i + 1] - p[i], p[i + 2] - p[i]);
        EXPECT_GT(glm::dot(face, faceCentre - centre), 0.0f) << "face " << i / 3;
        // Flat shading: the three corners carry the face's own normal.
        EXPECT_NEAR(glm::dot(n[i], glm::normalize(face)), 1.0f, 1e-4f);
      }
    }
  }
}

TEST(MeshBuilder, GlowingFacesGoToTheSecondSubMesh) {
  MeshBuilder b;
  b.box({0, 0, 0}, Vec3(1), Vec4(1));
  // Applies to faces added from here on, so the box before it stays in the first sub-mesh.
  b.setGlow(true);
  b.triangle({0, 2, 0}, {1, 2, 0}, {0, 2, 1}, Vec4(1), {0, 0, 0});
  const auto mesh = b.build();
  ASSERT_EQ(mesh->subMeshCount(), 2);
  // Six sides of two triangles with three corners each make 36 indices; the glowing triangle adds
  // its 3 to the other list.
  EXPECT_EQ(mesh->indices(0).size(), 36u);
  EXPECT_EQ(mesh->indices(1).size(), 3u);
  // A model without glowing faces keeps one sub-mesh.
  MeshBuilder plain;
  plain.box({0, 0, 0}, Vec3(1), Vec4(1));
  EXPECT_EQ(plain.build()->subMeshCount(), 1);
}

TEST(GroundMeshes, NeighbouringTilesMeetWithoutAStep) {
  const ThemeRecipe& meadow = themeRecipes().at(1);
  const auto left = groundTileMesh(meadow, 0.0f, 5.0f);
  // Vertices are relative to their own tile's middle. With middles at 0 and 5 and a width of 5,
  // the shared edge is x = 2.5 in the left tile and -2.5 in the right one.
  const auto right = groundTileMesh(meadow, 5.0f, 5.0f);
  // Heights along the shared edge (world x 2.5) by sideways position.
  std::map<int, float> leftEdge;
  std::map<int, float> rightEdge;
  for (const Vec3& v : left->vertices()) {
    // Sideways positions become whole hundredths, z 1.2 giving key 120, so small float differences
    // between the tiles do not split a pair.
    if (v.x > 2.49f) leftEdge[static_cast<int>(std::lround(v.z * 100))] = v.y;
  }
  for (const Vec3& v : right->vertices()) {
    if (v.x < -2.49f) rightEdge[static_cast<int>(std::lround(v.z * 100))] = v.y;
  }
  ASSERT_GT(leftEdge.size(), 10u);
  // Compared before the loop because rightEdge[z] would insert a height of 0 for a key it lacks.
  ASSERT_EQ(leftEdge.size(), rightEdge.size());
  for (const auto& [z, y] : leftEdge) EXPECT_FLOAT_EQ(y, rightEdge[z]) << "at z " << z / 100.0f;
  // The ground with the track and the ponds is flat; the hills rise beyond it.
  for (float x : {-2.0f, 0.3f, 7.1f}) {
    for (float z : {-5.4f, -1.2f, 0.0f, 1.2f, 5.4f}) EXPECT_EQ(hillHeight(x, z), 0.0f);
    EXPECT_GT(hillHeight(x, 8.5f), 0.15f);
  }
}

TEST(GameSprites, TheCoinPictureIsARoundOpaqueCoinOnAClearGround) {
  const auto coin = coinPicture(64);
  ASSERT_EQ(coin->width(), 64);
  ASSERT_EQ(coin->height(), 64);
  const auto alpha = [&](int x, int y) {
    // Four bytes a pixel, row by row, with alpha last: pixel (5, 5) has its alpha at (5 × 64 + 5)
    // × 4 + 3 = 1303.
    return coin->pixels()[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3];
  };
  // (5, 5) tells a round coin from a square one: it lies about 38 pixels from the middle, outside
  // a circle of radius 32, while (32, 4) below is 28 away.
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {5, 5}}) EXPECT_EQ(alpha(x, y), 0);
  for (auto [x, y] : {std::pair{32, 32}, {32, 4}, {4, 32}, {59, 32}, {32, 59}}) EXPECT_EQ(alpha(x, y), 255);

  Sprites sprites;
  registerGameSprites(sprites);
  EXPECT_NE(sprites.find("coin"), nullptr);
}

// Each theme's loading poster: opaque, in the theme's own sky, with the title's band darker than
// the sky above it, and registered under the name the loading screen draws from.
TEST(GameSprites, EveryThemeHasItsOwnLoadingPosterUnderTheNameTheLoadingScreenPicks) {
  Sprites sprites;
  registerGameSprites(sprites);
  const std::vector<std::string> names = loadingPictureNames();
  ASSERT_EQ(names.size(), themeRecipes().size() - 1) << "every theme but the bare ground";
  // Holds whole pixel buffers, so two identical posters would count once and leave the set smaller
  // than the list of names.
  std::set<std::vector<std::uint8_t>> distinct;
  for (const ThemeRecipe& recipe : themeRecipes()) {
    if (recipe.id == 0) continue;
    const std::string name = "loading_" + std::to_string(recipe.id);
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_NE(sprites.find(name), nullptr) << name;
    const auto poster = loadingPicture(recipe, 90, 160);
    ASSERT_EQ(poster->width(), 90);
    ASSERT_EQ(poster->height(), 160);
    // Also checks that each pixel it samples is opaque. The weights add up to 1, so the result
    // stays between 0 and 255.
    auto luma = [&](int x, int y) {
      const std::uint8_t* p = poster->pixels().data() + (static_cast<std::size_t>(y) * 90 + x) * 4;
      EXPECT_EQ(p[3], 255);
      return 0.3f * p[0] + 0.6f * p[1] + 0.1f * p[2];
    };
    EXPECT_LT(luma(20, 80), luma(20, 40)) << name << ": the band under the title is darker than the sky";
    const std::uint8_t* top = poster->pixels().data();
    // The poster's top is expected at 0.8 of the recipe's sky colour: a blue of 1.0 should read
    // about 204, give or take 6.
    const Vec4 sky = recipe.colours.sky * 0.8f;
    EXPECT_NEAR(top[2], sky.b * 255.0f, 6.0f) << name << ": the sky's own colour at the top";
    distinct.insert(poster->pixels());
  }
  EXPECT_EQ(distinct.size(), names.size()) << "no two themes share a poster";
}

}  // namespace
}  // namespace rc::test

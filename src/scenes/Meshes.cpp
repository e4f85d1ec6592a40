#include "scenes/Meshes.h"

#include "scenes/MeshBuilder.h"

namespace rc {

std::shared_ptr<Mesh> coinMesh(const Theme& theme) {
  MeshBuilder b;
  b.cylinder({0, 0, -0.007f}, {0, 0, 0.007f}, 0.05f, 16, theme.coinRim, theme.coinRim);
  // The face shines by itself: under a violet neon light or a night sky a lit gold turns brown,
  // and a coin must read as a coin in every world. The lit rim keeps its shape in the light.
  b.setGlow(true);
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
      // Bands are about 0.046 wide, with centres from -0.137 to 0.137. Even numbers are red, so
      // both ends of a board are red.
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

std::shared_ptr<Mesh> cloudMesh(const Theme& theme) {
  MeshBuilder b;
  const Vec3 puffs[] = {{0, 0, 0},
                        {0.35f, -0.05f, 0.05f},
                        {-0.35f, -0.06f, -0.04f},
                        {0.12f, 0.16f, 0.0f},
                        {-0.15f, 0.12f, 0.06f}};
  const float sizes[] = {0.32f, 0.24f, 0.22f, 0.22f, 0.2f};
  // puffs and sizes are paired by index, so a new puff needs an entry in both and a higher loop
  // limit.
  for (int i = 0; i < 5; ++i) b.ball(puffs[i], Vec3(sizes[i] * 1.2f, sizes[i], sizes[i]), theme.cloud);
  return b.build();
}

}  // namespace rc

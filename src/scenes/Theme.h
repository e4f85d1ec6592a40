#pragma once
// Theme: the palette and light of one world look — sky and fog, the sun, the grass, the track, the
// train, the coins and the barricade. The game scene and its procedural meshes take every colour
// from here, so a new theme is a new value of this struct.
//
//   const Theme& theme = defaultTheme();
//   camera.backgroundColor = theme.sky;
//   MeshBuilder parts;
//   parts.box({0, 0.1f, 0}, {0.1f, 0.1f, 0.1f}, theme.trainBody);

#include "platform/math/Math.h"

namespace rc {

/// An opaque colour from its 0..255 channels, as the themes' recipes write them.
constexpr Vec4 rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

struct Theme {
  /// Background colour; the fog fades to it.
  Vec4 sky;
  /// Distances from the camera where the fog starts and where it hides everything.
  float fogStart;
  float fogEnd;
  /// The sun: its colour, its turn as Euler angles in degrees (it shines along its forward axis),
  /// the light everything gets even in shadow, and how dark the shadows are (0..1).
  Vec3 sunColor;
  Vec3 sunEuler;
  Vec3 ambient;
  float shadowStrength;

  /// Ground: two grass shades mixed by noise, darker tufts, flowers, rocks, tree crowns and trunks.
  Vec4 grassLight;
  Vec4 grassDark;
  Vec4 tuft;
  Vec4 flower;
  Vec4 rock;
  Vec4 treeCrown;
  Vec4 treeTrunk;

  /// Track: steel rails and wooden sleepers.
  Vec4 rail;
  Vec4 sleeper;

  /// Train: the engine's body, its dark trim (chassis, roof, wheels), its brass details, the
  /// lit windows, and the two wagons' bodies.
  Vec4 trainBody;
  Vec4 trainTrim;
  Vec4 trainBrass;
  Vec4 trainWindow;
  Vec4 wagonBody;
  Vec4 wagon2Body;

  /// Coins: face and rim; the big coin's tint over the same mesh.
  Vec4 coinFace;
  Vec4 coinRim;
  Vec4 bigCoinTint;

  /// Barricade: its stripes and its posts.
  Vec4 barricadeRed;
  Vec4 barricadeWhite;
  Vec4 barricadePost;

  /// Clouds far away.
  Vec4 cloud;

  /// What glows: lit strips, lamps, lava, neon (drawn as bright as the palette allows).
  Vec4 glow{1.0f, 0.85f, 0.4f, 1.0f};
};

/// The game's starter look: a sunny meadow under a light blue sky, a red engine with blue and
/// yellow wagons.
const Theme& defaultTheme();

}  // namespace rc

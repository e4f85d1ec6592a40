/*
 * Builds the meshes of locomotives, wagons and sleepers from simple solids, coloured by the theme.
 * An engine's body kind picks one builder function, which calls the shared parts (running gear,
 * cab, nose, chimney, lamp) and adds its own shapes. They write into one MeshBuilder passed by
 * reference, and its build() call comes last and gives the mesh. The front is towards +z, y is
 * height and x runs across the track. Glow is a switch on that shared builder, so a part that
 * turns it on turns it off again before the next part is drawn.
 */
#include "scenes/LocoMeshes.h"

#include <glm/gtc/constants.hpp>

#include "scenes/MeshBuilder.h"

namespace rc {
namespace {

// The parts every build shares come first (wheels, frame, cab, nose), then each build's body,
// the cargo, and the models in the order of the header.

// A wheel on the rail at `side` (−1 left, +1 right) and `z`: a dark tyre with a brass hub.
void wheel(MeshBuilder& b, const Theme& t, float side, float z, float radius) {
  // 0.08 is half the distance between the wheels, and the rail seats in sleeperMesh use the same
  // figure, so change the two together.
  const float x = side * 0.08f;
  // The axle height is the radius plus 0.023, so the lowest point of a wheel stays at 0.023
  // whatever its size: 0.03 puts the axle at 0.053, 0.02 puts it at 0.043.
  const Vec3 inner{x - side * 0.007f, radius + 0.023f, z};
  const Vec3 outer{x + side * 0.007f, radius + 0.023f, z};
  b.cylinder(inner, outer, radius, 10, t.trainTrim, shade(t.trainTrim, 1.35f));
  b.cylinder(outer, outer + Vec3(side * 0.004f, 0, 0), radius * 0.35f, 6, t.trainBrass, t.trainBrass);
}

// Frame and footplate; wheels of `radius` at each z, with side rods for a steam engine.
void running(MeshBuilder& b, const Theme& t, std::initializer_list<float> axles, float radius, bool rods) {
  // Boxes are given by centre and full size: the frame spans y 0.06 to 0.084, and the footplate on
  // it 0.084 to 0.094.
  b.box({0, 0.072f, 0.0f}, {0.13f, 0.024f, 0.3f}, t.trainTrim);
  b.box({0, 0.089f, -0.005f}, {0.19f, 0.01f, 0.3f}, t.trainTrim, shade(t.trainTrim, 1.4f));
  for (float side : {-1.0f, 1.0f}) {
    for (float z : axles) wheel(b, t, side, z, radius);
    // The rod is 0.14 long around z -0.03, so it spans -0.1 to 0.04 and joins the two rear axles
    // of both steam builds. Its inner face at x 0.091 meets the outer face of the hubs (0.08 +
    // 0.007 + 0.004). Other axle positions need another rod.
    if (rods) b.box({side * 0.093f, 0.055f, -0.03f}, {0.004f, 0.008f, 0.14f}, t.trainBrass);
  }
}

// A lit strip along both sides at height `y` from `z0` to `z1`.
void glowStrips(MeshBuilder& b, const Theme& t, float y, float halfWidth, float z0, float z1) {
  // The switch ends up off here, not restored to what it was, so a caller that wants more glowing
  // parts has to turn it on again afterwards.
  b.setGlow(true);
  for (float side : {-1.0f, 1.0f})
    b.box({side * halfWidth, y, (z0 + z1) * 0.5f}, {0.006f, 0.008f, z1 - z0}, t.glow);
  b.setGlow(false);
}

// The cab at the back with side and front windows and a roof.
void cab(MeshBuilder& b, const Theme& t, float height) {
  // The cab stands on y 0.09 and grows upwards with `height`; roof and windows are measured from
  // its top. With 0.12 the walls end at 0.21 and the roof covers 0.21 to 0.224.
  const float y = 0.09f + height * 0.5f;
  b.box({0, y, -0.095f}, {0.17f, height, 0.11f}, t.trainBody);
  b.box({0, 0.09f + height + 0.007f, -0.095f}, {0.19f, 0.014f, 0.13f}, t.trainTrim);
  for (float side : {-1.0f, 1.0f}) {
    // The panes are centred close to the wall's surface and stick out a little: the wall is at x
    // 0.085, the pane reaches 0.0875. Flush with the wall, the two surfaces would flicker.
    b.box({side * 0.0855f, 0.09f + height - 0.032f, -0.095f}, {0.004f, 0.04f, 0.06f}, t.trainWindow);
    b.box({side * 0.045f, 0.09f + height - 0.025f, -0.039f}, {0.04f, 0.03f, 0.004f}, t.trainWindow);
  }
}

// What the engine carries in front, low over the rails, at `z`.
void nose(MeshBuilder& b, const Theme& t, Nose kind, float z) {
  b.box({0, 0.076f, z}, {0.17f, 0.026f, 0.012f}, t.trainBody);
  for (float side : {-1.0f, 1.0f}) {
    b.cylinder({side * 0.06f, 0.076f, z + 0.006f}, {side * 0.06f, 0.076f, z + 0.02f}, 0.009f, 6, t.trainTrim,
               t.trainBrass);
  }
  // Beam and buffers are drawn for every kind; a kind other than Buffers goes on to the wedge, and
  // one that isn't Plough gets the cowcatcher.
  if (kind == Nose::Buffers) return;
  // A wedge: the cowcatcher's slats, or a snow plough, wider and taller, in brass.
  const bool plough = kind == Nose::Plough;
  const float w = plough ? 0.095f : 0.075f;
  const float reach = plough ? 0.06f : 0.038f;
  const float top = plough ? 0.085f : 0.064f;
  // Corners a, c (top) and d, e (bottom) form the upright back; f and g are the narrow front edge
  // at the bottom, 0.04 wide. With z 0.156 the plough's edge reaches z 0.216 and the cowcatcher's
  // 0.194.
  const Vec3 a{-w, top, z + 0.006f}, c{w, top, z + 0.006f}, d{w, 0.03f, z + 0.006f}, e{-w, 0.03f, z + 0.006f};
  const Vec3 f{0.02f, 0.03f, z + reach}, g{-0.02f, 0.03f, z + reach};
  // The average of a convex solid's corners lies inside it, so this one point serves as the inner
  // reference for all five faces, whatever the wedge's size.
  const Vec3 inside = (a + c + d + e + f + g) / 6.0f;
  const Vec4 wedge = plough ? t.trainBrass : shade(t.trainBody, 0.85f);
  b.quad(a, c, d, e, wedge, inside);
  b.quad(a, c, f, g, shade(wedge, 1.1f), inside);
  b.quad(e, d, f, g, wedge, inside);
  b.triangle(a, e, g, shade(wedge, 0.9f), inside);
  b.triangle(c, d, f, shade(wedge, 0.9f), inside);
}

void headlamp(MeshBuilder& b, const Theme& t, Vec3 at) {
  b.box(at, {0.03f, 0.024f, 0.016f}, t.trainBrass);
  b.setGlow(true);
  // The lens is centred 0.009 ahead of the housing's centre, whose front face is at 0.008, so it
  // reaches 0.0105 and shows in front of the brass.
  b.box(at + Vec3(0, 0, 0.009f), {0.018f, 0.014f, 0.003f}, t.trainWindow);
  b.setGlow(false);
}

// `base` is the foot of the stack. Callers put it slightly below the top of the boiler, so that no
// gap shows under the round stack on the curved surface; for steam that is 0.18 against a smokebox
// top of 0.19.
void chimney(MeshBuilder& b, const Theme& t, Chimney kind, Vec3 base) {
  switch (kind) {
    case Chimney::Straight:
      b.cylinder(base, base + Vec3(0, 0.052f, 0), 0.016f, 8, t.trainTrim, t.trainTrim);
      b.cylinder(base + Vec3(0, 0.046f, 0), base + Vec3(0, 0.062f, 0), 0.023f, 8, t.trainTrim,
                 shade(t.trainTrim, 0.7f));
      break;
    case Chimney::Balloon:
      // The wide funnel of a wood burner: a cone opening upwards on a short stack.
      b.cylinder(base, base + Vec3(0, 0.03f, 0), 0.014f, 8, t.trainTrim, t.trainTrim);
      // The wide end comes first and the tip second, so the cone points down. Its tip at 0.025 is
      // below the stack's top at 0.03, which hides the join.
      b.cone(base + Vec3(0, 0.075f, 0), base + Vec3(0, 0.025f, 0), 0.04f, 8, t.trainTrim);
      b.cylinder(base + Vec3(0, 0.072f, 0), base + Vec3(0, 0.08f, 0), 0.041f, 8, t.trainBrass, shade(t.trainTrim, 0.6f));
      break;
    case Chimney::Tall:
      b.cylinder(base, base + Vec3(0, 0.085f, 0), 0.014f, 8, t.trainTrim, t.trainTrim);
      b.cylinder(base + Vec3(0, 0.08f, 0), base + Vec3(0, 0.092f, 0), 0.02f, 8, t.trainBrass, shade(t.trainTrim, 0.6f));
      break;
    case Chimney::None:
      break;
  }
}

// `at` is the foot of the short post; the cone's wide end faces down, as a bell's mouth does.
void bell(MeshBuilder& b, const Theme& t, Vec3 at) {
  b.cylinder(at, at + Vec3(0, 0.01f, 0), 0.004f, 4, t.trainTrim, t.trainTrim);
  b.cone(at + Vec3(0, 0.01f, 0), at + Vec3(0, 0.04f, 0), 0.018f, 8, t.trainBrass);
}

void steam(MeshBuilder& b, const Theme& t, const LocoShape& s) {
  running(b, t, {-0.09f, -0.01f, 0.09f}, 0.03f, true);
  const float y = 0.14f;
  b.cylinder({0, y, -0.04f}, {0, y, 0.12f}, 0.048f, 12, t.trainBody, t.trainTrim);
  b.cylinder({0, y, 0.12f}, {0, y, 0.152f}, 0.05f, 12, t.trainTrim, shade(t.trainTrim, 1.3f));
  // The bands have a radius of 0.0505 against the boiler's 0.048, so they stand out as rings
  // instead of vanishing inside it.
  for (float z : {0.0f, 0.06f}) b.cylinder({0, y, z}, {0, y, z + 0.008f}, 0.0505f, 12, t.trainBrass, t.trainBrass);
  chimney(b, t, s.chimney, {0, 0.18f, 0.13f});
  b.cylinder({0, 0.175f, 0.045f}, {0, 0.205f, 0.045f}, 0.02f, 8, t.trainBrass, t.trainBrass);
  if (s.bell) bell(b, t, {0, 0.185f, 0.085f});
  headlamp(b, t, {0, 0.178f, 0.15f});
  cab(b, t, 0.12f);
  nose(b, t, s.nose, 0.156f);
  if (s.glowStrips) glowStrips(b, t, 0.096f, 0.096f, -0.15f, 0.15f);
}

void tank(MeshBuilder& b, const Theme& t, const LocoShape& s) {
  running(b, t, {-0.08f, 0.0f, 0.08f}, 0.027f, true);
  const float y = 0.135f;
  b.cylinder({0, y, -0.03f}, {0, y, 0.14f}, 0.042f, 12, t.trainBody, t.trainTrim);
  // Side tanks as tall as the boiler, with a band of trim.
  for (float side : {-1.0f, 1.0f}) {
    // Each tank's outer face is at x 0.089 (0.068 + 0.021); the brass band covers 0.088 to 0.092
    // and so shows on top of it.
    b.box({side * 0.068f, 0.128f, 0.05f}, {0.042f, 0.07f, 0.17f}, t.trainBody, shade(t.trainBody, 1.15f));
    b.box({side * 0.09f, 0.128f, 0.05f}, {0.004f, 0.012f, 0.17f}, t.trainBrass);
  }
  chimney(b, t, s.chimney, {0, 0.17f, 0.12f});
  b.ball({0, 0.18f, 0.05f}, {0.024f, 0.022f, 0.024f}, t.trainBrass);
  if (s.bell) bell(b, t, {0, 0.175f, 0.085f});
  headlamp(b, t, {0, 0.17f, 0.15f});
  cab(b, t, 0.14f);
  // A coal bunker behind the cab.
  b.box({0, 0.12f, -0.16f}, {0.15f, 0.06f, 0.03f}, t.trainTrim);
  nose(b, t, s.nose, 0.156f);
  if (s.glowStrips) glowStrips(b, t, 0.096f, 0.096f, -0.15f, 0.15f);
}

// Uses the shape's nose, bell and glow strips; its chimney has no effect on this body.
void diesel(MeshBuilder& b, const Theme& t, const LocoShape& s) {
  running(b, t, {-0.1f, -0.06f, 0.06f, 0.1f}, 0.022f, false);
  // The long hood with its grille and a stripe, the cab at the back with a rounded roof.
  b.box({0, 0.13f, 0.04f}, {0.13f, 0.075f, 0.22f}, t.trainBody, shade(t.trainBody, 1.1f));
  b.box({0, 0.13f, 0.151f}, {0.1f, 0.05f, 0.004f}, t.trainTrim);
  for (float side : {-1.0f, 1.0f}) b.box({side * 0.066f, 0.115f, 0.04f}, {0.004f, 0.016f, 0.22f}, t.trainBrass);
  b.box({0, 0.17f, -0.1f}, {0.18f, 0.15f, 0.1f}, t.trainBody);
  // The roof is a cylinder lying across the cab at the height of its top edge. Its radius of 0.05
  // is half the cab's depth, so the upper half forms the curve and the lower half is hidden in the
  // cab. A deeper cab needs a larger radius.
  b.cylinder({-0.09f, 0.245f, -0.1f}, {0.09f, 0.245f, -0.1f}, 0.05f, 10, t.trainTrim, t.trainTrim);
  for (float side : {-1.0f, 1.0f}) {
    b.box({side * 0.0905f, 0.2f, -0.1f}, {0.004f, 0.045f, 0.07f}, t.trainWindow);
    b.box({side * 0.045f, 0.2f, -0.049f}, {0.05f, 0.04f, 0.004f}, t.trainWindow);
    // Handrails along the hood.
    b.box({side * 0.08f, 0.15f, 0.04f}, {0.004f, 0.004f, 0.2f}, t.trainBrass);
  }
  // On this body the bell flag gives two horns. They start inside the roof, whose top is at 0.295,
  // and come out forwards, where the curve has dropped to about 0.275.
  if (s.bell) {
    for (float side : {-1.0f, 1.0f}) {
      b.cylinder({side * 0.02f, 0.28f, -0.1f}, {side * 0.02f, 0.285f, -0.06f}, 0.008f, 6, t.trainBrass, t.trainTrim);
    }
  }
  headlamp(b, t, {0, 0.18f, 0.152f});
  nose(b, t, s.nose, 0.156f);
  if (s.glowStrips) glowStrips(b, t, 0.1f, 0.096f, -0.15f, 0.15f);
}

// Neither the chimney nor the bell of the shape is used here; nose and glow strips are.
void electric(MeshBuilder& b, const Theme& t, const LocoShape& s) {
  running(b, t, {-0.11f, -0.07f, 0.07f, 0.11f}, 0.022f, false);
  b.box({0, 0.15f, 0.0f}, {0.18f, 0.11f, 0.31f}, t.trainBody, shade(t.trainBody, 1.08f));
  b.box({0, 0.21f, 0.0f}, {0.16f, 0.012f, 0.29f}, t.trainTrim);
  for (float side : {-1.0f, 1.0f}) {
    // Windows in a band, cab windows at both ends, a stripe below.
    for (float z : {-0.09f, -0.03f, 0.03f, 0.09f}) b.box({side * 0.0905f, 0.17f, z}, {0.004f, 0.035f, 0.04f}, t.trainWindow);
    b.box({side * 0.0905f, 0.12f, 0.0f}, {0.004f, 0.012f, 0.31f}, t.trainBrass);
    // Here `side` picks the end of the engine, not its left or right: the loop's two values put
    // one cab window at the front and one at the back.
    b.box({0, 0.175f, side * 0.156f}, {0.14f, 0.045f, 0.004f}, t.trainWindow);
  }
  // The pantograph: a folded diamond of thin bars on the roof, with its shoe.
  const Vec3 base{0, 0.216f, 0.03f};
  b.box(base, {0.06f, 0.01f, 0.06f}, t.trainTrim);
  // The lower arm leans back by 0.05 and the upper one returns by the same amount, so the shoe
  // ends up straight above the base.
  b.cylinder(base, base + Vec3(0, 0.05f, -0.05f), 0.004f, 4, t.trainTrim, t.trainTrim);
  b.cylinder(base + Vec3(0, 0.05f, -0.05f), base + Vec3(0, 0.09f, 0.0f), 0.004f, 4, t.trainTrim, t.trainTrim);
  b.box(base + Vec3(0, 0.092f, 0), {0.11f, 0.006f, 0.012f}, t.trainBrass);
  headlamp(b, t, {0.05f, 0.12f, 0.158f});
  headlamp(b, t, {-0.05f, 0.12f, 0.158f});
  nose(b, t, s.nose, 0.156f);
  if (s.glowStrips) glowStrips(b, t, 0.2f, 0.091f, -0.15f, 0.15f);
}

// The wedge nose of a fast train: its front rakes from the roof down to the buffers.
void wedgeNose(MeshBuilder& b, const Theme& t, float bodyTop, float zFront, Vec4 colour) {
  // The wedge continues the streamliner's body box, so the two must agree: half width 0.09,
  // underside at 0.08, and a start at z 0.06, where the box ends (-0.05 + 0.11). The back and
  // underside get no faces.
  const float w = 0.09f;
  const Vec3 a{-w, bodyTop, 0.06f}, c{w, bodyTop, 0.06f};
  const Vec3 d{w, 0.08f, zFront}, e{-w, 0.08f, zFront};
  const Vec3 f{w, 0.08f, 0.06f}, g{-w, 0.08f, 0.06f};
  // Has to stay under the rake if the nose is reshaped. With bodyTop 0.19 and zFront 0.175 the
  // rake is about 0.152 high at z 0.1, above this point's 0.12.
  const Vec3 inside{0, 0.12f, 0.1f};
  b.quad(a, c, d, e, colour, inside);
  b.triangle(c, d, f, shade(colour, 0.9f), inside);
  b.triangle(a, e, g, shade(colour, 0.9f), inside);
  // The windscreen on the rake.
  const Vec3 up = glm::normalize(a - e);
  // The order of the cross product makes n point up and forwards, out of the nose. Swapped, it
  // would push the windscreen 0.002 under the skin instead of over it.
  const Vec3 n = glm::normalize(glm::cross(d - e, a - e));
  const Vec3 mid = (a + c + d + e) * 0.25f + up * 0.02f + n * 0.002f;
  b.quad(mid + Vec3(-0.06f, 0, 0) - up * 0.02f, mid + Vec3(0.06f, 0, 0) - up * 0.02f,
         mid + Vec3(0.05f, 0, 0) + up * 0.025f, mid + Vec3(-0.05f, 0, 0) + up * 0.025f, t.trainWindow,
         mid - n);
}

void streamliner(MeshBuilder& b, const Theme& t, const LocoShape& s) {
  running(b, t, {-0.11f, -0.07f, 0.05f}, 0.02f, false);
  b.box({0, 0.135f, -0.05f}, {0.18f, 0.11f, 0.22f}, t.trainBody, shade(t.trainBody, 1.15f));
  wedgeNose(b, t, 0.19f, 0.175f, t.trainBody);
  // A fin on the roof and skirts over the wheels.
  b.box({0, 0.21f, -0.11f}, {0.01f, 0.04f, 0.08f}, t.trainBrass);
  for (float side : {-1.0f, 1.0f}) {
    b.box({side * 0.092f, 0.085f, -0.02f}, {0.006f, 0.03f, 0.3f}, t.trainTrim);
    for (float z : {-0.13f, -0.07f, -0.01f}) b.box({side * 0.0905f, 0.16f, z}, {0.004f, 0.03f, 0.045f}, t.trainWindow);
  }
  headlamp(b, t, {0.05f, 0.095f, 0.17f});
  headlamp(b, t, {-0.05f, 0.095f, 0.17f});
  // The strips stop at z 0.06, where the body box ends and the raked nose begins.
  if (s.glowStrips) glowStrips(b, t, 0.115f, 0.092f, -0.16f, 0.06f);
}

void hover(MeshBuilder& b, const Theme& t, const LocoShape& s) {
  // No wheels: a capsule over a glowing pad, a bubble cockpit, two tail fins.
  b.setGlow(true);
  b.box({0, 0.06f, 0.0f}, {0.15f, 0.008f, 0.3f}, t.glow);
  b.setGlow(false);
  b.box({0, 0.075f, 0.0f}, {0.17f, 0.02f, 0.32f}, t.trainTrim);
  b.cylinder({0, 0.13f, -0.15f}, {0, 0.13f, 0.1f}, 0.075f, 12, t.trainBody, shade(t.trainBody, 0.9f));
  // Radius and number of sides match the cylinder's, so the seam at z 0.1 closes; the tip lies
  // 0.02 lower, which makes the nose droop.
  b.cone({0, 0.13f, 0.1f}, {0, 0.11f, 0.2f}, 0.075f, 12, t.trainBody);
  b.ball({0, 0.19f, 0.04f}, {0.05f, 0.035f, 0.07f}, t.trainWindow);
  for (float side : {-1.0f, 1.0f}) {
    b.box({side * 0.07f, 0.2f, -0.13f}, {0.008f, 0.06f, 0.05f}, t.trainBrass);
    b.box({side * 0.076f, 0.13f, -0.03f}, {0.004f, 0.012f, 0.2f}, t.trainBrass);
  }
  if (s.glowStrips) glowStrips(b, t, 0.105f, 0.077f, -0.14f, 0.08f);
}

// Fills an open wagon whose floor is at about y 0.1. A kind without a case adds nothing.
void cargo(MeshBuilder& b, const Theme& t, Cargo kind) {
  switch (kind) {
    case Cargo::Logs:
      for (int i = 0; i < 5; ++i) {
        // Three logs lie below at x -0.045, 0 and 0.045. Numbers 3 and 4 start again from the
        // left, moved by 0.022 and raised by 0.04, so they rest over the gaps at -0.023 and 0.022.
        const float x = (i % 3 - 1) * 0.045f;
        const float y = 0.13f + (i >= 3 ? 0.04f : 0.0f);
        b.cylinder({x + (i >= 3 ? 0.022f : 0.0f), y, -0.13f}, {x + (i >= 3 ? 0.022f : 0.0f), y, 0.13f}, 0.022f, 7,
                   shade(t.treeTrunk, 0.9f + 0.05f * i), Vec4(0.86f, 0.72f, 0.5f, 1));
      }
      return;
    case Cargo::Crates:
      for (int i = 0; i < 4; ++i) {
        // Two by two: i % 2 picks the side and the whole-number i / 2 the row, so crate 2 is at x
        // -0.035, z 0.065. Crates 0 and 3 share one colour, which puts equal colours on the
        // diagonals.
        b.box({(i % 2 ? 0.035f : -0.035f), 0.14f, -0.065f + 0.13f * (i / 2)}, Vec3(0.065f),
              i % 3 ? t.wagon2Body : shade(t.trainTrim, 1.8f), shade(t.wagon2Body, 1.15f));
      }
      return;
    case Cargo::Gold:
    case Cargo::Snow:
    case Cargo::Candy:
    case Cargo::Ore:
      for (int i = 0; i < 9; ++i) {
        const float z = -0.1f + 0.025f * static_cast<float>(i);
        const float x = (i % 3 - 1) * 0.035f;
        // Gold keeps these coin colours; the three other loads of this group replace them below.
        Vec4 colour = i % 2 == 0 ? t.coinFace : t.coinRim;
        if (kind == Cargo::Snow) colour = i % 2 ? Vec4(0.95f, 0.97f, 1.0f, 1) : Vec4(0.86f, 0.9f, 0.96f, 1);
        if (kind == Cargo::Candy) colour = i % 3 == 0 ? t.trainTrim : (i % 3 == 1 ? t.wagon2Body : t.trainBody);
        if (kind == Cargo::Ore) colour = i % 3 ? shade(t.rock, 0.8f) : t.glow;
        // Set anew for each lump, because glowing and plain ones alternate: lumps 0, 3 and 6 glow
        // in ore, and none in the other loads.
        b.setGlow(kind == Cargo::Ore && i % 3 == 0);
        b.lump({x, 0.165f + 0.01f * static_cast<float>(i % 2), z}, {0.045f, 0.03f, 0.045f}, colour);
      }
      b.setGlow(false);
      return;
    case Cargo::Crystals:
      b.setGlow(true);
      for (int i = 0; i < 6; ++i) {
        const Vec3 base{(i % 2 ? 0.03f : -0.03f), 0.11f, -0.1f + 0.04f * i};
        b.cone(base, base + Vec3(0.01f * (i % 3 - 1), 0.07f + 0.02f * (i % 2), 0.0f), 0.022f, 4,
               i % 2 ? t.glow : t.trainWindow);
      }
      b.setGlow(false);
      return;
  }
}

}  // namespace

std::shared_ptr<Mesh> locoMesh(const Theme& theme, const LocoShape& shape) {
  MeshBuilder b;
  switch (shape.body) {
    case LocoBody::Steam: steam(b, theme, shape); break;
    case LocoBody::Tank: tank(b, theme, shape); break;
    case LocoBody::Diesel: diesel(b, theme, shape); break;
    case LocoBody::Electric: electric(b, theme, shape); break;
    case LocoBody::Streamliner: streamliner(b, theme, shape); break;
    case LocoBody::Hover: hover(b, theme, shape); break;
  }
  return b.build();
}

// `hover` swaps wheels and couplings for a glowing pad, while the body above stays the same.
// `load` only matters for an open wagon: a covered one returns before the cargo is added.
std::shared_ptr<Mesh> wagonMesh(const Theme& theme, Vec4 body, bool covered, Cargo load, bool hover) {
  const Theme& t = theme;
  MeshBuilder b;
  if (hover) {
    b.setGlow(true);
    b.box({0, 0.06f, 0}, {0.14f, 0.008f, 0.26f}, t.glow);
    b.setGlow(false);
    b.box({0, 0.075f, 0}, {0.16f, 0.02f, 0.28f}, t.trainTrim);
  } else {
    b.box({0, 0.072f, 0}, {0.13f, 0.024f, 0.28f}, t.trainTrim);
    for (float side : {-1.0f, 1.0f}) {
      for (float z : {-0.085f, 0.085f}) wheel(b, t, side, z, 0.026f);
    }
    for (float z : {-0.148f, 0.148f}) b.box({0, 0.076f, z}, {0.02f, 0.012f, 0.02f}, t.trainTrim);
  }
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
    // The end walls fit between the side walls: 0.152 is twice the distance from the middle to a
    // side wall's inner face (0.082 - 0.006). Changing a wall's thickness or position changes this
    // width too.
    b.box({0, 0.135f, side * 0.139f}, {0.152f, 0.075f, 0.012f}, body, shade(body, 1.15f));
    for (float z : {-0.09f, 0.0f, 0.09f}) b.box({side * 0.089f, 0.135f, z}, {0.004f, 0.075f, 0.01f}, shade(body, 0.8f));
  }
  cargo(b, t, load);
  return b.build();
}

std::shared_ptr<Mesh> sleeperMesh(const Theme& theme, SleeperStyle style) {
  MeshBuilder b;
  // The ballast bed: a low trapezoid as long as the sleepers' spacing, so the beds join up.
  const Vec4 ballast = glm::mix(theme.rock, theme.sleeper, 0.25f);
  const float low = -0.004f;
  const float high = 0.006f;
  // Must lie between `low` and `high`, as it is the inner reference for the bed's faces. The
  // underside has none.
  const Vec3 inside{0, 0.0f, 0};
  for (float z : {-0.05f, 0.05f}) {
    b.quad({-0.17f, low, z}, {-0.13f, high, z}, {0.13f, high, z}, {0.17f, low, z}, shade(ballast, 0.9f), inside);
  }
  b.quad({-0.13f, high, -0.05f}, {0.13f, high, -0.05f}, {0.13f, high, 0.05f}, {-0.13f, high, 0.05f}, ballast, inside);
  for (float side : {-1.0f, 1.0f}) {
    b.quad({side * 0.17f, low, -0.05f}, {side * 0.13f, high, -0.05f}, {side * 0.13f, high, 0.05f},
           {side * 0.17f, low, 0.05f}, shade(ballast, 0.85f), inside);
  }
  switch (style) {
    case SleeperStyle::Wood:
      // The block's underside is at 0.006 (0.0105 - 0.0045), exactly on the bed's top; the other
      // two styles keep to this as well.
      b.box({0, 0.0105f, 0}, {0.24f, 0.009f, 0.035f}, shade(theme.sleeper, 0.85f), theme.sleeper);
      break;
    case SleeperStyle::Concrete:
      // A slimmer, lighter block with the rail seats marked.
      b.box({0, 0.011f, 0}, {0.22f, 0.01f, 0.028f}, shade(theme.sleeper, 0.9f), theme.sleeper);
      for (float side : {-1.0f, 1.0f}) b.box({side * 0.08f, 0.0165f, 0}, {0.03f, 0.002f, 0.03f}, shade(theme.sleeper, 0.6f));
      break;
    case SleeperStyle::Glow:
      b.box({0, 0.011f, 0}, {0.22f, 0.01f, 0.026f}, shade(theme.rock, 0.8f), theme.rock);
      b.setGlow(true);
      // In this style the theme's sleeper colour goes to the lit strip, and the block takes the
      // rock colour.
      b.box({0, 0.0165f, 0}, {0.2f, 0.002f, 0.01f}, theme.sleeper);
      b.setGlow(false);
      break;
  }
  return b.build();
}

}  // namespace rc

/*
 * Builds the scenery models from a handful of simple solids. propModel creates one MeshBuilder,
 * picks the function for the requested kind and lets it add its parts; that function returns a
 * radius for the prop, which goes out together with the finished mesh. Dimensions are written for
 * size 1 and mostly multiplied by s, while some thin layers and the depth below ground stay fixed.
 * The builder keeps its glow setting between calls, so functions that switch it on switch it off
 * again after their lit parts.
 */
#include "scenes/PropMeshes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "scenes/MeshBuilder.h"

namespace rc {
namespace {

// For a snowy pine the detail colour is spent on the snow, so its bark needs a colour of its own.
constexpr Vec4 kSnowPineBark{0.42f, 0.3f, 0.22f, 1.0f};

// A point on a circle of `radius` around the vertical axis at height `y`.
Vec3 around(float turns, float radius, float y) {
  // Angles are fractions of a full turn: 0 points along +x and 0.25 along +z.
  const float a = glm::two_pi<float>() * turns;
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// The foot goes 0.02 below the ground whatever the size, so the trunk does not end exactly at
// ground level.
void trunk(MeshBuilder& b, float height, float radius, Vec4 colour) {
  b.cylinder({0, -0.02f, 0}, {0, height, 0}, radius, 5, colour, colour);
}

// A pine of three tiers; with `snow`, snow lies on each tier's upper half.
float pine(MeshBuilder& b, float s, Vec4 crown, Vec4 bark, const Vec4* snow) {
  trunk(b, 0.18f * s, 0.035f * s, bark);
  // Base height, tip height and base radius of each tier. The tiers overlap: the second starts at
  // 0.3, well below the first one's tip at 0.5.
  const float tiers[3][3] = {{0.12f, 0.5f, 0.24f}, {0.3f, 0.68f, 0.19f}, {0.46f, 0.84f, 0.13f}};
  for (int i = 0; i < 3; ++i) {
    const auto& t = tiers[i];
    // Higher tiers are lighter, by factors of 1, 1.08 and 1.16, which keeps them apart to the eye.
    b.cone({0, t[0] * s, 0}, {0, t[1] * s, 0}, t[2] * s, 7, shade(crown, 1.0f + 0.08f * i));
    // Half way up, a cone has half its base radius. The factor 0.52 makes the snow slightly wider
    // than that, so it covers the crown instead of sinking into it: on the first tier at size 1
    // the crown is 0.12 wide there and the snow 0.125. The raised tip does the same at the top.
    if (snow) b.cone({0, (t[0] + t[1]) * 0.5f * s, 0}, {0, t[1] * s + 0.005f, 0}, t[2] * 0.52f * s, 7, *snow);
  }
  return 0.16f * s;
}

// The trunk ends at 0.3, inside the main ball, whose underside is at 0.42 - 0.18 = 0.24. The
// lighter ball sits high and the darker one low, as if lit from above.
float roundTree(MeshBuilder& b, float s, Vec4 crown, Vec4 bark) {
  trunk(b, 0.3f * s, 0.035f * s, bark);
  b.ball({0, 0.42f * s, 0}, Vec3(0.2f, 0.18f, 0.2f) * s, crown);
  b.ball({0.08f * s, 0.52f * s, 0.04f * s}, Vec3(0.13f) * s, shade(crown, 1.12f));
  b.ball({-0.09f * s, 0.36f * s, -0.05f * s}, Vec3(0.12f) * s, shade(crown, 0.9f));
  return 0.18f * s;
}

float palm(MeshBuilder& b, float s, Vec4 leaves, Vec4 bark) {
  // A trunk of leaning rings, then drooping fronds from its top.
  Vec3 at{0, 0, 0};
  // Each ring starts where the last one ended, so `at` finishes as the crown's centre: (0.108,
  // 0.66) at size 1. The radius shrinks from 0.032 to 0.022 on the way.
  for (int i = 0; i < 6; ++i) {
    const Vec3 next = at + Vec3(0.018f * s, 0.11f * s, 0);
    b.cylinder(at, next, (0.032f - 0.002f * i) * s, 6, shade(bark, i % 2 ? 0.9f : 1.05f), bark);
    at = next;
  }
  for (int k = 0; k < 6; ++k) {
    const float turn = static_cast<float>(k) / 6.0f;
    const Vec3 mid = at + around(turn, 0.16f * s, 0.03f * s);
    const Vec3 tip = at + around(turn, 0.3f * s, -0.09f * s);
    // A quarter turn from the frond's direction gives its sideways vector, half the frond's width
    // at the middle.
    const Vec3 side = around(turn + 0.25f, 0.045f * s, 0);
    // A frond is two triangles without thickness. The inside point one unit below makes them face
    // upwards, which is the side that gets drawn.
    b.triangle(at, mid + side, mid - side, leaves, at - Vec3(0, 1, 0));
    b.triangle(mid + side, tip, mid - side, shade(leaves, 0.9f), mid - Vec3(0, 1, 0));
  }
  // Covers the point where the six fronds meet the trunk.
  b.ball(at - Vec3(0, 0.02f * s, 0), Vec3(0.035f * s), shade(bark, 0.7f));
  return 0.1f * s;
}

float cactus(MeshBuilder& b, float s, Vec4 green, Vec4 bloom) {
  b.cylinder({0, -0.02f, 0}, {0, 0.5f * s, 0}, 0.05f * s, 8, green, shade(green, 1.1f));
  for (float side : {-1.0f, 1.0f}) {
    // The arms leave the stem at different heights, 0.22 on the -x side and 0.3 on the +x side, to
    // avoid a symmetrical look.
    const float y = side < 0 ? 0.22f : 0.3f;
    b.cylinder({0, y * s, 0}, {side * 0.12f * s, y * s, 0}, 0.03f * s, 6, green, green);
    // The upright part starts one arm radius (0.03) below the horizontal one's axis, which fills
    // the corner of the elbow.
    b.cylinder({side * 0.12f * s, y * s - 0.03f * s, 0}, {side * 0.12f * s, (y + 0.14f) * s, 0}, 0.03f * s, 6,
               green, shade(green, 1.1f));
  }
  b.ball({0, 0.51f * s, 0}, Vec3(0.03f * s), bloom);
  return 0.1f * s;
}

// The main ball's centre is at 0.03 and its half height is 0.08, so its lower part is buried and
// the rock looks bedded in the ground.
float rock(MeshBuilder& b, float s, Vec4 stone, Vec4 detail) {
  b.ball({0, 0.03f * s, 0}, Vec3(0.12f, 0.08f, 0.1f) * s, stone);
  b.ball({0.09f * s, 0.02f * s, 0.05f * s}, Vec3(0.06f, 0.05f, 0.05f) * s, detail);
  return 0.12f * s;
}

float bush(MeshBuilder& b, float s, Vec4 leaves, Vec4 flowers) {
  b.ball({0, 0.06f * s, 0}, Vec3(0.11f, 0.08f, 0.1f) * s, leaves);
  b.ball({0.07f * s, 0.05f * s, 0.04f * s}, Vec3(0.07f) * s, shade(leaves, 1.12f));
  b.ball({-0.06f * s, 0.04f * s, -0.05f * s}, Vec3(0.07f) * s, shade(leaves, 0.9f));
  // Small cubes a quarter turn apart near the top; the extra 0.1 turn keeps them off the x and z
  // axes.
  for (int k = 0; k < 4; ++k) b.box(around(k / 4.0f + 0.1f, 0.07f * s, 0.11f * s), Vec3(0.02f * s), flowers);
  return 0.12f * s;
}

float flowers(MeshBuilder& b, float s, Vec4 petals, Vec4 second) {
  for (int k = 0; k < 5; ++k) {
    // The stems stand on a widening spiral, from 0.02 to 0.068 from the middle, and their heights
    // run 0.06, 0.07, 0.08, 0.06, 0.07. Three heads take the second colour and two the petals'
    // colour.
    const Vec3 foot = around(k / 5.0f, (0.02f + 0.012f * k) * s, 0);
    const Vec3 head = foot + Vec3(0, (0.06f + 0.01f * (k % 3)) * s, 0);
    b.cylinder(foot, head, 0.004f * s, 3, Vec4(0.3f, 0.6f, 0.25f, 1), Vec4(0.3f, 0.6f, 0.25f, 1));
    b.box(head, Vec3(0.024f * s), k % 2 ? petals : second);
  }
  return 0.05f * s;
}

float lilyPad(MeshBuilder& b, float s, Vec4 pad, Vec4 bloom) {
  // The pads stay 0.008 thick at any size, and they start at y 0 instead of below it because they
  // lie flat.
  b.cylinder({0, 0.0f, 0}, {0, 0.008f, 0}, 0.06f * s, 8, pad, shade(pad, 1.1f));
  b.cylinder({0.05f * s, 0.0f, 0.03f * s}, {0.05f * s, 0.008f, 0.03f * s}, 0.035f * s, 7, shade(pad, 0.9f), pad);
  b.cone({0, 0.004f, 0}, {0, 0.035f * s, 0}, 0.022f * s, 5, bloom);
  return 0.07f * s;
}

float fencePost(MeshBuilder& b, float s, Vec4 wood, Vec4 rail) {
  b.box({0, 0.08f * s, 0}, Vec3(0.03f, 0.16f, 0.03f) * s, wood, shade(wood, 1.2f));
  // The rails reach half way to the next post on either side (rows are 0.5 apart).
  for (float y : {0.06f, 0.12f}) b.box({0, y * s, 0}, Vec3(0.5f, 0.018f * s, 0.012f * s), rail);
  // A fixed radius around the post alone; the rails reach 0.25 to either side, far beyond it.
  return 0.04f;
}

float pole(MeshBuilder& b, float s, Vec4 wood, Vec4 insulators) {
  b.cylinder({0, -0.02f, 0}, {0, 0.7f * s, 0}, 0.018f * s, 6, wood, wood);
  // The crossarm runs along z from -0.1 to 0.1, and the insulators at -0.08, 0 and 0.08 stay
  // within its length.
  b.box({0, 0.64f * s, 0}, Vec3(0.012f * s, 0.02f * s, 0.2f * s), wood);
  for (float z : {-0.08f, 0.0f, 0.08f}) b.box({0, 0.665f * s, z * s}, Vec3(0.014f * s), insulators);
  return 0.04f * s;
}

float pumpkin(MeshBuilder& b, float s, Vec4 skin, Vec4 stem) {
  b.ball({0, 0.05f * s, 0}, Vec3(0.08f, 0.055f, 0.08f) * s, skin);
  // This darker ball is narrower in x but slightly taller and longer in z than the first. It shows
  // through at the top, front and back and gives the skin its ribs.
  b.ball({0, 0.05f * s, 0}, Vec3(0.06f, 0.058f, 0.085f) * s, shade(skin, 0.9f));
  b.cylinder({0, 0.09f * s, 0}, {0.01f * s, 0.125f * s, 0}, 0.01f * s, 5, stem, stem);
  return 0.09f * s;
}

float hayBale(MeshBuilder& b, float s, Vec4 hay, Vec4 ends) {
  // The bale lies on its side with its axis along x. The axis is 0.08 up and the radius 0.085, so
  // it presses a little into the ground and leaves no gap under it.
  b.cylinder({-0.1f * s, 0.08f * s, 0}, {0.1f * s, 0.08f * s, 0}, 0.085f * s, 10, hay, ends);
  return 0.12f * s;
}

float snowman(MeshBuilder& b, float s, Vec4 snow, Vec4 carrot) {
  // Each ball reaches into the next: the lowest ends at 0.135 while the middle one starts at
  // 0.105, and the head starts at 0.2 below the middle one's top at 0.215.
  b.ball({0, 0.06f * s, 0}, Vec3(0.075f * s), snow);
  b.ball({0, 0.16f * s, 0}, Vec3(0.055f * s), snow);
  b.ball({0, 0.24f * s, 0}, Vec3(0.04f * s), snow);
  b.cone({0, 0.24f * s, 0.035f * s}, {0, 0.235f * s, 0.09f * s}, 0.01f * s, 5, carrot);
  b.cylinder({0, 0.27f * s, 0}, {0, 0.33f * s, 0}, 0.03f * s, 8, Vec4(0.15f, 0.15f, 0.18f, 1), Vec4(0.2f, 0.2f, 0.22f, 1));
  // The brim, wider and much flatter than the hat's crown. Both start at 0.27, just under the top
  // of the head at 0.28.
  b.cylinder({0, 0.27f * s, 0}, {0, 0.278f * s, 0}, 0.045f * s, 8, Vec4(0.15f, 0.15f, 0.18f, 1), Vec4(0.15f, 0.15f, 0.18f, 1));
  return 0.08f * s;
}

float iceFloe(MeshBuilder& b, float s, Vec4 ice, Vec4 edge) {
  b.cylinder({0, 0, 0}, {0, 0.02f, 0}, 0.08f * s, 6, edge, ice);
  // The smaller floe overlaps the first one, and its top is lower (0.015 against 0.02) so that the
  // two surfaces do not coincide.
  b.cylinder({0.07f * s, 0, 0.02f * s}, {0.07f * s, 0.015f, 0.02f * s}, 0.04f * s, 5, edge, ice);
  return 0.1f * s;
}

float lamp(MeshBuilder& b, float s, Vec4 metal, Vec4 light) {
  b.cylinder({0, -0.02f, 0}, {0, 0.55f * s, 0}, 0.014f * s, 6, metal, metal);
  b.box({0, 0.005f, 0}, Vec3(0.05f, 0.03f, 0.05f) * s, metal);
  b.box({0, 0.55f * s, 0}, Vec3(0.06f, 0.03f, 0.06f) * s, metal);
  b.setGlow(true);
  // The light hangs directly under the cap: it ends at 0.535, where the cap begins.
  b.box({0, 0.52f * s, 0}, Vec3(0.045f, 0.03f, 0.045f) * s, light);
  b.setGlow(false);
  return 0.04f * s;
}

float house(MeshBuilder& b, float s, Vec4 wall, Vec4 light) {
  const float h = 0.55f * s;
  b.box({0, h * 0.5f, 0}, Vec3(0.34f * s, h, 0.3f * s), wall, shade(wall, 0.8f));
  b.box({0.06f * s, h + 0.05f * s, 0}, Vec3(0.12f, 0.1f, 0.1f) * s, shade(wall, 0.9f));
  b.setGlow(true);
  for (int floor = 0; floor < 4; ++floor) {
    for (int k = 0; k < 3; ++k) {
      // The dark window moves from floor to floor: k is 2, 1, 0 and then 2 again, which leaves two
      // of the three lit on each of the four floors.
      if ((floor + k) % 3 == 2) continue;  // some windows stay dark
      const float y = 0.09f * s + 0.12f * s * floor;
      const float x = (-0.1f + 0.1f * k) * s;
      // The panes are centred just outside the wall (0.151 against 0.15) and are 0.004 thick, so
      // they stand out from it on both the front and the back.
      for (float side : {-1.0f, 1.0f}) b.box({x, y, side * 0.151f * s}, Vec3(0.05f * s, 0.06f * s, 0.004f), light);
    }
  }
  b.setGlow(false);
  return 0.22f * s;
}

float lollipop(MeshBuilder& b, float s, Vec4 candy, Vec4 swirl) {
  b.cylinder({0, -0.02f, 0}, {0, 0.36f * s, 0}, 0.01f * s, 5, Vec4(0.98f, 0.96f, 0.92f, 1), Vec4(1));
  const Vec3 c{0, 0.44f * s, 0};
  // The disc faces along z, and its lower edge at 0.34 hides the end of the stick at 0.36.
  b.cylinder(c - Vec3(0, 0, 0.02f * s), c + Vec3(0, 0, 0.02f * s), 0.1f * s, 12, candy, candy);
  // A thin raised disc on each face, from 0.02 to 0.024 off the middle.
  for (float z : {-1.0f, 1.0f})
    b.cylinder(c + Vec3(0, 0, z * 0.02f * s), c + Vec3(0, 0, z * 0.024f * s), 0.055f * s, 8, swirl, swirl);
  return 0.06f * s;
}

float candyCane(MeshBuilder& b, float s, Vec4 red, Vec4 white) {
  for (int i = 0; i < 6; ++i) {
    // Six bands of 0.06 stacked from just below the ground. At size 1 the last one ends at 0.34,
    // where the hook begins.
    const float y0 = 0.06f * s * i - 0.02f;
    b.cylinder({0, y0, 0}, {0, y0 + 0.06f * s, 0}, 0.018f * s, 6, i % 2 ? white : red, white);
  }
  // The hook.
  const Vec3 top{0, 0.34f * s, 0};
  b.cylinder(top, top + Vec3(0.05f * s, 0.04f * s, 0), 0.018f * s, 6, white, white);
  b.cylinder(top + Vec3(0.05f * s, 0.04f * s, 0), top + Vec3(0.1f * s, 0.0f, 0), 0.018f * s, 6, red, red);
  b.cylinder(top + Vec3(0.1f * s, 0.0f, 0), top + Vec3(0.1f * s, -0.05f * s, 0), 0.018f * s, 6, white, white);
  return 0.04f * s;
}

float gumdrop(MeshBuilder& b, float s, Vec4 candy, Vec4 sugar) {
  b.cylinder({0, 0, 0}, {0, 0.04f * s, 0}, 0.07f * s, 8, candy, candy);
  // The ball has the base's radius and is centred on its top edge, so it rounds the sweet off. It
  // peaks at 0.1, where the sugar cube is half sunk into it.
  b.ball({0, 0.04f * s, 0}, Vec3(0.07f, 0.06f, 0.07f) * s, shade(candy, 1.1f));
  b.box({0, 0.1f * s, 0}, Vec3(0.02f * s), sugar);
  return 0.08f * s;
}

float lavaRock(MeshBuilder& b, float s, Vec4 stone, Vec4 lava) {
  b.ball({0, 0.05f * s, 0}, Vec3(0.13f, 0.09f, 0.11f) * s, stone);
  b.setGlow(true);
  b.lump({0.05f * s, 0.1f * s, 0.02f * s}, Vec3(0.03f, 0.02f, 0.03f) * s, lava);
  b.lump({-0.06f * s, 0.07f * s, -0.05f * s}, Vec3(0.025f, 0.02f, 0.03f) * s, lava);
  // A flat glowing pool, wider than the stone (0.15 against 0.13), so a bright rim shows around
  // its foot.
  b.cylinder({0, -0.005f, 0}, {0, 0.005f, 0}, 0.15f * s, 7, lava, lava);
  b.setGlow(false);
  return 0.14f * s;
}

float spike(MeshBuilder& b, float s, Vec4 glass, Vec4 sheen) {
  // Four-sided cones make sharp splinters, and each tip is shifted sideways from its base so that
  // the three lean apart.
  b.cone({0, -0.02f, 0}, {0.02f * s, 0.42f * s, 0}, 0.06f * s, 4, glass);
  b.cone({0.06f * s, -0.02f, 0.03f * s}, {0.1f * s, 0.26f * s, 0.04f * s}, 0.04f * s, 4, sheen);
  b.cone({-0.05f * s, -0.02f, -0.03f * s}, {-0.08f * s, 0.2f * s, -0.05f * s}, 0.035f * s, 4, shade(glass, 1.3f));
  return 0.09f * s;
}

// The unnamed last colour is not used; it keeps the parameters in line with the other props.
float deadTree(MeshBuilder& b, float s, Vec4 wood, Vec4) {
  b.cylinder({0, -0.02f, 0}, {0.02f * s, 0.4f * s, 0}, 0.03f * s, 5, wood, wood);
  // Start and end of each branch at size 1. The starts lie inside the leaning trunk, so no open
  // joint shows.
  const Vec3 branches[3][2] = {{{0.01f, 0.22f, 0}, {0.14f, 0.34f, 0.02f}},
                               {{0.015f, 0.3f, 0}, {-0.12f, 0.44f, -0.03f}},
                               {{0.02f, 0.36f, 0}, {0.06f, 0.5f, 0.1f}}};
  for (const auto& br : branches) b.cylinder(br[0] * s, br[1] * s, 0.012f * s, 4, wood, wood);
  return 0.05f * s;
}

float pylon(MeshBuilder& b, float s, Vec4 dark, Vec4 neon) {
  b.box({0, 0.25f * s, 0}, Vec3(0.03f * s, 0.5f * s, 0.03f * s), dark);
  b.setGlow(true);
  // The strip is wider than the post (0.034 against 0.03) but much thinner in z, so it appears as
  // a narrow line down the two x sides.
  b.box({0, 0.25f * s, 0}, Vec3(0.034f * s, 0.46f * s, 0.008f * s), neon);
  b.box({0, 0.51f * s, 0}, Vec3(0.05f * s, 0.02f * s, 0.05f * s), neon);
  b.setGlow(false);
  return 0.04f * s;
}

float pyramid(MeshBuilder& b, float s, Vec4 stone, Vec4 neon) {
  b.cone({0, 0, 0}, {0, 0.42f * s, 0}, 0.3f * s, 4, stone);
  b.setGlow(true);
  // At height 0.3 the stone is 0.3 * (1 - 0.3 / 0.42) = 0.086 in radius. The neon cap's 0.092 and
  // its higher tip keep it just outside the stone.
  b.cone({0, 0.3f * s, 0}, {0, 0.43f * s, 0}, 0.092f * s, 4, neon);
  b.setGlow(false);
  return 0.22f * s;
}

float dome(MeshBuilder& b, float s, Vec4 shell, Vec4 light) {
  // Centred on the ground, so half of the ball is buried and the rest forms the dome.
  b.ball({0, 0, 0}, Vec3(0.26f, 0.2f, 0.26f) * s, shell);
  b.cylinder({0, -0.01f, 0}, {0, 0.025f * s, 0}, 0.28f * s, 12, shade(shell, 0.7f), shade(shell, 0.8f));
  b.box({0.2f * s, 0.05f * s, 0}, Vec3(0.14f, 0.1f, 0.1f) * s, shade(shell, 0.9f));
  b.setGlow(true);
  // The windows sit partly in the shell, a sixth of a turn apart. The shift of 0.05 turns puts the
  // first one beside the box on the +x side instead of inside it.
  for (int k = 0; k < 6; ++k) b.box(around(k / 6.0f + 0.05f, 0.228f * s, 0.09f * s), Vec3(0.04f * s), light);
  b.setGlow(false);
  return 0.28f * s;
}

float antenna(MeshBuilder& b, float s, Vec4 metal, Vec4 light) {
  // Three legs a third of a turn apart lean inwards and meet at one point, 0.24 up.
  for (int k = 0; k < 3; ++k) b.cylinder(around(k / 3.0f, 0.07f * s, -0.01f), {0, 0.24f * s, 0}, 0.008f * s, 4, metal, metal);
  b.cone({0.03f * s, 0.26f * s, 0}, {-0.04f * s, 0.34f * s, 0}, 0.11f * s, 10, metal);
  b.setGlow(true);
  b.box({0.05f * s, 0.36f * s, 0}, Vec3(0.02f * s), light);
  b.setGlow(false);
  return 0.1f * s;
}

float umbrella(MeshBuilder& b, float s, Vec4 canopy, Vec4 stripe) {
  b.cylinder({0, -0.02f, 0}, {0, 0.3f * s, 0}, 0.008f * s, 4, Vec4(0.9f, 0.9f, 0.9f, 1), Vec4(1));
  for (int k = 0; k < 8; ++k) {
    const Vec3 a = around(k / 8.0f, 0.17f * s, 0.24f * s);
    const Vec3 c = around((k + 1) / 8.0f, 0.17f * s, 0.24f * s);
    // The inside point lies on the ground below the canopy, so the faces look up and outwards.
    // With eight segments the two colours also alternate across the seam where the circle closes.
    b.triangle({0, 0.32f * s, 0}, a, c, k % 2 ? stripe : canopy, {0, 0.0f, 0});
  }
  // A thin mat on the ground beside the pole. It spans y 0.001 to 0.007, which keeps its underside
  // off the ground's own plane.
  b.box({0.12f * s, 0.004f, 0.02f * s}, Vec3(0.1f * s, 0.006f, 0.18f * s), canopy);
  return 0.1f * s;
}

float hut(MeshBuilder& b, float s, Vec4 thatch, Vec4 wood) {
  b.box({0, 0.08f * s, 0}, Vec3(0.24f, 0.16f, 0.2f) * s, wood);
  b.cone({0, 0.15f * s, 0}, {0, 0.36f * s, 0}, 0.22f * s, 4, thatch);
  // The dark doorway is a thin box set just proud of the front wall, whose face is at 0.1.
  b.box({0, 0.06f * s, 0.101f * s}, Vec3(0.06f * s, 0.12f * s, 0.004f), shade(wood, 0.5f));
  return 0.18f * s;
}

float crystal(MeshBuilder& b, float s, Vec4 main, Vec4 second) {
  b.cone({0, -0.02f, 0}, {0.01f * s, 0.2f * s, 0}, 0.035f * s, 4, main);
  b.cone({0.03f * s, -0.02f, 0.01f * s}, {0.07f * s, 0.13f * s, 0.02f * s}, 0.025f * s, 4, second);
  b.cone({-0.03f * s, -0.02f, -0.02f * s}, {-0.06f * s, 0.11f * s, -0.04f * s}, 0.025f * s, 4, shade(main, 1.2f));
  return 0.06f * s;
}

float mushroom(MeshBuilder& b, float s, Vec4 cap, Vec4 stem) {
  b.cylinder({0, -0.02f, 0}, {0, 0.08f * s, 0}, 0.02f * s, 6, stem, stem);
  b.ball({0, 0.085f * s, 0}, Vec3(0.07f, 0.04f, 0.07f) * s, cap);
  // The spots take the stem's colour and sit about on the cap's surface, which is near 0.12 high
  // at this distance from the middle.
  for (int k = 0; k < 4; ++k) b.box(around(k / 4.0f, 0.035f * s, 0.118f * s), Vec3(0.014f * s), stem);
  return 0.07f * s;
}

}  // namespace

// The meaning of the two colours depends on the kind. The first is the main part, such as a crown,
// wall or stone; the second may be bark, snow, flowers or a glowing light.
PropModel propModel(Prop kind, float size, Vec4 colour, Vec4 detail) {
  MeshBuilder b;
  const float s = size;
  // Each case replaces this value. A kind without a case would give an empty mesh with this
  // radius, so a new Prop needs its own line here.
  float radius = 0.1f;
  switch (kind) {
    case Prop::Pine: radius = pine(b, s, colour, detail, nullptr); break;
    // Passing the detail colour as the snow is what turns the plain pine into the snowy one.
    case Prop::SnowPine: radius = pine(b, s, colour, kSnowPineBark, &detail); break;
    case Prop::RoundTree: radius = roundTree(b, s, colour, detail); break;
    case Prop::Palm: radius = palm(b, s, colour, detail); break;
    case Prop::Cactus: radius = cactus(b, s, colour, detail); break;
    case Prop::Rock: radius = rock(b, s, colour, detail); break;
    case Prop::Bush: radius = bush(b, s, colour, detail); break;
    case Prop::Flowers: radius = flowers(b, s, colour, detail); break;
    case Prop::LilyPad: radius = lilyPad(b, s, colour, detail); break;
    case Prop::FencePost: radius = fencePost(b, s, colour, detail); break;
    case Prop::Pole: radius = pole(b, s, colour, detail); break;
    case Prop::Pumpkin: radius = pumpkin(b, s, colour, detail); break;
    case Prop::HayBale: radius = hayBale(b, s, colour, detail); break;
    case Prop::Snowman: radius = snowman(b, s, colour, detail); break;
    case Prop::IceFloe: radius = iceFloe(b, s, colour, detail); break;
    case Prop::Lamp: radius = lamp(b, s, colour, detail); break;
    case Prop::House: radius = house(b, s, colour, detail); break;
    case Prop::Lollipop: radius = lollipop(b, s, colour, detail); break;
    case Prop::CandyCane: radius = candyCane(b, s, colour, detail); break;
    case Prop::Gumdrop: radius = gumdrop(b, s, colour, detail); break;
    case Prop::LavaRock: radius = lavaRock(b, s, colour, detail); break;
    case Prop::Spike: radius = spike(b, s, colour, detail); break;
    case Prop::DeadTree: radius = deadTree(b, s, colour, detail); break;
    case Prop::Pylon: radius = pylon(b, s, colour, detail); break;
    case Prop::Pyramid: radius = pyramid(b, s, colour, detail); break;
    case Prop::Dome: radius = dome(b, s, colour, detail); break;
    case Prop::Antenna: radius = antenna(b, s, colour, detail); break;
    case Prop::Umbrella: radius = umbrella(b, s, colour, detail); break;
    case Prop::Hut: radius = hut(b, s, colour, detail); break;
    case Prop::Crystal: radius = crystal(b, s, colour, detail); break;
    case Prop::Mushroom: radius = mushroom(b, s, colour, detail); break;
  }
  // The mesh is built once, after the chosen function has added all its parts.
  return {b.build(), radius};
}

}  // namespace rc

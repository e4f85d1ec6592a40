/*
 * Builds a small railway scene from generated meshes and turns it into render frames and a HUD.
 * The constructor runs the mesh helpers once and stores the static things through add(); after
 * that only the clock and the two particle effects change, both in step(). frame() and drawUi()
 * are const and just read: frame() lists the static objects and then works out the coin matrices
 * from the clock. A frame carries plain pointers to the scene's meshes and effects, so the scene
 * must outlive every frame it hands out.
 */
#include "DemoScene.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Math.h"

namespace rc {
namespace {

// The result is translate * rotate * scale, so a point is scaled first, turned about the vertical
// next and moved last. A caller that needs another turn multiplies it on the right, which applies
// it before all of these.
glm::mat4 at(glm::vec3 position, float yawDegrees = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, scale);
}

// A box of the given size centred on the origin, faces wound clockwise seen from outside.
std::shared_ptr<Mesh> box(glm::vec3 size) {
  glm::vec3 h = size * 0.5f;
  std::vector<glm::vec3> p;
  // The bits of i pick the corner: bit 0 is x, bit 1 is y, bit 2 is z, and a set bit means the
  // positive side. Corner 5 is {h.x, -h.y, h.z}. The index list below relies on this numbering:
  // its first quad 0, 2, 3, 1 has bit 2 clear throughout, which makes it the -z face.
  for (int i = 0; i < 8; ++i) p.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices(p);
  // Quads listed clockwise as seen from outside in a left-handed world.
  mesh->setIndices({0, 2, 3, 1, 4, 5, 7, 6, 0, 4, 6, 2, 1, 3, 7, 5, 2, 6, 7, 3, 0, 1, 5, 4}, Topology::Quads);
  mesh->splitFaces();
  return mesh;
}

// A prism around the x axis (wheels, boiler, coin when turned), `sides` flat faces.
std::shared_ptr<Mesh> cylinderX(float radius, float length, int sides) {
  std::vector<glm::vec3> p;
  std::vector<std::uint32_t> tris;
  float hx = length * 0.5f;
  // Each step adds a pair, so rim point i has index 2i at the -x end and 2i + 1 at the +x end. The
  // cap centres must come after the loop to land on 2n and 2n + 1.
  for (int i = 0; i < sides; ++i) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
    p.push_back({-hx, std::cos(a) * radius, std::sin(a) * radius});
    p.push_back({hx, std::cos(a) * radius, std::sin(a) * radius});
  }
  auto n = static_cast<std::uint32_t>(sides);
  p.push_back({-hx, 0, 0});
  p.push_back({hx, 0, 0});
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t a0 = 2 * i;
    std::uint32_t a1 = 2 * i + 1;
    // The modulo joins the last side to the first: with 10 sides, i = 9 gives b0 = 0 and b1 = 1
    // rather than 20 and 21, which are the cap centres.
    std::uint32_t b0 = 2 * ((i + 1) % n);
    std::uint32_t b1 = 2 * ((i + 1) % n) + 1;
    tris.insert(tris.end(), {a0, b1, a1, a0, b0, b1});
    tris.insert(tris.end(), {2 * n, b0, a0});
    tris.insert(tris.end(), {2 * n + 1, a1, b1});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices(p);
  mesh->setTriangles(tris);
  mesh->splitFaces();
  return mesh;
}

// The base centre lies at the origin and the tip at y = height, so a cone is placed by its foot,
// while box and cylinder are placed by their middle. Tip and base centre take indices 0 and 1, and
// the rim starts at 2.
std::shared_ptr<Mesh> cone(float radius, float height, int sides) {
  std::vector<glm::vec3> p{{0, height, 0}, {0, 0, 0}};
  std::vector<std::uint32_t> tris;
  auto n = static_cast<std::uint32_t>(sides);
  for (std::uint32_t i = 0; i < n; ++i) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
    p.push_back({std::cos(a) * radius, 0, std::sin(a) * radius});
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t a = 2 + i;
    std::uint32_t b = 2 + (i + 1) % n;
    // One slanted triangle up to the tip and one in the base, where a and b swap places so that it
    // faces the other way. With 7 sides the last step has a = 8 and b = 2.
    tris.insert(tris.end(), {0, b, a, 1, a, b});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices(p);
  mesh->setTriangles(tris);
  mesh->splitFaces();
  return mesh;
}

// Grass ground: a grid with heights and shades varying a little, one flat face per triangle.
std::shared_ptr<Mesh> ground(int cells, float cell) {
  std::vector<glm::vec3> p;
  std::vector<glm::vec4> c;
  std::vector<std::uint32_t> tris;
  // A row has one more point than cells: 40 cells give n = 41, and point (x, z) gets index z * n +
  // x.
  auto n = static_cast<std::uint32_t>(cells + 1);
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      float fx = static_cast<float>(x - cells / 2) * cell;
      float fz = static_cast<float>(z - cells / 2) * cell;
      // Bumps begin more than 2.5 units from the x axis, so the strip under the track stays level
      // and no hill pokes through the sleepers. The 0.02 taken off below keeps that strip just
      // under y = 0, where the sleepers and posts stand.
      float bump = std::abs(fz) > 2.5f ? 0.18f * std::sin(fx * 1.3f + fz * 0.7f) * std::cos(fz * 1.1f) : 0.0f;
      p.push_back({fx, bump - 0.02f, fz});
      float shade = 0.92f + 0.08f * std::sin(fx * 2.1f + fz * 3.3f);
      c.push_back({0.42f * shade, 0.74f * shade, 0.32f * shade, 1.0f});
    }
  }
  for (std::uint32_t z = 0; z < n - 1; ++z) {
    for (std::uint32_t x = 0; x < n - 1; ++x) {
      std::uint32_t i = z * n + x;
      // Both triangles share the diagonal from i to i + n + 1. With n = 41 the first cell gives 0,
      // 41, 42 and 0, 42, 1.
      tris.insert(tris.end(), {i, i + n, i + n + 1, i, i + n + 1, i + 1});
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices(p);
  mesh->setColors(c);
  mesh->setTriangles(tris);
  mesh->splitFaces();
  return mesh;
}

// Red and white bands along the barricade's length, as vertex colours of one box per band.
std::shared_ptr<Mesh> stripedBar(float length, int bands) {
  std::vector<Mesh> parts;
  std::vector<CombineEntry> entries;
  parts.reserve(static_cast<std::size_t>(bands));
  float w = length / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    Mesh band = *box({0.18f, 0.22f, w});
    glm::vec4 color = i % 2 == 0 ? glm::vec4(0.9f, 0.15f, 0.15f, 1) : glm::vec4(0.97f, 0.97f, 0.95f, 1);
    // The count is read from the mesh after box() has split its faces, not taken as the eight
    // corners, so that colours and vertices match in number.
    band.setColors(std::vector<glm::vec4>(band.vertices().size(), color));
    parts.push_back(std::move(band));
  }
  // Entries keep the addresses of elements in parts, so they are collected only once parts is full
  // and can no longer reallocate. parts must also stay alive until combine() has run.
  for (int i = 0; i < bands; ++i) {
    // The middle of band i, measured from the bar's centre: length 1.3 in 6 bands gives centres
    // from about -0.54 to 0.54.
    float z = -length * 0.5f + w * (static_cast<float>(i) + 0.5f);
    entries.push_back({&parts[static_cast<std::size_t>(i)], glm::translate(glm::mat4(1.0f), {0, 0, z})});
  }
  return std::make_shared<Mesh>(Mesh::combine(entries, true));
}

}  // namespace

// The mesh is shared, not owned by one object, so the same mesh can stand in many places with its
// own matrix and colour in each.
void DemoScene::add(std::shared_ptr<Mesh> mesh, glm::vec4 color, glm::mat4 model, bool castShadows) {
  objects_.push_back({std::move(mesh), {Material{.color = color}}, model, castShadows});
}

DemoScene::DemoScene() {
  add(ground(40, 1.0f), glm::vec4(1.0f), glm::mat4(1.0f), false);

  // Rails and sleepers merged into one mesh each, as the game does with its track.
  auto sleeper = box({0.22f, 0.06f, 0.9f});
  auto rail = box({1.0f, 0.07f, 0.06f});
  std::vector<CombineEntry> sleepers;
  std::vector<CombineEntry> rails;
  // 61 places 0.4 apart, from x = -12 to 12. The rail box is 1 long and is scaled to 0.4 along x,
  // so neighbouring pieces meet end to end. Sleepers fill y = 0 to 0.06 and the rails rest on
  // them, from 0.06 to 0.13.
  for (int i = -30; i <= 30; ++i) {
    sleepers.push_back({sleeper.get(), at({static_cast<float>(i) * 0.4f, 0.03f, 0.0f})});
    for (float side : {-0.3f, 0.3f})
      rails.push_back({rail.get(), at({static_cast<float>(i) * 0.4f, 0.095f, side}, 0, {0.4f, 1, 1})});
  }
  add(std::make_shared<Mesh>(Mesh::combine(sleepers, true)), {0.55f, 0.36f, 0.22f, 1}, glm::mat4(1.0f));
  add(std::make_shared<Mesh>(Mesh::combine(rails, true)), {0.62f, 0.64f, 0.7f, 1}, glm::mat4(1.0f), false);

  // The engine: boiler, cab, roof, chimney, wheels; then two wagons.
  glm::vec4 red{0.86f, 0.22f, 0.2f, 1};
  glm::vec4 dark{0.18f, 0.19f, 0.23f, 1};
  glm::vec4 gold{1.0f, 0.78f, 0.2f, 1};
  auto wheel = cylinderX(0.16f, 0.08f, 10);
  // Turns the cylinder's x axis across the track, as an axle lies. All the wheels of engine and
  // wagons share this turn and one mesh.
  glm::mat4 wheelTurn = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 1, 0));
  add(cylinderX(0.26f, 0.9f, 10), red, at({0.35f, 0.46f, 0}));
  add(box({0.5f, 0.6f, 0.62f}), red, at({-0.3f, 0.55f, 0}));
  add(box({0.62f, 0.06f, 0.72f}), dark, at({-0.3f, 0.88f, 0}));
  // The quarter turn about z stands the cylinder upright. Its length of 0.3 around y = 0.8 puts
  // the top at 0.95, the height from which step() emits the smoke; move both together.
  add(cylinderX(0.07f, 0.3f, 8), dark,
      at({0.62f, 0.8f, 0}) * glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1)));
  add(box({1.25f, 0.1f, 0.5f}), dark, at({0.05f, 0.22f, 0}));
  add(cylinderX(0.05f, 0.06f, 8), gold, at({0.81f, 0.46f, 0}));
  for (float x : {-0.35f, 0.05f, 0.45f}) {
    for (float z : {-0.27f, 0.27f}) add(wheel, dark, at({x, 0.18f, z}) * wheelTurn);
  }
  glm::vec4 wagonColors[2] = {{0.22f, 0.5f, 0.86f, 1}, {0.98f, 0.75f, 0.2f, 1}};
  for (int w = 0; w < 2; ++w) {
    // The centres fall at -1.25 and -2.3. With underframes 0.95 long, that leaves a gap of 0.1
    // between the wagons.
    float x = -1.25f - 1.05f * static_cast<float>(w);
    add(box({0.9f, 0.45f, 0.6f}), wagonColors[w], at({x, 0.48f, 0}));
    add(box({0.95f, 0.08f, 0.5f}), dark, at({x, 0.22f, 0}));
    for (float wx : {-0.28f, 0.28f}) {
      for (float z : {-0.27f, 0.27f}) add(wheel, dark, at({x + wx, 0.18f, z}) * wheelTurn);
    }
  }

  // The barricade at the end of the piece: two posts and the striped bar.
  add(box({0.12f, 0.7f, 0.12f}), {0.95f, 0.95f, 0.93f, 1}, at({5.0f, 0.35f, -0.55f}));
  add(box({0.12f, 0.7f, 0.12f}), {0.95f, 0.95f, 0.93f, 1}, at({5.0f, 0.35f, 0.55f}));
  add(stripedBar(1.3f, 6), glm::vec4(1.0f), at({5.0f, 0.55f, 0}));

  // Trees beside the line: same two meshes many times, drawn as two instanced batches.
  auto trunk = box({0.16f, 0.5f, 0.16f});
  auto crown = cone(0.5f, 1.2f, 7);
  for (int i = 0; i < 16; ++i) {
    float x = -6.0f + static_cast<float>(i) * 1.7f;
    // Even trees stand on the +z side, odd ones on the -z side, 2.2 to 4.6 from the line. The
    // remainders scatter distance and size without random numbers, so the picture repeats: i = 1
    // gives z = -3.4 and s = 1.25.
    float z = (i % 2 == 0 ? 1.0f : -1.0f) * (2.2f + static_cast<float>((i * 7) % 5) * 0.6f);
    float s = 0.8f + static_cast<float>((i * 3) % 4) * 0.15f;
    // The trunk is centred, so lifting it by half its scaled height puts its foot at y = 0. The
    // crown starts at 0.45 * s, a little below the trunk's top at 0.5 * s, which leaves no gap
    // between them.
    add(trunk, {0.45f, 0.3f, 0.18f, 1}, at({x, 0.25f * s, z}, 0, glm::vec3(s)));
    add(crown, {0.2f, 0.55f, 0.3f, 1}, at({x, 0.45f * s, z}, static_cast<float>(i * 37), glm::vec3(s)));
  }

  // Coins stay out of objects_ because their matrices change with the clock; frame() builds them
  // anew each time.
  coin_ = cylinderX(0.2f, 0.05f, 12);
  coinMaterial_ = {Material{.color = gold}};
  coinPlaces_ = {{3.6f, 0.45f, 0}, {4.0f, 0.45f, 0}, {4.4f, 0.45f, 0}};

  // At 30 particles a second living at most 0.9 seconds, about 27 exist at once, well under the
  // limit of 60.
  sparkle_ = std::make_unique<ParticleEffect>(ParticleDef{.maxParticles = 60,
                                                          .emissionRate = 30,
                                                          .lifetimeMin = 0.4f,
                                                          .lifetimeMax = 0.9f,
                                                          .speedMin = 0.3f,
                                                          .speedMax = 0.9f,
                                                          .spreadDegrees = 70,
                                                          .boxExtent = {0.6f, 0.1f, 0.1f},
                                                          .sizeStart = 0.12f,
                                                          .sizeEnd = 0.02f,
                                                          .colorStart = {1.0f, 0.95f, 0.6f, 1.0f},
                                                          .colorEnd = {1.0f, 0.8f, 0.3f, 0.0f},
                                                          .seed = 7});
  smoke_ = std::make_unique<ParticleEffect>(ParticleDef{.maxParticles = 40,
                                                        .emissionRate = 8,
                                                        .lifetimeMin = 1.5f,
                                                        .lifetimeMax = 2.5f,
                                                        .speedMin = 0.4f,
                                                        .speedMax = 0.7f,
                                                        .direction = {-0.6f, 1.0f, 0.0f},
                                                        .spreadDegrees = 15,
                                                        .sizeStart = 0.15f,
                                                        .sizeEnd = 0.45f,
                                                        .colorStart = {0.95f, 0.95f, 0.97f, 0.85f},
                                                        .colorEnd = {0.9f, 0.9f, 0.95f, 0.0f},
                                                        .seed = 3});
}

// Both effects advance by the same dt as the clock, so coins and particles keep together. The
// sparkles are centred on the middle coin and the smoke on the chimney's top.
void DemoScene::step(float dt) {
  time_ += dt;
  sparkle_->simulate(dt, glm::translate(glm::mat4(1.0f), {4.0f, 0.45f, 0.0f}));
  smoke_->simulate(dt, glm::translate(glm::mat4(1.0f), {0.62f, 0.95f, 0.0f}));
}

RenderFrame DemoScene::frame() const {
  RenderFrame f;
  glm::vec3 eye{-5.2f, 4.2f, -3.4f};
  glm::vec3 target{2.4f, 0.0f, 0.4f};
  f.camera.position = eye;
  f.camera.rotation = lookRotation(target - eye, {0, 1, 0});
  f.camera.fieldOfView = 60.0f;
  f.fog = {.enabled = true, .start = 12.0f, .end = 32.0f};
  for (const Object& o : objects_) f.items.push_back({o.mesh.get(), o.materials, o.model, o.castShadows});
  // All the coins share one yaw and so spin in step, 120 degrees a second: a step of 1/60 second
  // turns them by 2 degrees, and a full turn takes 3 seconds.
  for (const glm::vec3& p : coinPlaces_) {
    // The coin stands up (its axis sideways) and spins about the vertical.
    glm::mat4 m =
        at(p, time_ * 120.0f) * glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 1, 0));
    f.items.push_back({coin_.get(), coinMaterial_, m, true});
  }
  f.particles = {sparkle_.get(), smoke_.get()};
  return f;
}

// Positions are in canvas units with y growing downwards, and a rectangle is given as its corner
// and its size. Things placed from canvas.x or canvas.y keep their distance to the right or bottom
// edge on any canvas. Only the bar follows an argument; the other values are fixed samples.
void DemoScene::drawUi(UiDrawList& ui, glm::vec2 canvas, float charge) const {
  TextStyle score{.size = 110, .bold = true, .shadowOffset = 5};
  ui.text({{0, 90}, {canvas.x, 140}}, "- 12 -", score);
  ui.text({{0, 220}, {canvas.x, 60}}, "YOUR BEST: 27",
          {.size = 44, .bold = true, .color = {1, 1, 1, 0.9f}, .shadowOffset = 3});

  // Coins at the top right: a round gold icon and the balance.
  UiRect coins{{canvas.x - 330, 50}, {290, 96}};
  ui.panel(coins, {.color = {0, 0, 0, 0.28f}, .radius = 48});
  // The 68-unit icon sits 14 in from the panel's left, top and bottom (14 + 68 + 14 = 96), and a
  // radius of half its size makes it a circle.
  ui.panel(
      {{coins.min.x + 14, coins.min.y + 14}, {68, 68}},
      {.color = {1.0f, 0.78f, 0.2f, 1}, .radius = 34, .outline = 6, .outlineColor = {0.85f, 0.55f, 0.1f, 1}});
  ui.text({{coins.min.x + 96, coins.min.y}, {180, 96}}, "1234",
          {.size = 52, .bold = true, .halign = HAlign::Left});

  // The charge bar near the bottom: track, fill coloured by its amount, and the hint.
  UiRect bar{{140, canvas.y - 330}, {canvas.x - 280, 70}};
  // The track reaches 8 beyond the fill on each side. Its radius of 43 is half its height of 86,
  // as the fill's 35 is half of 70, so the round ends stay concentric.
  ui.panel({bar.min - glm::vec2(8), bar.size + glm::vec2(16)},
           {.color = {0, 0, 0, 0.35f}, .radius = 43, .shadow = 10});
  // The limits belong to the lower colour: 0.33 is still green and 0.66 still yellow. The default
  // charge of 0.5 shows yellow.
  glm::vec4 fill = charge <= 0.33f   ? glm::vec4(0.48f, 0.93f, 0.62f, 1)
                   : charge <= 0.66f ? glm::vec4(0.93f, 0.8f, 0.41f, 1)
                                     : glm::vec4(1.0f, 0.5f, 0.31f, 1);
  ui.image(bar, nullptr, fill, charge, 35);
  ui.text({{0, canvas.y - 240}, {canvas.x, 80}}, "hold to charge",
          {.size = 46, .color = {1, 1, 1, 0.95f}, .shadowOffset = 3});

  ui.button({.rect = {{canvas.x * 0.5f - 260, canvas.y - 560}, {520, 140}},
             .label = "PLAY",
             .state = ButtonState::Hover});
  // The caret index 6 is the end of the six-letter text.
  ui.inputField({.rect = {{140, 330}, {canvas.x - 280, 110}},
                 .text = "secret",
                 .placeholder = "password",
                 .password = true,
                 .focused = true,
                 .caret = 6});
}

}  // namespace rc

// The merged hand-made track in the renderer's batches: hundreds of laid segments, then one draw
// per layer's material once they are merged, and no shadow draws for the merged track.

#include <gtest/gtest.h>

#include <string>

#include "game/scenery/meshCombine.h"
#include "game/scenery/pathDrawOnStart.h"
#include "game/scenery/pathGenereteOnStart.h"
#include "game/track/TrackPathHolder.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "scenes/MeshBuilder.h"

namespace rc {
namespace {

constexpr int kLayers = 3;

// The mesh is built once and captured by the template, so the copies of a segment share it. That
// sharing is what lets them be drawn as one instanced draw.
Template segment(Vec3 centre, Vec3 size, Vec4 colour) {
  MeshBuilder b;
  b.box(centre, size, colour);
  return {"segment", [mesh = b.build()](GameObject& root) { root.addChild("look").addComponent<MeshRenderer>().mesh = mesh; }};
}

TEST(MergedTrackDraw, TheMergedTrackDrawsOnceForEachLayersMaterialAndCastsNoShadow) {
  auto window = Window::create({.width = 540, .height = 960, .vsync = false});
  ASSERT_TRUE(window->hasGl()) << "no OpenGL 3.3 window (is the test run under a display, as tests/with_display.sh gives?)";
  auto renderer = Renderer::create(*window);
  renderer->setQuality(QualitySettings::levels()[2]);
  World world;
  world.addSystem(std::make_unique<SceneRenderer>());
  GameObject& cam = world.createObject("Main Camera");
  cam.addComponent<Camera>();
  cam.transform().setPosition({-1, 3, -3});
  cam.transform().lookAt({3, 0, 0});
  world.createObject("Directional Light").addComponent<Light>();
  auto frame = [&] {
    world.advance(World::kFixedStep);
    renderer->render(world.system<SceneRenderer>()->frame(world), nullptr);
    return renderer->stats();
  };
  const int baseline = frame().drawCalls;  // the passes of an empty scene

  GameObject& level = world.createObject("level_m");
  level.setActive(false);  // woken once it is complete, as a scene build does
  GameObject& path = level.addChild("Path");
  auto& holder = path.addComponent<TrackPathHolder>();
  auto& generator = path.addComponent<pathGenereteOnStart>();
  generator.trackPath = &holder;
  generator.closedLoop = false;
  for (int i = 0; i <= 8; ++i) {
    GameObject& w = level.addChild("w" + std::to_string(i));
    w.transform().setPosition({static_cast<float>(i), 0, 0});
    generator.waypoints.push_back(&w);
  }
  const Template segments[kLayers] = {segment({0, 0.01f, 0}, {0.3f, 0.02f, 0.05f}, {0.5f, 0.3f, 0.1f, 1}),
                                      segment({-0.08f, 0.04f, 0}, {0.02f, 0.04f, 0.1f}, {0.7f, 0.7f, 0.75f, 1}),
                                      segment({0.08f, 0.04f, 0}, {0.02f, 0.04f, 0.1f}, {0.7f, 0.7f, 0.75f, 1})};
  for (const Template& seg : segments) {
    GameObject& layer = level.addChild("layer");
    layer.addComponent<MeshRenderer>().setEnabled(false);
    auto& draw = path.addComponent<pathDrawOnStart>();
    draw.segmentTemplate = seg;
    draw.holder = &layer;
    draw.holder2 = &layer.addComponent<meshCombine>();
    draw.spacing = 0.1f;
    draw.trackPath = &holder;
  }
  level.setActive(true);
  for (int i = 0; i < 50; ++i) frame();  // about 80 segments a layer, two a frame: all laid
  // The camera moves, and with it the sun's view: the shadow map is drawn anew (a still view
  // keeps the last one).
  cam.transform().translate({0.5f, 0, 0});
  const FrameStats laid = frame();
  int segmentsLaid = 0;
  for (const auto& child : level.children()) {
    if (child->name() == "layer") segmentsLaid += static_cast<int>(child->children().size());
  }
  const FrameStats merged = [&] {
    for (int i = 0; i < 2 * 50; ++i) frame();
    return frame();
  }();

  EXPECT_GT(segmentsLaid, 3 * 79);
  EXPECT_EQ(laid.items, segmentsLaid);
  EXPECT_EQ(laid.shadowPasses, 1);
  EXPECT_EQ(laid.drawCalls - baseline, 2 * kLayers) << "one instanced draw per segment shape, and its shadow";
  EXPECT_EQ(merged.items, kLayers);
  EXPECT_EQ(merged.drawCalls - baseline, kLayers) << "one draw per layer's material, no shadow";
  EXPECT_EQ(2 * merged.triangles, laid.triangles) << "the same faces, without their shadow pass";
}

}  // namespace
}  // namespace rc

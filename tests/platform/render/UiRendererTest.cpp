/*
 * Checks what the UI renderer turns a tree of canvases and elements into, by reading the vertices
 * it leaves in a draw list. Each test hangs elements under the fixture's canvas, calls draw(), and
 * counts or measures quads of four vertices. The target is 540 by 960 pixels, so a canvas of 1080
 * by 1920 units is drawn at scale 0.5 and expected pixel values are half the unit values. No GPU
 * or window takes part, because the checks stop at the list.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace rc {
namespace {

// The static local loads the faces on the first call, and later tests in this file reuse them
// rather than reading the font files again.
Fonts& fonts() {
  static Fonts f(FontsDef{});
  return f;
}

struct UiFixture : ::testing::Test {
  World world;
  Sprites sprites;
  UiRenderer renderer;
  // The starting scale of 1 is a placeholder: drawing sets it from the target size, which the
  // first test confirms by expecting 0.5.
  UiDrawList list{fonts(), 1.0f};
  GameObject* canvas = nullptr;

  void SetUp() override {
    canvas = &world.createObject("Canvas");
    canvas->addComponent<Canvas>();
  }

  // `centre` and `size` are in canvas units with y pointing up from the bottom edge. The image
  // belongs to the new child object, so the returned reference serves only while that object
  // lives.
  Image& image(GameObject& parent, const char* name, Vec2 centre, Vec2 size, Color c) {
    auto& img = parent.addChild(name).addComponent<Image>();
    img.position = centre;
    img.size = size;
    img.color = c;
    return img;
  }

  // A draw replaces the list's earlier contents, so tests may draw several times and still count
  // the quads of one frame.
  void draw() { renderer.draw(world, list, sprites, {540, 960}); }
};

TEST_F(UiFixture, ElementsArePlacedFromTheLowerLeftOfTheScaledCanvas) {
  image(*canvas, "bar", {540, 100}, {200, 100}, Color::kWhite);
  draw();
  EXPECT_FLOAT_EQ(list.scale(), 0.5f);
  ASSERT_EQ(list.vertices().size(), 4u);
  // Centre (540, 100) from the bottom of a 1920-unit canvas: top-left (440, 1770) y down, in pixels /2.
  EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 220.0f);
  EXPECT_FLOAT_EQ(list.vertices()[0].position.y, 885.0f);
  // Vertex 2 is the lower right corner: (1770 + 100) / 2 = 935.
  EXPECT_FLOAT_EQ(list.vertices()[2].position.y, 935.0f);
}

TEST_F(UiFixture, HorizontalFillCutsTheChargeBar) {
  Image& bar = image(*canvas, "chargeBar", {540, 960}, {400, 50}, Color::kWhite);
  bar.fill = FillMethod::Horizontal;
  bar.setFillAmount(0.25f);
  draw();
  ASSERT_EQ(list.vertices().size(), 4u);
  // Vertices 0 and 1 are the two top corners, so their distance is the drawn width: 400 units ×
  // 0.25 filled × 0.5 pixels per unit = 50.
  EXPECT_FLOAT_EQ(list.vertices()[1].position.x - list.vertices()[0].position.x, 50.0f);
}

TEST_F(UiFixture, CanvasesDrawBySortOrderAndChildrenOverParents) {
  GameObject& top = world.createObject("Popups");
  top.addComponent<Canvas>().sortOrder = 5;
  image(top, "popup", {540, 960}, {100, 100}, {1, 0, 0, 1});
  GameObject& panel = image(*canvas, "panel", {540, 960}, {100, 100}, {0, 1, 0, 1}).gameObject();
  image(panel, "onPanel", {540, 960}, {50, 50}, {0, 0, 1, 1});
  image(*canvas, "off", {540, 960}, {50, 50}, Color::kWhite).gameObject().setActive(false);
  draw();
  // Three quads remain, since the inactive image adds none: the green panel at vertex 0, its blue
  // child at 4 and the red popup of the higher sort order at 8.
  ASSERT_EQ(list.vertices().size(), 12u);
  EXPECT_EQ(list.vertices()[0].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(list.vertices()[4].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(list.vertices()[8].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(UiFixture, GroupsFadeAndScaleTheirSubtree) {
  GameObject& popup = image(*canvas, "popup", {540, 960}, {400, 200}, Color::kWhite).gameObject();
  // The group sits on the popup's own object, so it has to affect that object's image as well as
  // the child added below.
  auto& group = popup.addComponent<CanvasGroup>();
  group.alpha = 0.5f;
  group.scale = 0.5f;
  image(popup, "inner", {540, 960}, {200, 100}, Color::kWhite);
  draw();
  ASSERT_EQ(list.vertices().size(), 8u);
  EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.vertices()[4].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.vertices()[0].halfSize.x, 50.0f);  // 400 units × 0.5 scale × 0.5 px per unit / 2
  // `local` is the offset from the quad's centre, so subtracting it from the position gives the
  // centre: 540 units × 0.5 = 270.
  EXPECT_FLOAT_EQ(list.vertices()[0].position.x - list.vertices()[0].local.x, 270.0f);  // still centred
}

TEST_F(UiFixture, AnAnimatorInItsOffStateHidesItsScreen) {
  GameObject& over = canvas->addChild("GameIsOverUI");
  image(over, "panel", {540, 960}, {400, 200}, Color::kWhite);
  auto& animator = over.addComponent<Animator>();
  animator.transitionSeconds = 0.5f;
  // For this parameter true means off, the reverse of what one might expect.
  animator.setBool("onOff", true);
  // Thirty steps of 0.02 make 0.6 seconds, enough to finish the 0.5 second transition before the
  // drawing is checked.
  for (int i = 0; i < 30; ++i) world.advance(0.02);
  draw();
  EXPECT_TRUE(list.vertices().empty());
  animator.setBool("onOff", false);  // the game-over screen comes in
  for (int i = 0; i < 30; ++i) world.advance(0.02);
  draw();
  ASSERT_EQ(list.vertices().size(), 4u);
  EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 1.0f);
}

TEST_F(UiFixture, TextButtonsAndUnknownPicturesAreDrawn) {
  auto& label = canvas->addChild("score").addComponent<Text>();
  label.text = "- 3 -";
  label.position = {540, 1700};
  label.size = {800, 150};
  auto& play = canvas->addChild("play").addComponent<Button>();
  play.position = {540, 600};
  play.size = {500, 150};
  Image& icon = image(*canvas, "icon", {100, 100}, {50, 50}, Color::kWhite);
  icon.sprite = "coin";
  // The capture has to start before the first draw, which is the one that logs the unknown sprite;
  // the second draw shows that the message isn't repeated.
  log::Capture capture;
  draw();
  draw();
  EXPECT_EQ(capture.count("\"coin\""), 1);
  // Three glyphs, the button's shadow, face and relief band, and the icon's plain square.
  EXPECT_EQ(list.vertices().size(), 4u * (3 + 3 + 1));
}

// A bare element is a hit area and draws nothing; an input field draws its box and its text.
TEST_F(UiFixture, AnAreaDrawsNothingAndAnInputFieldItsBoxAndText) {
  auto& area = canvas->addChild("touch").addComponent<UiElement>();
  area.size = {1080, 1920};
  draw();
  EXPECT_TRUE(list.vertices().empty());
  auto& field = canvas->addChild("email").addComponent<InputField>();
  field.position = {540, 960};
  field.size = {800, 120};
  draw();
  // The empty field gives the baseline, so the later check counts only the two glyphs and doesn't
  // depend on how many quads the box takes.
  const std::size_t box = list.vertices().size();
  EXPECT_GT(box, 0u);
  field.setText("ab");
  draw();
  EXPECT_EQ(list.vertices().size(), box + 4u * 2);
}

// A picture made on first use is made by the first frame that shows it, and only once.
TEST_F(UiFixture, AMadePictureIsMadeWhenFirstShownAndKept) {
  int made = 0;
  // The maker counts its calls through a reference to `made`, which must outlive any draw that
  // could still run it.
  sprites.addMade("poster", [&made] {
    ++made;
    return std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{10, 20, 30, 255});
  });
  Image& poster = image(*canvas, "poster", {100, 100}, {50, 50}, Color::kWhite);
  poster.sprite = "poster";
  poster.gameObject().setActive(false);
  draw();
  // Registering the maker and drawing a frame in which the image is inactive must not run it.
  EXPECT_EQ(made, 0);
  poster.gameObject().setActive(true);
  draw();
  draw();
  EXPECT_EQ(made, 1);
  const Texture* shown = sprites.find("poster");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->pixels(), (std::vector<std::uint8_t>{10, 20, 30, 255}));
}

// A label over the 3D view carries a drop shadow: each glyph is drawn twice, the dark copy first
// and moved down-right by the offset in pixels (canvas units at the canvas's scale).
TEST_F(UiFixture, AShadowedLabelDrawsADarkCopyOfEachGlyphBelowAndRight) {
  auto& label = canvas->addChild("score").addComponent<Text>();
  label.text = "- 3 -";
  label.position = {540, 1700};
  label.size = {800, 150};
  label.shadowOffset = 8;
  draw();
  const auto& v = list.vertices();
  ASSERT_EQ(v.size(), 4u * 3 * 2);
  // The dark copies of all three glyphs fill the first half of the list and the bright ones the
  // second, so vertex i and vertex half + i are the same corner of the same glyph.
  const std::size_t half = v.size() / 2;
  for (std::size_t i = 0; i < half; ++i) {
    // An offset of 8 units at scale 0.5 is 4 pixels; both differences are positive because pixel y
    // grows downward.
    EXPECT_FLOAT_EQ(v[i].position.x - v[half + i].position.x, 4.0f);
    EXPECT_FLOAT_EQ(v[i].position.y - v[half + i].position.y, 4.0f);
    EXPECT_LT(v[i].color.r, 0.1f);
    EXPECT_LT(v[i].color.a, 1.0f);
    EXPECT_FLOAT_EQ(v[half + i].color.r, 1.0f);
  }
}

}  // namespace
}  // namespace rc

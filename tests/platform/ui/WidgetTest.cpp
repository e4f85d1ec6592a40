/*
 * Checks the values that UI widgets compute: colours parsed from text, an image's clamped fill, a
 * canvas's scale, where elements are placed and hit, and an Animator's blend over time. Tables of
 * cases drive the colour, fill and scale tests, while the others step through one World. The
 * screen size is static in Canvas and outlives a test, so each test that changes it sets 1080×1920
 * again at its end, or in its fixture's destructor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"

namespace rc::test {
namespace {

// An empty `expected` means the text must be rejected.
struct HtmlCase {
  std::string html;
  std::optional<Color> expected;
};

class HtmlColorTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlColorTest, ParsesHashAndSixOrEightHexDigitsOnly) {
  const HtmlCase& c = GetParam();
  std::optional<Color> parsed = Color::fromHtml(c.html);
  // Stops on a mismatch, so after the early return below both optionals hold a colour and can be
  // dereferenced.
  ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.html;
  if (!parsed) return;
  EXPECT_FLOAT_EQ(parsed->r, c.expected->r);
  EXPECT_FLOAT_EQ(parsed->g, c.expected->g);
  EXPECT_FLOAT_EQ(parsed->b, c.expected->b);
  EXPECT_FLOAT_EQ(parsed->a, c.expected->a);
}

// The float channel for a byte, 0 to 1: 0x80 is 128, giving 128 / 255, about 0.502.
constexpr float k(int byte) { return static_cast<float>(byte) / 255.0f; }

// Six digits leave alpha at 1, eight give it last, and upper and lower case may mix. Some rejected
// texts have a valid length, so counting characters is not enough: "#-f7f50" is as long as a
// six-digit colour and "##ff7f50" differs from one by a single extra '#'. The sign matters because
// lenient number parsers accept it.
INSTANTIATE_TEST_SUITE_P(Cases, HtmlColorTest,
                         ::testing::Values(HtmlCase{"#ff7f50", Color{1, k(0x7f), k(0x50), 1}},
                                           HtmlCase{"#ECCC68", Color{k(0xec), k(0xcc), k(0x68), 1}},
                                           HtmlCase{"#7bED9f", Color{k(0x7b), k(0xed), k(0x9f), 1}},
                                           HtmlCase{"#00000080", Color{0, 0, 0, k(0x80)}},
                                           HtmlCase{"#000000", Color::kBlack},
                                           HtmlCase{"#fff", std::nullopt},      // short form
                                           HtmlCase{"#ff7f5", std::nullopt},    // five digits
                                           HtmlCase{"#ff7f500", std::nullopt},  // seven digits
                                           HtmlCase{"#ff7f5g", std::nullopt},   // not hexadecimal
                                           HtmlCase{"#-f7f50", std::nullopt},   // a sign is no digit
                                           HtmlCase{"#ff7f50 ", std::nullopt},  // trailing space
                                           HtmlCase{"ff7f5000", std::nullopt},  // no '#'
                                           HtmlCase{"##ff7f50", std::nullopt},  // '#' twice
                                           HtmlCase{"", std::nullopt}, HtmlCase{"#", std::nullopt}));

struct FillCase {
  float set;
  float expected;
};

class FillAmountTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillAmountTest, IsClampedToZeroToOne) {
  World world;
  auto& bar = world.createObject("bar").addComponent<Image>();
  // A new image starts out full.
  EXPECT_EQ(bar.fillAmount(), 1.0f);
  bar.setFillAmount(GetParam().set);
  EXPECT_EQ(bar.fillAmount(), GetParam().expected);
}

// Infinity clamps to 1 like any large value. NaN needs its own care: comparisons with it are
// false, so a plain min and max clamp can let it through, and here it must become 0.
INSTANTIATE_TEST_SUITE_P(Cases, FillAmountTest,
                         ::testing::Values(FillCase{-0.5f, 0}, FillCase{0, 0}, FillCase{0.33f, 0.33f},
                                           FillCase{1, 1}, FillCase{1.7f, 1},
                                           FillCase{std::numeric_limits<float>::infinity(), 1},
                                           FillCase{std::numeric_limits<float>::quiet_NaN(), 0}));

// `factor` is window pixels per canvas unit and `visible` the canvas size in units, so `visible`
// is `screen` divided by `factor`.
struct ScaleCase {
  Vec2 screen;
  float factor;
  Vec2 visible;
  ScreenMatch mode = ScreenMatch::Expand;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {
 protected:
  // A destructor runs even when a check fails, so a failing case does not leave its window size to
  // later tests.
  ~CanvasScaleTest() override { Canvas::setScreenSize({1080, 1920}); }
};

TEST_P(CanvasScaleTest, KeepsTheLayoutsProportionsOnAnyWindow) {
  World world;
  auto& canvas = world.createObject("canvas").addComponent<Canvas>();
  canvas.screenMatch = GetParam().mode;
  Canvas::setScreenSize(GetParam().screen);
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), GetParam().factor);
  EXPECT_FLOAT_EQ(canvas.size().x, GetParam().visible.x);
  EXPECT_FLOAT_EQ(canvas.size().y, GetParam().visible.y);
}

// Expand takes the smaller of width / 1080 and height / 1920, so the whole layout fits and the
// other axis gains room: 390×844 gives 0.361 against 0.440, so 0.361 is taken and the height grows
// to about 2337 units. WidthOrHeight balances the two ratios: for 2160×960 they are 2 and 0.5,
// whose geometric mean is 1, and for 1080×480 they are 1 and 0.25, giving 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaleTest,
                         ::testing::Values(ScaleCase{{1080, 1920}, 1, {1080, 1920}},
                                           ScaleCase{{540, 960}, 0.5f, {1080, 1920}},
                                           ScaleCase{{540, 817}, 817.0f / 1920, {540 * 1920.0f / 817, 1920}},
                                           ScaleCase{{390, 844}, 390.0f / 1080, {1080, 844 * 1080.0f / 390}},
                                           ScaleCase{{2160, 960}, 0.5f, {4320, 1920}},  // landscape
                                           ScaleCase{{2160, 960}, 1, {2160, 960}, ScreenMatch::WidthOrHeight},
                                           ScaleCase{{1080, 480}, 0.5f, {2160, 960}, ScreenMatch::WidthOrHeight}));

// The zero size is dropped and the last good one stays. Taken as it is, it would make the scale
// factor 0, and pixels could not be divided by it.
TEST(Canvas, IgnoresAMinimisedWindowsSizeWithAWarning) {
  Canvas::setScreenSize({540, 960});
  log::Capture capture;
  Canvas::setScreenSize({0, 0});
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_EQ(Canvas::screenSize(), Vec2(540, 960));
  Canvas::setScreenSize({1080, 1920});
}

TEST(UiElement, ContainsItsEdgesAndConvertsThroughTheNearestCanvas) {
  Canvas::setScreenSize({540, 960});
  World world;
  GameObject& root = world.createObject("canvas");
  root.addComponent<Canvas>();
  // "panel" has neither a canvas nor an element, so the search for the canvas has to climb past it
  // to the root.
  auto& e = root.addChild("panel").addChild("button").addComponent<UiElement>();
  e.position = {540, 960};
  e.size = {200, 100};
  EXPECT_EQ(e.canvas(), root.getComponent<Canvas>());
  // contains() takes canvas units, not pixels. The element covers x 440 to 640 and y 910 to 1010,
  // edges included, so one unit further out is a miss.
  EXPECT_TRUE(e.contains({640, 1010}));  // a corner
  EXPECT_FALSE(e.contains({641, 960}));
  EXPECT_FALSE(e.contains({540, 909}));
  // The window is half the layout's size, so the pixel is divided by 0.5. An element without a
  // canvas, as below, has no scale and returns the point unchanged.
  EXPECT_EQ(e.canvasPoint({270, 480}), Vec2(540, 960));
  auto& loose = world.createObject("loose").addComponent<UiElement>();
  EXPECT_EQ(loose.canvas(), nullptr);
  EXPECT_EQ(loose.canvasPoint({270, 480}), Vec2(270, 480));
  Canvas::setScreenSize({1080, 1920});
}

// A layout made for 1080×1920 on a phone taller than that (390×844: 1080×2338 units) and on a
// desktop window wider (1280×800: 3072×1920), in groups as the game's screens are made: the top
// bar keeps to the top, the menu bar to the bottom and spans the width, the power-ups to the
// right; a pop-up's panel and its button (siblings, the panel drawn first) stay together in the
// middle, and its shade covers the window without changing its shape; where an element is drawn
// is where it is hit.
TEST(UiElement, SpreadsTheLayoutOverACanvasOfAnotherShapeAGroupAtATime) {
  World world;
  GameObject& root = world.createObject("canvas");
  root.addComponent<Canvas>();
  // The return type is spelled out because a lambda would otherwise return the element by value,
  // and the cases below need pointers to the real ones.
  auto element = [](GameObject& parent, const char* name, Vec2 position, Vec2 size) -> UiElement& {
    auto& e = parent.addChild(name).addComponent<UiElement>();
    e.position = position;
    e.size = size;
    return e;
  };
  GameObject& top = root.addChild("top");
  UiElement& pause = element(top, "pause", {985, 1820}, {110, 110});
  // Not checked itself, but it widens the group: with "coins" at the left and "pause" at the right
  // the group spans the layout and is centred on a wide window. "jump", alone in its group, goes
  // to the right edge instead.
  element(top, "coins", {180, 1820}, {300, 110});
  UiElement& bar = element(root, "bar", {540, 90}, {1080, 180});
  UiElement& play = element(bar.gameObject(), "play", {540, 90}, {300, 120});
  GameObject& powerups = root.addChild("powerups");
  UiElement& jump = element(powerups, "jump", {930, 1000}, {260, 110});
  GameObject& popup = root.addChild("popup");
  UiElement& shade = element(popup, "shade", {540, 960}, {1080, 1920});
  UiElement& panel = element(popup, "panel", {540, 960}, {900, 1300});
  UiElement& ok = element(popup, "ok", {540, 400}, {300, 120});  // low in the panel
  // On 390×844 the canvas is about 417 units taller than the layout: the top group moves up by all
  // of it, the middle ones by half, 209, and the bottom bar not at all. On 1280×800 it is 1992
  // units wider: the right group moves by all of that and centred ones by 996. The shade grows
  // evenly until it covers the window, 3072 / 1080 = 2.84 times, so its height becomes 1920 ×
  // 2.84, about 5461.
  struct Case {
    Vec2 screen;
    const UiElement* element;
    UiPlacement expected;
  } cases[] = {
      {{540, 960}, &pause, {{985, 1820}, {110, 110}}},  // the layout's own shape: as laid out
      {{390, 844}, &pause, {{985, 1820 + 417}, {110, 110}}},
      {{390, 844}, &bar, {{540, 90}, {1080, 180}}},
      {{390, 844}, &jump, {{930, 1000 + 209}, {260, 110}}},
      {{390, 844}, &panel, {{540, 960 + 209}, {900, 1300}}},
      {{390, 844}, &ok, {{540, 400 + 209}, {300, 120}}},
      {{390, 844}, &shade, {{540, 960 + 209}, {1315, 2338}}},  // its shape kept, the window covered
      {{1280, 800}, &pause, {{985 + 996, 1820}, {110, 110}}},  // the top bar spans the layout: centred
      {{1280, 800}, &bar, {{540 + 996, 90}, {3072, 180}}},
      {{1280, 800}, &play, {{540 + 996, 90}, {300, 120}}},
      {{1280, 800}, &jump, {{930 + 1992, 1000}, {260, 110}}},
      {{1280, 800}, &ok, {{540 + 996, 400}, {300, 120}}},
      {{1280, 800}, &shade, {{540 + 996, 960}, {3072, 5461}}},
  };
  for (const Case& c : cases) {
    // The same elements are measured on each window, so placed() has to follow the current screen
    // size.
    Canvas::setScreenSize(c.screen);
    const UiPlacement at = c.element->placed();
    SCOPED_TRACE(c.element->gameObject().name() + " on " + std::to_string(int(c.screen.x)) + "x" +
                 std::to_string(int(c.screen.y)));
    // A tolerance of one unit, since the expected numbers are rounded.
    EXPECT_NEAR(at.centre.x, c.expected.centre.x, 1.0f);
    EXPECT_NEAR(at.centre.y, c.expected.centre.y, 1.0f);
    EXPECT_NEAR(at.size.x, c.expected.size.x, 1.0f);
    EXPECT_NEAR(at.size.y, c.expected.size.y, 1.0f);
    // Hits are tested against the placed rectangle, not the laid-out one. 0.499 stays just inside
    // the corner, so float rounding on the exact edge cannot decide the result; the next check is
    // one unit beyond it.
    EXPECT_TRUE(c.element->contains(at.centre + at.size * 0.499f));
    EXPECT_FALSE(c.element->contains(at.centre + at.size * 0.5f + Vec2(1, 0)));
  }
  Canvas::setScreenSize({1080, 1920});
}

class AnimatorTest : public ::testing::Test {
 protected:
  World world;
  // Initialised from `world`, which therefore has to be declared first.
  Animator& anim = world.createObject("gameOver").addComponent<Animator>();
};

TEST_F(AnimatorTest, BlendMovesOverTheTransitionTimeAndBack) {
  anim.setBool("onOff", true);
  // The default transition takes 0.5 s, so each 0.1 s step adds 0.2. The sixth step shows that the
  // blend stops at 1.
  const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
  for (float e : expected) {
    world.advance(0.1);
    EXPECT_NEAR(anim.blend("onOff"), e, 1e-5f);
  }
  anim.setBool("onOff", false);
  world.advance(0.1);
  EXPECT_NEAR(anim.blend("onOff"), 0.8f, 1e-5f);
  anim.setBool("onOff", true);  // turning back mid-way starts from where it is
  world.advance(0.05);
  // 0.05 s is a tenth of the transition, so 0.8 becomes 0.9; restarting from 0 would give 0.1.
  EXPECT_NEAR(anim.blend("onOff"), 0.9f, 1e-5f);
  EXPECT_TRUE(anim.getBool("onOff"));
}

// Speed multiplies the elapsed time: 0.02 s × 5 is 0.1 s, a fifth of the transition. While
// disabled, the blend stays where it was.
TEST_F(AnimatorTest, SpeedScalesTheTransitionAndADisabledAnimatorHoldsItsPose) {
  anim.speed = 5;
  anim.setBool("active", true);
  world.advance(0.02);
  EXPECT_NEAR(anim.blend("active"), 0.2f, 1e-5f);
  anim.setEnabled(false);
  world.advance(0.1);
  EXPECT_NEAR(anim.blend("active"), 0.2f, 1e-5f);
  anim.setEnabled(true);
  // A negative speed must not run the blend backwards towards 0.
  anim.speed = -1;  // counts as frozen
  world.advance(0.1);
  EXPECT_NEAR(anim.blend("active"), 0.2f, 1e-5f);
}

// A name that was not set before reads as false with a blend of 0, so no parameter has to be
// declared.
TEST_F(AnimatorTest, ParametersStartFalseAndAZeroTransitionSwitchesAtOnce) {
  EXPECT_FALSE(anim.getBool("never"));
  EXPECT_EQ(anim.blend("never"), 0.0f);
  anim.setBool("onOff", false);
  world.advance(0.1);
  EXPECT_EQ(anim.blend("onOff"), 0.0f);
  // With no duration there is nothing to divide the elapsed time by; the blend has to jump to 1 on
  // the next frame.
  anim.transitionSeconds = 0;
  anim.setBool("onOff", true);
  world.advance(0.02);
  EXPECT_EQ(anim.blend("onOff"), 1.0f);
}

}  // namespace
}  // namespace rc::test

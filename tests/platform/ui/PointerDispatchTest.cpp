/*
 * Feeds pointer events to a World and checks which button clicks, or which touch handler hears a
 * down and an up, when elements overlap, move between canvases, are switched off or are destroyed.
 * Input::pointerDown, pointerMove and pointerUp take window pixels, and nothing is delivered until
 * a frame runs, so the helpers press, moveTo and release each advance one. Clicks end up as names
 * in the fixture's `clicked`, and touch surfaces log to a RecordingHandler. Two tests build a
 * fresh World per case; the pointer input is static and shared, so there they advance that World
 * alone.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Animator.h"

namespace rc::test {
namespace {

// The centre of the 400×200 button that many tests place at (540, 300), which covers x 340 to 740
// and y 200 to 400. The second point is on the canvas but far outside that button.
constexpr Vec2 kOnButton{540, 300};
constexpr Vec2 kOffButton{540, 1500};

using PointerDispatch = UiFixture;

struct ClickCase {
  const char* what;
  std::vector<Vec2> path;  // down at the first point, moves, up at the last
  int clicks;
};

// UiFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ButtonClickTest : public UiFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, ClicksOnlyWhenPressedAndReleasedOverItself) {
  addButton("play", {540, 300}, {400, 200});
  const std::vector<Vec2>& path = GetParam().path;
  press(path.front());
  // Walks the inner points only: a path of two has none, so the release itself carries the pointer
  // to its last position. A path must hold at least one point for front() and back().
  for (std::size_t i = 1; i + 1 < path.size(); ++i) moveTo(path[i]);
  release(path.back());
  EXPECT_EQ(static_cast<int>(clicked.size()), GetParam().clicks) << GetParam().what;
}

// "edge" releases at (740, 400), which is the centre plus half the size, (540 + 200, 300 + 100):
// the corner still belongs to the button. "off and back" shows that leaving does not cancel the
// press, since what counts is where it starts and ends.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonClickTest,
                         ::testing::Values(ClickCase{"tap", {kOnButton, kOnButton}, 1},
                                           ClickCase{"drag off", {kOnButton, kOffButton}, 0},
                                           ClickCase{"drag on", {kOffButton, kOnButton}, 0},
                                           ClickCase{"off and back", {kOnButton, kOffButton, kOnButton}, 1},
                                           ClickCase{"edge", {kOnButton, {740, 400}}, 1}));

// Being drawn on top is not enough for the touch surface to take a press: the button under the
// point gets it, and the surface hears neither the down nor the up. Away from the button the
// surface gets both.
TEST_F(PointerDispatch, AButtonShadowsTheTouchSurfaceDrawnOverIt) {
  addButton("pause", {540, 300}, {400, 200});
  RecordingHandler& surface = addTouchSurface();  // later in the hierarchy: drawn on top
  tap(kOnButton);
  EXPECT_EQ(clicked, std::vector<std::string>{"pause"});
  EXPECT_TRUE(surface.calls.empty());
  tap(kOffButton);
  EXPECT_EQ(surface.calls, (std::vector<std::string>{"down 540 1500", "up 540 1500"}));
  EXPECT_EQ(clicked.size(), 1u);
}

// A panel opened over a screen lays a shade (a plain raycast target) over its buttons and its
// touch surface: presses on the shade reach neither, while the panel's own buttons, their labels
// included, still work.
TEST_F(PointerDispatch, AShadeStopsPressesReachingWhatLiesBeneathItButNotItsOwnButtons) {
  // The order of creation matters: the surface and the mute button come before the panel among the
  // canvas's children, so the shade lies above both.
  RecordingHandler& surface = addTouchSurface();
  addButton("mute", {540, 760}, {400, 120});
  GameObject& panel = canvasObject.addChild("panel");
  auto& shade = panel.addComponent<UiElement>();
  shade.position = {540, 960};
  shade.size = {1080, 1920};
  Button& back = addButton("back", {540, 420}, {400, 140}, &panel);
  // The label covers x 440 to 640 and y 390 to 450, so the tap at (540, 420) lands on it first. It
  // has no click of its own, and the press has to reach the button that is its parent.
  auto& label = back.gameObject().addChild("label").addComponent<UiElement>();
  label.position = {540, 420};
  label.size = {200, 60};

  tap({540, 760});
  // This point is clear of both buttons, so beneath the shade there is just the touch surface to
  // be kept from hearing it.
  tap({100, 1800});
  EXPECT_TRUE(clicked.empty()) << "the mute button under the shade";
  EXPECT_TRUE(surface.calls.empty());
  tap({540, 420});
  EXPECT_EQ(clicked, std::vector<std::string>{"back"}) << "pressed through its own label";

  panel.setActive(false);
  tap({540, 760});
  EXPECT_EQ(clicked.back(), "mute");
}

// The element covers y 0 to 960. A press that starts on it keeps it as the target, so the up
// arrives from (100, 1800) as well; a press that starts outside gives it nothing, even when
// released on it.
TEST_F(PointerDispatch, TheHandlerThatGotTheDownGetsTheUpWhereverThePointerIs) {
  GameObject& half = canvasObject.addChild("bottom half");
  auto& area = half.addComponent<UiElement>();
  area.position = {540, 480};
  area.size = {1080, 960};
  auto& handler = half.addComponent<RecordingHandler>();
  press({100, 100});
  moveTo({100, 1800});
  release({100, 1800});
  press({100, 1800});  // not on the element
  release({100, 100});
  EXPECT_EQ(handler.calls, (std::vector<std::string>{"down 100 100", "up 100 1800"}));
}

TEST_F(PointerDispatch, TheTopmostButtonWinsByCanvasOrderThenHierarchyOrder) {
  addButton("below", {540, 960}, {300, 300});
  addButton("above", {540, 960}, {300, 300});
  tap({540, 960});
  EXPECT_EQ(clicked, std::vector<std::string>{"above"});

  // A canvas of a higher order is on top even when it comes first in the scene.
  GameObject& popups = world.createObject("Popups");
  // The popup button is smaller but shares its centre with the other two, so the tap at (540, 960)
  // hits all three and the order alone decides.
  popups.addComponent<Canvas>().sortOrder = 5;
  addButton("popup", {540, 960}, {100, 100}, &popups);
  canvasObject.getComponent<Canvas>()->sortOrder = 1;
  tap({540, 960});
  EXPECT_EQ(clicked.back(), "popup");

  // Equal orders: the later canvas in the scene is on top.
  popups.getComponent<Canvas>()->sortOrder = 1;
  tap({540, 960});
  EXPECT_EQ(clicked.back(), "popup");
  // Now the canvas with "above" has order 2 against 1 and wins although the other is later in the
  // scene: sort order is compared first, scene order only breaks ties.
  canvasObject.getComponent<Canvas>()->sortOrder = 2;
  tap({540, 960});
  EXPECT_EQ(clicked.back(), "above");
}

// Each case switches the button off in one way and expects the whole tap, a down and an up, to
// arrive at the touch surface below.
TEST_F(PointerDispatch, SwitchedOffOrNonRaycastButtonsLetThePointerThrough) {
  struct Case {
    const char* what;
    void (*apply)(Button&);
  };
  const Case cases[] = {
      {"object inactive", [](Button& b) { b.gameObject().setActive(false); }},
      {"parent inactive", [](Button& b) { b.gameObject().parent()->setActive(false); }},
      {"component disabled", [](Button& b) { b.setEnabled(false); }},
      {"no raycast target", [](Button& b) { b.raycastTarget = false; }},
      {"canvas disabled", [](Button& b) { b.canvas()->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    // A fresh World per case keeps one case's switch from affecting the next.
    World w;
    w.addSystem(std::make_unique<InputSystem>());
    w.addSystem(std::make_unique<EventSystem>());
    GameObject& overlay = w.createObject("Overlay");
    overlay.addComponent<Canvas>();
    GameObject& panel = overlay.addChild("panel");
    auto& b = panel.addChild("button").addComponent<Button>();
    b.position = {540, 960};
    int clicks = 0;
    b.onClick.attach(nullptr, [&clicks] { ++clicks; });
    GameObject& hud = w.createObject("Hud");  // the touch surface lives on a canvas of its own
    // Order -1 puts the surface beneath the button. With a canvas of its own it also stays active
    // in the case that disables the button's canvas.
    hud.addComponent<Canvas>().sortOrder = -1;
    auto& surface = addTouchSurface(&hud);
    c.apply(b);
    Input::pointerDown({540, 960});
    Input::pointerUp({540, 960});
    w.advance(0.02);
    EXPECT_EQ(clicks, 0) << c.what;
    EXPECT_EQ(surface.calls.size(), 2u) << c.what;
  }
}

// A screen animating away (its Animator's "onOff" set) is still drawn while it fades, but a tap
// goes through it to the touch surface beneath; shown again, its buttons work again.
TEST_F(PointerDispatch, AScreenAnimatingAwayLetsThePointerThroughUntilItIsShownAgain) {
  RecordingHandler& surface = addTouchSurface();
  GameObject& screen = canvasObject.addChild("screen");
  auto& shade = screen.addComponent<UiElement>();
  shade.position = {540, 960};
  shade.size = {1080, 1920};
  Animator& animator = screen.addComponent<Animator>();
  addButton("restart", {540, 960}, {600, 160}, &screen);
  // No frame runs before the tap, and the tap itself takes 0.04 s, so the screen is still near the
  // start of its transition when it has to let the pointer through.
  animator.setBool("onOff", true);
  tap({540, 960});
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(surface.calls.size(), 2u);
  animator.setBool("onOff", false);
  tap({540, 960});
  EXPECT_EQ(clicked, std::vector<std::string>{"restart"});
  EXPECT_EQ(surface.calls.size(), 2u);
}

// Unlike a disabled button, one that is not interactable still blocks: the surface beneath hears
// nothing, and the button does not even show as pressed.
TEST_F(PointerDispatch, AButtonThatIsNotInteractableTakesThePointerButNeverClicks) {
  Button& b = addButton("watchAd", {540, 300}, {400, 200});
  RecordingHandler& surface = addTouchSurface();
  b.interactable = false;
  press(kOnButton);
  EXPECT_FALSE(b.pressed());
  release(kOnButton);
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(surface.calls.empty());
}

TEST_F(PointerDispatch, ATargetDestroyedOrSwitchedOffBetweenDownAndUpGetsNothing) {
  enum class Fate { DestroyedThisFrame, Freed, Deactivated };
  for (Fate fate : {Fate::DestroyedThisFrame, Fate::Freed, Fate::Deactivated}) {
    World w;
    w.addSystem(std::make_unique<InputSystem>());
    w.addSystem(std::make_unique<EventSystem>());
    GameObject& c = w.createObject("Canvas");
    c.addComponent<Canvas>();
    RecordingHandler& surface = addTouchSurface(&c);
    std::vector<std::string> heard;
    // The handler may be freed before the checks, so its own `calls` cannot be read then; this
    // list lives outside it.
    surface.alsoTo = &heard;
    GameObject& touch = surface.gameObject();
    Input::pointerDown({10, 10});
    w.advance(0.02);
    // Without a delivered down the rest would pass for the wrong reason, so the test stops here.
    ASSERT_EQ(heard.size(), 1u);
    if (fate == Fate::Deactivated) {
      touch.setActive(false);
    } else {
      // For DestroyedThisFrame the up is queued before another frame runs, so the destroyed object
      // has not been freed yet. Freed runs that frame first.
      w.destroy(touch);
      if (fate == Fate::Freed) w.advance(0.02);  // freed at that frame's end
    }
    Input::pointerUp({10, 10});
    w.advance(0.02);  // with the sanitizers on, a call on a freed handler would abort here
    EXPECT_EQ(heard, std::vector<std::string>{"down 10 10"});
  }
}

TEST_F(PointerDispatch, AButtonDestroyedMidPressDoesNotClickAndOneMayDestroyItselfInItsClick) {
  Button& doomed = addButton("doomed", {540, 300}, {400, 200});
  press(kOnButton);
  world.destroy(doomed.gameObject());
  frame();  // freed
  release(kOnButton);
  EXPECT_TRUE(clicked.empty());

  Button& close = addButton("close", {540, 300}, {400, 200});
  // A second listener beside the one addButton attached: it destroys the button while its click is
  // being delivered. The second tap must then find no button, so "close" is recorded once.
  close.onClick.attach(nullptr, [this, &close] { world.destroy(close.gameObject()); });
  tap(kOnButton);
  tap(kOnButton);
  EXPECT_EQ(clicked, std::vector<std::string>{"close"});
}

// Four events wait for a single frame, so they have to be handled one by one and in order; keeping
// just the latest pointer state would lose a click.
TEST_F(PointerDispatch, TwoTapsWithinOneFrameClickTwice) {
  addButton("coin", {540, 300}, {400, 200});
  for (int i = 0; i < 2; ++i) {
    Input::pointerDown(kOnButton);
    Input::pointerUp(kOnButton);
  }
  frame();
  EXPECT_EQ(clicked.size(), 2u);
}

// pressed() needs both a press that began on the button and the pointer over it, so it drops when
// the pointer leaves and returns when it comes back, still held down.
TEST_F(PointerDispatch, HoveredAndPressedFollowThePointer) {
  Button& b = addButton("shop", {540, 300}, {400, 200});
  moveTo(kOnButton);
  EXPECT_TRUE(b.hovered());
  EXPECT_FALSE(b.pressed());
  press(kOnButton);
  EXPECT_TRUE(b.pressed());
  moveTo(kOffButton);
  EXPECT_FALSE(b.hovered());
  EXPECT_FALSE(b.pressed());
  moveTo(kOnButton);
  EXPECT_TRUE(b.pressed());
  release(kOnButton);
  EXPECT_FALSE(b.pressed());
  EXPECT_TRUE(b.hovered());
  b.gameObject().setActive(false);
  // No frame has run since the button was switched off, so hovered() has to take the active state
  // into account at once.
  EXPECT_FALSE(b.hovered());
}

// At 540×960 the scale factor is 0.5, so pixels are divided by it: (270, 150) becomes (540, 300),
// and (270, 400) becomes (540, 800), which is off the button. Handlers receive the converted
// point. The fixture's destructor restores the screen size.
TEST_F(PointerDispatch, WindowPixelsAreScaledToTheCanvas) {
  Canvas::setScreenSize({540, 960});
  addButton("play", {540, 300}, {400, 200});
  RecordingHandler& surface = addTouchSurface();
  tap({270, 150});  // the button's centre on a half-size window
  EXPECT_EQ(clicked.size(), 1u);
  tap({270, 400});
  EXPECT_EQ(surface.calls, (std::vector<std::string>{"down 540 800", "up 540 800"}));
}

}  // namespace
}  // namespace rc::test

/*
 * Feeds raw pointer and key events into the static Input and checks what components read during a
 * frame. Events sit in a queue until the InputSystem takes them at the start of the next advance,
 * before the updates run; one-frame flags are cleared when that frame ends. A Sampler copies every
 * reading in its update, so tests can inspect earlier frames by index. Some tests also add a
 * receiver to the World to see which pointer calls are passed on, and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerReceiver.h"
#include "platform/log/Log.h"

namespace rc::test {
namespace {

/// Records what the InputSystem hands to the pointer dispatch.
struct RecordingReceiver : WorldSystem, PointerReceiver {
  std::vector<std::string> calls;
  void pointerDown(World&, Vec2 p) override { calls.push_back(fmt::format("down {} {}", p.x, p.y)); }
  void pointerUp(World&, Vec2 p) override { calls.push_back(fmt::format("up {} {}", p.x, p.y)); }
  // Unlike the other two calls, this one comes in every frame, pressed or not.
  void pointerAt(World&, Vec2 p, bool held) override {
    calls.push_back(fmt::format("at {} {} {}", p.x, p.y, held ? "held" : "free"));
  }
};

/// What a component reads during one frame's update.
struct Frame {
  // The two names are read in different letter case by the Sampler, so these fields also check
  // that case is ignored.
  bool down, held, up;
  int swipe;
  Vec2 position;
  bool rDown, rHeld, rUp, spaceHeld, escapeUp;
};

/// Reads the input in update and in fixedUpdate, as the game's components do.
struct Sampler : Component {
  std::vector<Frame> frames;
  int fixedDowns = 0;
  void update() override {
    // The flags must be copied now, as they are gone once the frame ends.
    frames.push_back({Input::getButtonDown("Fire1"), Input::getButton("Fire1"), Input::getButtonUp("Fire1"),
                      Input::swipe(), Input::mousePosition(), Input::getKeyDown("r"), Input::getKey("R"),
                      Input::getKeyUp("r"), Input::getKey("space"), Input::getKeyUp("escape")});
  }
  void fixedUpdate() override { fixedDowns += Input::getButtonDown("Fire1") ? 1 : 0; }
  // Gives down, held and up as three characters: "DH-" is a fresh press, "--U" a release. An index
  // past the last frame throws.
  std::string flags(std::size_t i) const {
    const Frame& f = frames.at(i);
    return std::string(f.down ? "D" : "-") + (f.held ? "H" : "-") + (f.up ? "U" : "-");
  }
};

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    // Input is static and outlives each World, so it is cleared before and after every test, or a
    // key held in one test would still be held in the next.
    Input::reset();
    world.addSystem(std::make_unique<InputSystem>());
  }
  ~InputTest() override { Input::reset(); }
  /// Runs one frame and returns what was read during it.
  const Frame& frame() {
    world.advance(0.02);
    // Refers to the vector's last element, which the next frame may move when the vector grows;
    // copy the Frame to keep it longer.
    return sampler.frames.back();
  }

  World world;
  // Must stay below world, because members are initialised in declaration order and this one is
  // made from it.
  Sampler& sampler = world.createObject("sampler").addComponent<Sampler>();
};

TEST_F(InputTest, FedEventsWaitForTheNextFrameAndTheirFlagsLastExactlyOneFrame) {
  Input::pointerDown({10, 20});
  EXPECT_FALSE(Input::getButton("Fire1"));  // queued, not applied
  frame();
  frame();
  Input::pointerUp({10, 20});
  frame();
  frame();
  EXPECT_EQ(sampler.flags(0), "DH-");
  EXPECT_EQ(sampler.flags(1), "-H-");
  EXPECT_EQ(sampler.flags(2), "--U");
  EXPECT_EQ(sampler.flags(3), "---");
  EXPECT_EQ(sampler.fixedDowns, 1);           // every fixed step of the frame sees it, one step here
  EXPECT_FALSE(Input::getButtonUp("Fire1"));  // cleared at the frame's end
}

TEST_F(InputTest, SeveralEventsInOneFrameAreAllDeliveredInOrder) {
  // The World takes ownership on the next line; the raw pointer is only for reading the calls and
  // is valid as long as the World.
  auto* receiver = new RecordingReceiver;
  world.addSystem(std::unique_ptr<WorldSystem>(receiver));
  Input::pointerDown({1, 2});
  Input::pointerMove({3, 4});
  Input::pointerUp({5, 6});
  Input::pointerDown({7, 8});
  const Frame& f = frame();
  // The move gets no call of its own. Downs and ups are passed on one by one with their own
  // positions, then a single "at" reports where the pointer ended up.
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"down 1 2", "up 5 6", "down 7 8", "at 7 8 held"}));
  // Down, up and down again within one frame set all three flags, and the pointer ends up held.
  EXPECT_EQ(sampler.flags(0), "DHU");
  EXPECT_EQ(f.position, Vec2(7, 8));
}

TEST_F(InputTest, UnpairedDownsAndUpsAreIgnored) {
  auto* receiver = new RecordingReceiver;
  world.addSystem(std::unique_ptr<WorldSystem>(receiver));
  Input::pointerUp({1, 1});  // a release without a press
  frame();
  Input::pointerDown({2, 2});
  frame();
  Input::pointerDown({3, 3});  // mouse and space bar both down: one press
  const Frame& f = frame();
  EXPECT_EQ(sampler.flags(0), "---");
  EXPECT_EQ(sampler.flags(2), "-H-");
  EXPECT_EQ(f.position, Vec2(3, 3));
  // The stray release and the second press produce no call, yet both still move the pointer: "at 1
  // 1" and "at 3 3".
  EXPECT_EQ(receiver->calls,
            (std::vector<std::string>{"at 1 1 free", "down 2 2", "at 2 2 held", "at 3 3 held"}));
}

TEST_F(InputTest, EventsFedDuringAFrameWaitForTheNextOne) {
  struct Feeder : Component {
    void update() override {
      // By the time update runs, this frame's queue has been taken, so the press first shows in
      // frame 1.
      if (Time::frameCount() == 0) Input::pointerDown({5, 5});
    }
  };
  world.createObject("feeder").addComponent<Feeder>();
  frame();
  frame();
  EXPECT_EQ(sampler.flags(0), "---");
  EXPECT_EQ(sampler.flags(1), "DH-");
}

TEST_F(InputTest, KeysAreReadByNameWithoutCaseAndRepeatsAreNotNewPresses) {
  Input::keyDown("R");
  Input::keyDown("space");
  // Copied, not bound to a reference, because f is assigned again after each later frame.
  Frame f = frame();
  EXPECT_TRUE(f.rDown && f.rHeld && f.spaceHeld);
  Input::keyDown("r");  // auto-repeat
  f = frame();
  EXPECT_TRUE(!f.rDown && f.rHeld);
  Input::keyUp("r");
  f = frame();
  EXPECT_TRUE(f.rUp && !f.rHeld && f.spaceHeld);
  f = frame();
  EXPECT_FALSE(f.rUp);
}

TEST_F(InputTest, ReleaseAllLetsGoOfThePointerAndEveryKeyWithoutASwipe) {
  auto* receiver = new RecordingReceiver;
  world.addSystem(std::unique_ptr<WorldSystem>(receiver));
  Input::pointerDown({100, 100});
  Input::keyDown("escape");
  Input::keyDown("space");
  frame();
  Input::pointerMove({900, 100});  // far enough for a swipe
  // The release must use the last position, (900, 100), but the 800 pixels travelled since the
  // press must not count as a swipe.
  Input::releaseAll();             // the window lost focus mid-charge
  const Frame& f = frame();
  EXPECT_EQ(sampler.flags(1), "--U");
  EXPECT_TRUE(f.escapeUp);
  EXPECT_FALSE(f.spaceHeld);
  EXPECT_EQ(f.swipe, 0);
  ASSERT_GE(receiver->calls.size(), 2u);
  // The last call is the frame's "at", so the release is the one before it.
  EXPECT_EQ(receiver->calls[receiver->calls.size() - 2], "up 900 100");
}

TEST_F(InputTest, AnUnknownButtonReadsFalseAndWarnsOnce) {
  struct JumpReader : Component {
    int pressed = 0;
    // getButton gives false, so getButtonDown is asked too: two lookups a frame, four in all, for
    // a single warning.
    void update() override { pressed += Input::getButton("Jump") || Input::getButtonDown("Jump"); }
  };
  auto& reader = world.createObject("jump").addComponent<JumpReader>();
  log::Capture capture;
  Input::pointerDown({1, 1});
  frame();
  frame();
  EXPECT_EQ(reader.pressed, 0);
  EXPECT_EQ(sampler.flags(0), "DH-");
  EXPECT_EQ(capture.count("\"Jump\""), 1);
}

struct SwipeCase {
  Vec2 from;
  Vec2 to;
  // -1 is a swipe to the left, 1 to the right, 0 none.
  int expected;
};

class SwipeTest : public InputTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, AReleaseFarEnoughSidewaysIsASwipeForOneFrame) {
  Input::setScreenSize({1000, 2000});  // a swipe needs more than 80 pixels
  const SwipeCase& c = GetParam();
  Input::pointerDown(c.from);
  EXPECT_EQ(frame().swipe, 0);
  Input::pointerUp(c.to);
  EXPECT_EQ(frame().swipe, c.expected);
  // No new event was fed, so the result of the frame before must be gone.
  EXPECT_EQ(frame().swipe, 0);
}

// The limit is 8% of the width of 1000, and 80 itself does not pass while 81 does. The sideways
// part must also exceed the vertical one: (600, 1000) is 100 across and 100 up, so it is no swipe.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeTest,
                         ::testing::Values(SwipeCase{{500, 900}, {300, 950}, -1},   // left
                                           SwipeCase{{300, 900}, {500, 850}, 1},    // right
                                           SwipeCase{{500, 900}, {420, 900}, 0},    // exactly 8%
                                           SwipeCase{{500, 900}, {581, 900}, 1},    // just over
                                           SwipeCase{{500, 900}, {600, 1000}, 0},   // diagonal
                                           SwipeCase{{500, 900}, {600, 1200}, 0},   // mostly up
                                           SwipeCase{{500, 900}, {500, 900}, 0}));  // a tap

TEST_F(InputTest, ASwipeIsMeasuredFromTheDownEvenWithinOneFrame) {
  Input::pointerDown({900, 500});
  Input::pointerMove({600, 500});
  Input::pointerUp({100, 500});
  // 100 - 900 = -800, counted from the press and not from the move in between.
  EXPECT_EQ(frame().swipe, -1);
}

TEST_F(InputTest, ANonsenseScreenSizeIsIgnoredWithAWarning) {
  log::Capture capture;
  Input::setScreenSize({0, 0});  // a minimised window
  EXPECT_EQ(capture.warnings(), 1);
  Input::pointerDown({0, 0});
  // 8% of 1080 is 86.4, so 100 pixels are enough; the rejected size must not have replaced the
  // default.
  Input::pointerUp({100, 0});  // 9% of the default 1080 width
  EXPECT_EQ(frame().swipe, 1);
}

TEST_F(InputTest, ResetForgetsQueuedEventsAndState) {
  Input::keyDown("r");
  Input::pointerDown({1, 1});
  frame();
  Input::pointerUp({1, 1});
  // The queued release is dropped along with the held state, so the next frame shows neither "H"
  // nor "U".
  Input::reset();
  const Frame& f = frame();
  EXPECT_EQ(sampler.flags(1), "---");
  EXPECT_FALSE(f.rHeld);
  EXPECT_EQ(f.position, Vec2(0, 0));
}

}  // namespace
}  // namespace rc::test

/*
 * Turns fed window events into the pointer, key and swipe state that one frame reads. The feeding
 * functions only append to a queue in a single process-wide State. beginFrame empties that queue
 * through apply, whose helpers update what is held and raise the one-frame flags. The reading
 * functions just look up the result, and endFrame lowers the flags again, so a frame's reads
 * belong between those two calls.
 */
#include "platform/input/Input.h"

#include <cctype>
#include <cmath>
#include <set>
#include <vector>

#include "platform/input/PointerReceiver.h"
#include "platform/log/Log.h"

namespace rc {
namespace {

constexpr Vec2 kDefaultScreen{1080.0f, 1920.0f};

enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, ReleaseAll };

struct Fed {
  Kind kind;
  Vec2 pixel{0.0f};
  std::string key;
};

using NameSet = std::set<std::string, std::less<>>;

// A down and an up applied in the same frame leave down and up both true and held false, so a
// quick tap is still seen.
struct State {
  std::vector<Fed> queue;
  Vec2 screen = kDefaultScreen;
  Vec2 position{0.0f};
  Vec2 pressedAt{0.0f};
  bool held = false;
  bool down = false;
  bool up = false;
  int swipe = 0;
  NameSet keysHeld;
  NameSet keysDown;
  NameSet keysUp;
  NameSet warnedButtons;
};

State& state() {
  static State s;
  return s;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Asked every frame for keys that are mostly not down: an empty set needs no lower-case copy.
bool has(const NameSet& set, std::string_view key) { return !set.empty() && set.contains(lowerCase(key)); }

bool isFire1(std::string_view button) {
  if (button == Input::kFire1) return true;
  State& s = state();
  if (!s.warnedButtons.contains(button)) {
    s.warnedButtons.emplace(button);
    log::warn("Input: unknown button \"{}\" (only \"{}\" exists); it never reads pressed", button,
              Input::kFire1);
  }
  return false;
}

// On a 1080 pixel wide screen the travel must exceed 86.4 pixels: (-100, 40) gives -1, (80, 0)
// gives 0, and the diagonal (100, 100) gives 0 because a tie is not horizontal.
int swipeBetween(Vec2 from, Vec2 to, float screenWidth) {
  Vec2 travel = to - from;
  if (std::abs(travel.x) <= Input::kSwipeWidthShare * screenWidth) return 0;
  if (std::abs(travel.x) <= std::abs(travel.y)) return 0;
  return travel.x < 0 ? -1 : 1;
}

void press(World& world, PointerReceiver* receiver, Vec2 pixel) {
  State& s = state();
  // Set before the held check, so even an ignored down moves the pointer, while pressedAt keeps
  // the start of the running press.
  s.position = pixel;
  if (s.held) return;
  s.held = true;
  s.down = true;
  s.pressedAt = pixel;
  if (receiver) receiver->pointerDown(world, pixel);
}

void release(World& world, PointerReceiver* receiver, Vec2 pixel, bool mayBeSwipe) {
  State& s = state();
  s.position = pixel;
  if (!s.held) return;
  s.held = false;
  s.up = true;
  if (mayBeSwipe) {
    // Only a real swipe is stored, so a later tap in the same frame does not erase it; of two
    // swipes the last wins.
    if (int dir = swipeBetween(s.pressedAt, pixel, s.screen.x)) s.swipe = dir;
  }
  if (receiver) receiver->pointerUp(world, pixel);
}

void keyPressed(const std::string& key) {
  State& s = state();
  // insert reports false for a key already held, which is how repeats raise no new flag.
  if (s.keysHeld.insert(key).second) s.keysDown.insert(key);
}

void keyReleased(const std::string& key) {
  State& s = state();
  if (s.keysHeld.erase(key) > 0) s.keysUp.insert(key);
}

void releaseEverything(World& world, PointerReceiver* receiver) {
  State& s = state();
  release(world, receiver, s.position, false);
  // Loops over a copy because keyReleased erases from keysHeld.
  for (const std::string& key : NameSet(s.keysHeld)) keyReleased(key);
}

void apply(World& world, PointerReceiver* receiver, const Fed& e) {
  switch (e.kind) {
    case Kind::PointerDown:
      press(world, receiver, e.pixel);
      break;
    case Kind::PointerUp:
      release(world, receiver, e.pixel, true);
      break;
    case Kind::PointerMove:
      state().position = e.pixel;
      break;
    case Kind::KeyDown:
      keyPressed(e.key);
      break;
    case Kind::KeyUp:
      keyReleased(e.key);
      break;
    case Kind::ReleaseAll:
      releaseEverything(world, receiver);
      break;
  }
}

}  // namespace

void Input::pointerDown(Vec2 pixel) { state().queue.push_back({Kind::PointerDown, pixel, {}}); }
void Input::pointerUp(Vec2 pixel) { state().queue.push_back({Kind::PointerUp, pixel, {}}); }
void Input::pointerMove(Vec2 pixel) { state().queue.push_back({Kind::PointerMove, pixel, {}}); }
// Stored in lower case because has() looks names up in lower case.
void Input::keyDown(const std::string& key) { state().queue.push_back({Kind::KeyDown, {}, lowerCase(key)}); }
void Input::keyUp(const std::string& key) { state().queue.push_back({Kind::KeyUp, {}, lowerCase(key)}); }
void Input::releaseAll() { state().queue.push_back({Kind::ReleaseAll, {}, {}}); }

void Input::setScreenSize(Vec2 pixels) {
  // Written as a negation so that NaN, which fails every comparison, is rejected too.
  if (!(pixels.x >= 1.0f && pixels.y >= 1.0f)) {
    log::warn("Input: screen size {}x{} ignored (not a window size)", pixels.x, pixels.y);
    return;
  }
  state().screen = pixels;
}

void Input::reset() { state() = State{}; }

bool Input::getButtonDown(std::string_view button) { return isFire1(button) && state().down; }
bool Input::getButton(std::string_view button) { return isFire1(button) && state().held; }
bool Input::getButtonUp(std::string_view button) { return isFire1(button) && state().up; }
bool Input::getKeyDown(std::string_view key) { return has(state().keysDown, key); }
bool Input::getKey(std::string_view key) { return has(state().keysHeld, key); }
bool Input::getKeyUp(std::string_view key) { return has(state().keysUp, key); }
Vec2 Input::mousePosition() { return state().position; }
int Input::swipe() { return state().swipe; }

void Input::beginFrame(World& world, PointerReceiver* receiver) {
  // Events fed by the receiver's callbacks wait for the next frame.
  std::vector<Fed> events;
  // After the swap, callbacks can grow the queue without disturbing the loop below.
  events.swap(state().queue);
  for (const Fed& e : events) apply(world, receiver, e);
  // Runs every frame, even without events, and reports the state left after the last one.
  if (receiver) receiver->pointerAt(world, state().position, state().held);
}

void Input::endFrame() {
  State& s = state();
  s.down = false;
  s.up = false;
  s.swipe = 0;
  s.keysDown.clear();
  s.keysUp.clear();
}

}  // namespace rc

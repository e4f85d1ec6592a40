#pragma once
// A World with input and UI dispatch, one canvas at the reference size, and helpers that feed
// the pointer and run exact frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiElement.h"

namespace rc::test {

/// Logs every pointer call it hears, in its own list and in `alsoTo` (which outlives it).
struct RecordingHandler : PointerHandler {
  std::vector<std::string> calls;
  std::vector<std::string>* alsoTo = nullptr;
  void onPointerDown(Vec2 p) override { record(fmt::format("down {} {}", p.x, p.y)); }
  void onPointerUp(Vec2 p) override { record(fmt::format("up {} {}", p.x, p.y)); }
  void record(std::string call) {
    if (alsoTo) alsoTo->push_back(call);
    calls.push_back(std::move(call));
  }
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Input::reset();
    Canvas::setScreenSize({1080, 1920});
    world.addSystem(std::make_unique<InputSystem>());
    world.addSystem(std::make_unique<EventSystem>());
    canvasObject.addComponent<Canvas>();
  }
  ~UiFixture() override {
    Input::reset();
    Canvas::setScreenSize({1080, 1920});
  }

  void frame() { world.advance(0.02); }
  void press(Vec2 pixel) {
    Input::pointerDown(pixel);
    frame();
  }
  void release(Vec2 pixel) {
    Input::pointerUp(pixel);
    frame();
  }
  void moveTo(Vec2 pixel) {
    Input::pointerMove(pixel);
    frame();
  }
  void tap(Vec2 pixel) {
    press(pixel);
    release(pixel);
  }

  /// A button under `parent` (the canvas by default) that counts its clicks in `clicks[name]`.
  Button& addButton(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    auto& b = (parent ? *parent : canvasObject).addChild(name).addComponent<Button>();
    b.position = centre;
    b.size = size;
    b.onClick.attach(nullptr, [this, name] { clicked.push_back(name); });
    return b;
  }
  /// The game's touch surface: a transparent, full-screen element with a pointer handler.
  RecordingHandler& addTouchSurface(GameObject* parent = nullptr) {
    GameObject& o = (parent ? *parent : canvasObject).addChild("touch");
    auto& e = o.addComponent<UiElement>();
    e.position = {540, 960};
    e.size = {1080, 1920};
    return o.addComponent<RecordingHandler>();
  }

  World world;
  GameObject& canvasObject = world.createObject("Canvas");
  std::vector<std::string> clicked;
};

}  // namespace rc::test

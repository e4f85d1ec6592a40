#pragma once
// A window without a screen: a fixed drawable size and events that tests push in.
//
//   rc::NullWindow window({.width = 540, .height = 960, .headless = true});
//   window.push({.type = rc::WindowEventType::PointerDown, .position = {270, 480}, .button = 1});
//   window.pollEvents(handler);   // hands over what was pushed, then forgets it
//
// Presenting does nothing; `hasGl()` is false, so renderers made for it draw nothing.

#include <vector>

#include "platform/render/Window.h"

namespace rc {

class NullWindow final : public Window {
 public:
  /// Takes the size from `def`; no reference is kept.
  explicit NullWindow(const WindowDef& def);

  /// Queues an event for the next `pollEvents`; a Resized event also changes the size.
  void push(const WindowEvent& event);

  bool hasGl() const override { return false; }
  void pollEvents(const std::function<void(const WindowEvent&)>& handler) override;
  glm::ivec2 drawableSize() const override { return size_; }
  bool minimized() const override { return minimized_; }
  bool fullscreen() const override { return fullscreen_; }
  void setFullscreen(bool on) override { fullscreen_ = on; }
  void present() override {}
  int refreshRate() const override { return 0; }
  void setTextInput(bool on) override { textInput_ = on; }
  /// Whether text input was last switched on.
  bool textInput() const { return textInput_; }
  std::string clipboardText() const override { return clipboard_; }
  /// What clipboardText gives from now on.
  void setClipboardText(std::string text) { clipboard_ = std::move(text); }

 private:
  glm::ivec2 size_;
  bool minimized_ = false;
  bool fullscreen_;
  bool textInput_ = false;
  std::vector<WindowEvent> queue_;
  std::string clipboard_;
};

}  // namespace rc

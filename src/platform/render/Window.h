#pragma once
// The game's window and its events, or a stand-in without a screen for headless runs.
//
//   std::unique_ptr<rc::Window> window = rc::Window::create(rc::WindowDef{});   // 540×960, resizable
//   window->pollEvents([&](const rc::WindowEvent& e) {
//     if (e.type == rc::WindowEventType::Quit) running = false;
//     if (e.type == rc::WindowEventType::PointerDown) pointer.down(e.position);
//   });
//   renderer->render(frame, &ui);
//   window->present();
//
// Positions are in drawable pixels (what the renderer draws into, which on a high-DPI screen is
// more than the window's size in points), top-left origin. Touches arrive as pointer events with
// their finger id and do not also arrive as mouse events. F11 switches full screen itself.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace rc {

struct WindowDef {
  std::string title = "Rail Charge";
  /// Size in points (portrait by default).
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;
  /// Waits for the display's refresh when presenting.
  bool vsync = true;
  /// Makes no window at all: a null window of the given size (headless runs and tests).
  bool headless = false;
};

enum class WindowEventType {
  Quit,
  Resized,
  FocusLost,
  FocusGained,
  Minimized,
  Restored,
  PointerDown,
  PointerUp,
  PointerMove,
  KeyDown,
  KeyUp,
  TextInput,
};

struct WindowEvent {
  WindowEventType type = WindowEventType::Quit;
  /// Pointer position in drawable pixels (pointer events), or the new drawable size (Resized).
  glm::vec2 position{0.0f};
  /// Mouse button: 1 left, 2 middle, 3 right; touches report 1.
  int button = 0;
  /// Finger id of a touch; -1 for the mouse.
  std::int64_t finger = -1;
  /// Lower-case key name ("space", "r", "f11", "backspace", "return", "left"…) of key events.
  std::string key{};
  /// A held key repeating.
  bool repeat = false;
  /// Ctrl (or the Command key) and Shift held with a key event.
  bool ctrl = false;
  bool shift = false;
  /// UTF-8 text typed (TextInput).
  std::string text{};
};

class Window {
 public:
  virtual ~Window() = default;

  /// Opens an SDL window with an OpenGL 3.3 core context. Headless, or when no window or no such
  /// context can be had, logs why and gives a null window instead: the game still runs.
  static std::unique_ptr<Window> create(const WindowDef& def);

  /// True when an OpenGL 3.3 core context is current for this window.
  virtual bool hasGl() const = 0;
  /// Hands every pending event to `handler`, in order.
  virtual void pollEvents(const std::function<void(const WindowEvent&)>& handler) = 0;
  /// Size of the picture in pixels (0×0 while minimised on some systems).
  virtual glm::ivec2 drawableSize() const = 0;
  /// True while minimised: the loop should skip drawing.
  virtual bool minimized() const = 0;
  virtual bool fullscreen() const = 0;
  /// Full screen on the current display, or back to the window.
  virtual void setFullscreen(bool on) = 0;
  /// Shows the drawn frame.
  virtual void present() = 0;
  /// Refresh rate of the display the window is on, in Hz; 0 when it is not known.
  virtual int refreshRate() const = 0;
  /// Starts or stops text input (typed characters arrive as TextInput events).
  virtual void setTextInput(bool on) = 0;
  /// The text on the system's clipboard (UTF-8), "" when there is none.
  virtual std::string clipboardText() const = 0;
};

}  // namespace rc

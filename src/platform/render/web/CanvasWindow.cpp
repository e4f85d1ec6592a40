// The browser build's window: the page's canvas "#canvas" with a WebGL 2 context, and the page's
// touch, mouse, key, resize, focus and visibility events, gathered as they come (between frames)
// and handed out by pollEvents. The canvas fills the page's viewport; its drawing buffer follows
// the viewport's size times the device's pixel ratio, so the UI lays out for the real size after
// every turn of the phone. Touch and key events the game takes are kept from the page (no
// scrolling, zooming or selecting while playing).

#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/NullWindow.h"
#include "platform/render/Window.h"

namespace rc {
namespace {

constexpr const char* kCanvas = "#canvas";

// The browser's key names (KeyboardEvent.key) as the game's: lower case, the way SDL names them.
std::string keyName(const char* key) {
  static const std::pair<const char*, const char*> renamed[] = {
      {" ", "space"},       {"Enter", "return"}, {"Backspace", "backspace"}, {"ArrowLeft", "left"},
      {"ArrowRight", "right"}, {"ArrowUp", "up"},  {"ArrowDown", "down"},      {"Escape", "escape"},
      {"Tab", "tab"},       {"Delete", "delete"},
  };
  for (const auto& [browser, game] : renamed) {
    if (std::strcmp(key, browser) == 0) return game;
  }
  std::string name = key;
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// One character typed (a key's name of one letter, or one multi-byte UTF-8 character).
bool typesText(const EmscriptenKeyboardEvent& key) {
  if (key.ctrlKey || key.metaKey || key.altKey) return false;
  const std::size_t length = std::strlen(key.key);
  if (length == 1) return static_cast<unsigned char>(key.key[0]) >= 0x20;
  return length > 1 && static_cast<unsigned char>(key.key[0]) >= 0xC0 && length <= 4;
}

class CanvasWindow final : public Window {
 public:
  explicit CanvasWindow(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) : context_(context) {
    listen();
    fitToViewport();
  }

  ~CanvasWindow() override {
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(context_);
  }

  bool hasGl() const override { return true; }

  void pollEvents(const std::function<void(const WindowEvent&)>& handler) override {
    std::deque<WindowEvent> events;
    events.swap(events_);
    for (const WindowEvent& event : events) handler(event);
  }

  glm::ivec2 drawableSize() const override { return pixels_; }
  bool minimized() const override { return hidden_; }
  bool fullscreen() const override { return fullscreen_; }

  void setFullscreen(bool on) override {
    const EMSCRIPTEN_RESULT result = on ? emscripten_request_fullscreen(kCanvas, EM_TRUE) : emscripten_exit_fullscreen();
    if (result != EMSCRIPTEN_RESULT_SUCCESS && result != EMSCRIPTEN_RESULT_DEFERRED) {
      log::info("Window: the browser did not switch full screen ({})", result);
      return;
    }
    fullscreen_ = on;
  }

  // The browser shows the frame when the main loop's callback returns.
  void present() override {}
  // The main loop runs on the browser's animation frames, at the display's rate.
  int refreshRate() const override { return 0; }
  void setTextInput(bool on) override { textInput_ = on; }
  // The page may read the clipboard only asynchronously and after asking: pasting is the
  // browser's own (into a focused field of the page), not the game's.
  std::string clipboardText() const override { return ""; }

 private:
  static CanvasWindow& self(void* data) { return *static_cast<CanvasWindow*>(data); }

  void listen() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &CanvasWindow::onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &CanvasWindow::onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &CanvasWindow::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &CanvasWindow::onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &CanvasWindow::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &CanvasWindow::onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &CanvasWindow::onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &CanvasWindow::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &CanvasWindow::onKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &CanvasWindow::onResize);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &CanvasWindow::onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &CanvasWindow::onFocus);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &CanvasWindow::onVisibility);
  }

  // The drawing buffer: the canvas's size on the page in device pixels.
  void fitToViewport() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    cssSize_ = glm::dvec2(width, height);
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 pixels(std::max(1, static_cast<int>(std::lround(width * ratio))),
                            std::max(1, static_cast<int>(std::lround(height * ratio))));
    if (pixels == pixels_) return;
    emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
    pixels_ = pixels;
    push({.type = WindowEventType::Resized, .position = glm::vec2(pixels_)});
  }

  // A point on the canvas in page pixels to drawable pixels.
  glm::vec2 toPixels(long x, long y) const {
    const glm::dvec2 scale = cssSize_.x > 0 && cssSize_.y > 0 ? glm::dvec2(pixels_) / cssSize_ : glm::dvec2(1.0);
    return glm::vec2(glm::dvec2(static_cast<double>(x), static_cast<double>(y)) * scale);
  }

  void push(WindowEvent event) { events_.push_back(std::move(event)); }

  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    CanvasWindow& window = self(data);
    const WindowEventType kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WindowEventType::PointerDown
                                 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WindowEventType::PointerMove
                                                                      : WindowEventType::PointerUp;
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& touch = e->touches[i];
      if (!touch.isChanged) continue;
      window.push({.type = kind,
                   .position = window.toPixels(touch.targetX, touch.targetY),
                   .button = 1,
                   .finger = static_cast<std::int64_t>(touch.identifier)});
    }
    return EM_TRUE;  // no scrolling, zooming, or mouse events made up from the touch
  }

  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    CanvasWindow& window = self(data);
    WindowEvent event{.position = window.toPixels(e->targetX, e->targetY), .button = e->button + 1};
    event.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WindowEventType::PointerDown
                 : type == EMSCRIPTEN_EVENT_MOUSEUP ? WindowEventType::PointerUp
                                                    : WindowEventType::PointerMove;
    window.push(std::move(event));
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection by a held button
  }

  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    CanvasWindow& window = self(data);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    window.push({.type = down ? WindowEventType::KeyDown : WindowEventType::KeyUp,
                 .key = keyName(e->key),
                 .repeat = e->repeat != 0,
                 .ctrl = e->ctrlKey || e->metaKey,
                 .shift = e->shiftKey != 0});
    if (down && window.textInput_ && typesText(*e)) {
      window.push({.type = WindowEventType::TextInput, .text = e->key});
    }
    // The browser keeps its own shortcuts (reload, zoom, developer tools); the space bar and the
    // arrows do not scroll the page.
    return !(e->ctrlKey || e->metaKey || e->altKey) && std::strncmp(e->key, "F", 1) != 0;
  }

  static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
    self(data).fitToViewport();
    return EM_FALSE;
  }

  static EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* data) {
    self(data).push({.type = type == EMSCRIPTEN_EVENT_BLUR ? WindowEventType::FocusLost : WindowEventType::FocusGained});
    return EM_FALSE;
  }

  // A hidden tab pauses the game as a lost focus does, and is drawn no more until it is shown.
  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    CanvasWindow& window = self(data);
    window.hidden_ = e->hidden != 0;
    window.push({.type = window.hidden_ ? WindowEventType::FocusLost : WindowEventType::FocusGained});
    window.push({.type = window.hidden_ ? WindowEventType::Minimized : WindowEventType::Restored});
    return EM_FALSE;
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
  std::deque<WindowEvent> events_;
  glm::ivec2 pixels_{0};
  glm::dvec2 cssSize_{0.0};
  bool hidden_ = false;
  bool fullscreen_ = false;
  bool textInput_ = false;
};

}  // namespace

// The canvas's WebGL 2 context; a browser without WebGL 2 gets a window without GL (the page has
// said so already), and the game still runs, saves and syncs.
std::unique_ptr<Window> Window::create(const WindowDef& def) {
  if (def.headless) return std::make_unique<NullWindow>(def);
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;  // anti-aliasing happens in a multisampled framebuffer object
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    log::warn("Window: this browser gives the page no WebGL 2 ({}); running without a picture",
              static_cast<long>(context));
    return std::make_unique<NullWindow>(def);
  }
  log::info("Window: WebGL 2 on the page's canvas");
  return std::make_unique<CanvasWindow>(context);
}

}  // namespace rc

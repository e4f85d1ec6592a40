// The desktop window: SDL2 with an OpenGL 3.3 core context made current on the calling thread.
// Only this file sees SDL; the rest of the engine gets Window and its events.

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/log/Log.h"
#include "platform/render/NullWindow.h"
#include "platform/render/Window.h"
#include "platform/render/internal/X11WindowSize.h"

namespace rc {
namespace {

bool faceButton(Uint8 button) {
  return button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_B ||
         button == SDL_CONTROLLER_BUTTON_X || button == SDL_CONTROLLER_BUTTON_Y;
}

std::string keyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

class SdlWindow final : public Window {
 public:
  SdlWindow(SDL_Window* window, SDL_GLContext context, bool fullscreen)
      : window_(window), context_(context), fullscreen_(fullscreen) {
    // Gamepads are optional: without the subsystem the game plays with mouse, touch and keys.
    gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    measure();
  }

  ~SdlWindow() override {
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool hasGl() const override { return true; }

  void pollEvents(const std::function<void(const WindowEvent&)>& handler) override {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) translate(e, handler);
  }

  glm::ivec2 drawableSize() const override { return pixels_; }

  bool minimized() const override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }
  bool fullscreen() const override { return fullscreen_; }

  void setFullscreen(bool on) override {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      log::warn("Window: full screen could not be switched ({})", SDL_GetError());
      return;
    }
    fullscreen_ = on;
    measure();
    SDL_DisplayMode desktop{};
    if (on && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &desktop) == 0 &&
        points_ != glm::ivec2(desktop.w, desktop.h)) {
      log::info("Window: full screen asked for, but the window keeps {}x{} (no window manager to grant it?)",
                points_.x, points_.y);
    }
  }

  void present() override { SDL_GL_SwapWindow(window_); }

  std::string clipboardText() const override {
    if (!SDL_HasClipboardText()) return "";
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
  }

  int refreshRate() const override {
    SDL_DisplayMode mode{};
    return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
  }

  void setTextInput(bool on) override {
    if (on) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }

 private:
  // Window points to drawable pixels (they differ on high-DPI screens).
  glm::vec2 toPixels(float x, float y) const {
    glm::vec2 ratio = points_.x > 0 && points_.y > 0 ? glm::vec2(pixels_) / glm::vec2(points_) : glm::vec2(1.0f);
    return glm::vec2(x, y) * ratio;
  }

  // The window's size in points and in drawable pixels, read again whenever it may have changed
  // (a resize, a switch of full screen). On X11 both are the server's figure: SDL draws at one
  // pixel a point there, and its own figure may be a full screen that was never granted.
  void measure() {
    if (std::optional<glm::ivec2> real = x11WindowSize(window_)) {
      points_ = pixels_ = *real;
      return;
    }
    SDL_GetWindowSize(window_, &points_.x, &points_.y);
    SDL_GL_GetDrawableSize(window_, &pixels_.x, &pixels_.y);
  }

  void translate(const SDL_Event& e, const std::function<void(const WindowEvent&)>& handler) {
    WindowEvent out;
    switch (e.type) {
      case SDL_QUIT:
        out.type = WindowEventType::Quit;
        break;
      case SDL_WINDOWEVENT:
        if (!windowEvent(e.window, out)) return;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown : WindowEventType::PointerUp;
        out.position = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        out.button = e.button.button;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        out.type = WindowEventType::PointerMove;
        out.position = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        out.type = e.type == SDL_FINGERDOWN ? WindowEventType::PointerDown
                   : e.type == SDL_FINGERUP ? WindowEventType::PointerUp
                                            : WindowEventType::PointerMove;
        out.position = glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(drawableSize());
        out.button = 1;
        out.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
        out.key = keyName(e.key.keysym.sym);
        out.repeat = e.key.repeat != 0;
        out.ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !out.repeat) setFullscreen(!fullscreen_);
        break;
      case SDL_TEXTINPUT:
        out.type = WindowEventType::TextInput;
        out.text = e.text.text;
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // SDL keeps an opened controller until the subsystem quits.
        if (SDL_GameControllerOpen(e.cdevice.which) == nullptr) {
          log::warn("Gamepad: {} could not be opened ({})", e.cdevice.which, SDL_GetError());
        }
        return;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (!faceButton(e.cbutton.button)) return;
        // A face button presses like the space bar.
        out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
        out.key = "space";
        break;
      default:
        return;
    }
    handler(out);
  }

  bool windowEvent(const SDL_WindowEvent& w, WindowEvent& out) {
    switch (w.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        measure();
        out.type = WindowEventType::Resized;
        out.position = drawableSize();
        return true;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        out.type = WindowEventType::FocusLost;
        return true;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.type = WindowEventType::FocusGained;
        return true;
      case SDL_WINDOWEVENT_MINIMIZED:
        out.type = WindowEventType::Minimized;
        return true;
      case SDL_WINDOWEVENT_RESTORED:
        out.type = WindowEventType::Restored;
        return true;
      default:
        return false;
    }
  }

  SDL_Window* window_;
  SDL_GLContext context_;
  bool fullscreen_;
  bool gamepads_ = false;
  glm::ivec2 points_{0};
  glm::ivec2 pixels_{0};
};

std::unique_ptr<Window> fallback(const WindowDef& def, const char* what) {
  log::warn("Window: {} ({}); running without a window", what, SDL_GetError());
  return std::make_unique<NullWindow>(def);
}

// With no display SDL falls back to its drivers that draw nowhere, and the game would run unseen
// until killed. Those count only when the user asked for one by name.
bool drawsNowhereUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");  // one name, or a list of them
  return asked == nullptr || std::string(asked).find(name) == std::string::npos;
}

bool setInEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Neither display variable set and no Wayland server at its default socket: there is nothing to
// show a window on, and SDL's probing would only add libwayland's own complaint to the terminal.
bool noDisplayNamed() {
  if (setInEnvironment("SDL_VIDEODRIVER") || setInEnvironment("DISPLAY") || setInEnvironment("WAYLAND_DISPLAY")) {
    return false;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  return runtime == nullptr || !std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0", ignored);
}

// Mesa's software rasteriser (llvmpipe) starts one thread per core. For one small window drawn
// 60 times a second that costs more than it gains: each frame wakes every thread and waits for
// the slowest, so sixteen threads take about a third more CPU than two for the same frames. Unless
// the user chose a count, it gets half the cores, one or two. Mesa reads the variable as the
// display is opened (only its software drivers do); it leaves the environment again afterwards,
// so the programs the game starts (the browser) choose their own.
constexpr const char* kRasteriserThreads = "LP_NUM_THREADS";

bool chooseRasteriserThreads() {
  if (setInEnvironment(kRasteriserThreads)) return false;
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency() / 2), 1, 2);
  return setenv(kRasteriserThreads, std::to_string(threads).c_str(), 1) == 0;  // an empty value counts as unset
}

void reportSoftwareRenderer(bool threadsChosen) {
  const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer.find("llvmpipe") == std::string_view::npos) return;
  const char* threads = std::getenv(kRasteriserThreads);
  log::info("Window: software OpenGL; its rasteriser runs {} threads ({})", threads ? threads : "its default number of",
            threadsChosen ? "the game's choice; LP_NUM_THREADS sets another" : "as LP_NUM_THREADS asks");
}

std::unique_ptr<Window> noDisplay(const WindowDef& def) {
  log::warn("Window: no display to show the window on: DISPLAY (X11) and WAYLAND_DISPLAY are unset or no "
            "display server answers there");
  return std::make_unique<NullWindow>(def);
}

// SDL's window with an OpenGL 3.3 core context, or a window without one saying why.
std::unique_ptr<Window> openGlWindow(const WindowDef& def) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fallback(def, "no video device");
  if (drawsNowhereUnasked()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return noDisplay(def);
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Anti-aliasing happens in a multisampled framebuffer object: the window's own stays single-sampled.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(def.width, 1), std::max(def.height, 1), flags);
  if (window == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fallback(def, "the window could not be opened");
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr || epoxy_gl_version() < 33) {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fallback(def, "no OpenGL 3.3 core context");
  }
  SDL_SetWindowMinimumSize(window, 1, 1);
  if (def.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!def.vsync) SDL_GL_SetSwapInterval(0);
  log::info("Window: {}x{} with OpenGL {} ({})", def.width, def.height,
            reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return std::make_unique<SdlWindow>(window, context, def.fullscreen);
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowDef& def) {
  if (def.headless) return std::make_unique<NullWindow>(def);
  // Touches come as finger events only; the mouse events SDL would copy from them are not wanted.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (noDisplayNamed()) return noDisplay(def);
  const bool threadsChosen = chooseRasteriserThreads();
  std::unique_ptr<Window> window = openGlWindow(def);
  if (window->hasGl()) reportSoftwareRenderer(threadsChosen);
  if (threadsChosen) unsetenv(kRasteriserThreads);
  return window;
}

}  // namespace rc

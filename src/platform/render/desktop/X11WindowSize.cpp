// Xlib's macros (None, Status, Bool…) would clash with the engine's names, so this file includes
// it alone and is left out of its folder's batches.
#include "platform/render/internal/X11WindowSize.h"

#ifdef RC_HAVE_X11
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace rc {

std::optional<glm::ivec2> x11WindowSize(SDL_Window* window) {
#ifdef RC_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return std::nullopt;
  return glm::ivec2(attributes.width, attributes.height);
#else
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace rc

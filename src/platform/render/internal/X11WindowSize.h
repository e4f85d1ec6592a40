#pragma once
// The size an SDL window really has on an X server. Without a window manager X11 grants no full
// screen: SDL then believes the window has the screen's size while it keeps its own, and a
// picture laid out for SDL's figure would be cropped and miss the clicks. The server knows.

#include <SDL2/SDL.h>

#include <glm/glm.hpp>
#include <optional>

namespace rc {

/// The window's size in the X server's pixels; std::nullopt when it is not an X11 window (or the
/// game was built without libX11).
std::optional<glm::ivec2> x11WindowSize(SDL_Window* window);

}  // namespace rc

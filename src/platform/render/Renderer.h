#pragma once
// Draws a frame of the 3D view and the UI over it, and saves it as a picture.
//
//   auto window = rc::Window::create({});
//   auto renderer = rc::Renderer::create(*window);        // OpenGL, or a null one without a window
//   renderer->setQuality(quality.current());               // after each quality change
//   renderer->render(frame, &ui);                          // each frame
//   if (wantShot) renderer->screenshot("shot.png");       // the frame just drawn, before present
//   window->present();
//
// The OpenGL renderer draws shadows, the lit scene into a multisampled buffer, resolves it, runs
// the post pass and then the UI; draws of one mesh with one picture are batched into one
// instanced draw. A window of zero size (minimised) draws nothing.

#include <filesystem>
#include <memory>

#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/Window.h"

namespace rc {

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// An OpenGL renderer when `window` has a GL context, else a null renderer. The window must
  /// outlive the renderer.
  static std::unique_ptr<Renderer> create(Window& window);

  /// Applies a quality level's settings from the next frame on.
  virtual void setQuality(const QualityLevel& level) = 0;
  /// Draws `frame` and then `ui` (may be null) into the window's back buffer.
  virtual void render(const RenderFrame& frame, const UiDrawList* ui) = 0;
  /// Saves the last drawn frame as a PNG; false (with a warning) when there is none or the write fails.
  virtual bool screenshot(const std::filesystem::path& file) = 0;
  /// Counts of the last frame.
  virtual FrameStats stats() const = 0;
};

}  // namespace rc

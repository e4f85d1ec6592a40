#pragma once
// The offscreen buffers of a frame: the shadow map, the multisampled scene buffer and the texture
// the post pass reads (internal to the render library).
//
//   targets.prepareShadow(2048);
//   targets.prepareScene({540, 960}, 4, /*post=*/true);
//   glBindFramebuffer(GL_FRAMEBUFFER, targets.sceneBuffer());   // draw the scene here
//   targets.resolve();            // multisampled → post texture (or straight to the window)
//
// Multisampling happens in a framebuffer object resolved with a blit, because a multisampled
// window buffer may report samples yet not anti-alias. A buffer that the driver refuses falls
// back to drawing without it, with one warning. Needs a current OpenGL context.

#include <glm/glm.hpp>

namespace rc {

class GlTargets {
 public:
  GlTargets() = default;
  ~GlTargets();
  GlTargets(const GlTargets&) = delete;
  GlTargets& operator=(const GlTargets&) = delete;

  /// Makes the square depth map; false when the driver refuses it (then draw without shadows).
  bool prepareShadow(int size);
  unsigned shadowBuffer() const { return shadowFbo_; }
  unsigned shadowTexture() const { return shadowDepth_; }
  int shadowSize() const { return shadowSize_; }

  /// Makes the scene buffers for a `size` picture with `samples` (0: none) and an optional post pass.
  void prepareScene(glm::ivec2 size, int samples, bool post);
  /// Framebuffer the scene is drawn into (0: the window's).
  unsigned sceneBuffer() const;
  /// Copies the multisampled picture into the post texture, or into the window when there is no post pass.
  void resolve() const;
  /// Texture the post pass samples (valid when prepared with `post`).
  unsigned postTexture() const { return postColor_; }
  unsigned postBuffer() const { return postFbo_; }
  /// Samples in use after the driver's limits (0: none).
  int samples() const { return samples_; }

 private:
  void releaseScene();
  void releaseShadow();

  unsigned shadowFbo_ = 0;
  unsigned shadowDepth_ = 0;
  int shadowSize_ = 0;
  int refusedShadowSize_ = 0;  // the last size asked for whose shadow map the driver refused

  glm::ivec2 size_{0};
  int requestedSamples_ = -1;
  bool post_ = false;
  int samples_ = 0;
  unsigned msaaFbo_ = 0;
  unsigned msaaColor_ = 0;
  unsigned msaaDepth_ = 0;
  unsigned postFbo_ = 0;
  unsigned postColor_ = 0;
  unsigned postDepth_ = 0;
  bool warned_ = false;
};

}  // namespace rc

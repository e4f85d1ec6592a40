/*
 * Builds and releases the framebuffers a frame draws into before its picture reaches the window.
 * Both prepare calls may run every frame: they compare the request with the one last served and
 * touch GL only on a change, releasing the old objects first. The scene goes into the multisampled
 * buffer if there is one, else the post buffer, else the window, and the resolve step copies only
 * in the first case. Object name 0 stands for "not made" throughout, which the choice of buffer
 * and the release code rely on.
 */
#include "platform/render/internal/GlTargets.h"

#include "GlApi.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace rc {

GlTargets::~GlTargets() {
  releaseScene();
  releaseShadow();
}

// GL ignores name 0 in its delete calls, so this works on a map that was never made or only half
// made. Zeroing the names keeps a second call from deleting names GL may have handed out again.
void GlTargets::releaseShadow() {
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowDepth_);
  shadowFbo_ = shadowDepth_ = 0;
  shadowSize_ = 0;
}

bool GlTargets::prepareShadow(int size) {
  if (size == shadowSize_ && shadowFbo_ != 0) return true;
  // A size this driver refused is not tried (and warned about) again every frame.
  if (size == refusedShadowSize_) return false;
  // The caller's figure is kept because the refusal check above sees sizes before clamping. With a
  // limit of 4096, a refused request for 8192 is remembered as 8192, not 4096.
  const int asked = size;
  releaseShadow();
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // The inner max keeps the upper bound from falling below 16, as std::clamp requires, even if the
  // query left maxSize at 0.
  size = std::clamp(size, 16, std::max(maxSize, 16));
  glGenTextures(1, &shadowDepth_);
  glBindTexture(GL_TEXTURE_2D, shadowDepth_);
  // 24-bit depth as unsigned ints: what OpenGL ES 3.0 (WebGL 2) accepts, and desktop GL too.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Hardware comparison: each lookup already blends the four nearest texels' results.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // A lookup gives 1 where the reference depth is at most the stored one, so nothing nearer the
  // light covers that point.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
  // The framebuffer has no colour attachment, so drawing and reading colour are switched off; some
  // drivers otherwise report it as incomplete.
  const GLenum noColour = GL_NONE;
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    log::warn("Render: the shadow map cannot be made on this driver; drawing without shadows");
    releaseShadow();
    refusedShadowSize_ = asked;
    return false;
  }
  shadowSize_ = size;
  return true;
}

// Also resets the granted sample count, which prepareScene relies on: it sets the count again only
// when multisampling is asked for.
void GlTargets::releaseScene() {
  glDeleteFramebuffers(1, &msaaFbo_);
  glDeleteRenderbuffers(1, &msaaColor_);
  glDeleteRenderbuffers(1, &msaaDepth_);
  glDeleteFramebuffers(1, &postFbo_);
  glDeleteTextures(1, &postColor_);
  glDeleteRenderbuffers(1, &postDepth_);
  msaaFbo_ = msaaColor_ = msaaDepth_ = postFbo_ = postColor_ = postDepth_ = 0;
  samples_ = 0;
}

void GlTargets::prepareScene(glm::ivec2 size, int samples, bool post) {
  // A window of 0x0 becomes 1x1, because an attachment without area makes a framebuffer
  // incomplete.
  size = glm::max(size, glm::ivec2(1));
  // Compares with the samples requested, not granted. If 8 are asked for and the driver allows 4,
  // the next request for 8 still matches and nothing is rebuilt.
  if (size == size_ && samples == requestedSamples_ && post == post_) return;
  releaseScene();
  size_ = size;
  requestedSamples_ = samples;
  post_ = post;

  if (samples > 0) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::min(samples, static_cast<int>(maxSamples));
  }
  if (samples_ > 0) {
    glGenFramebuffers(1, &msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    // After a refusal the sample count drops to 0, so the post branch below gives its own buffer a
    // depth attachment. The request stays recorded, so the same settings are not tried again every
    // frame.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      if (!warned_)
        log::warn("Render: {}x multisampling is refused by the driver; drawing without it", samples_);
      warned_ = true;
      glDeleteFramebuffers(1, &msaaFbo_);
      glDeleteRenderbuffers(1, &msaaColor_);
      glDeleteRenderbuffers(1, &msaaDepth_);
      msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
      samples_ = 0;
    }
  }
  if (post) {
    glGenFramebuffers(1, &postFbo_);
    glGenTextures(1, &postColor_);
    glBindTexture(GL_TEXTURE_2D, postColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, postFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, postColor_, 0);
    if (samples_ == 0) {
      // Without multisampling the scene is drawn straight into the post buffer, which then needs depth.
      glGenRenderbuffers(1, &postDepth_);
      glBindRenderbuffer(GL_RENDERBUFFER, postDepth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, postDepth_);
    }
  }
  // Leaves the window's framebuffer bound, so the caller must bind sceneBuffer() before drawing
  // the scene.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

unsigned GlTargets::sceneBuffer() const {
  if (msaaFbo_ != 0) return msaaFbo_;
  return postFbo_;
}

// With no post pass postFbo_ is 0, so the same blit lands in the window. Source and target
// rectangles are equal because GL does not scale while resolving samples.
void GlTargets::resolve() const {
  if (msaaFbo_ == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, postFbo_);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace rc

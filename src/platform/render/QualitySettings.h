#pragma once
// The six named graphics quality levels and the one in force.
//
//   rc::QualitySettings quality;               // starts at "High" (2)
//   quality.setLevel(5, true);                 // "Maximum", multisampling and shadow map size re-applied
//   quality.decreaseLevel(false);              // "Ultra"; the expensive settings stay as they were
//   const rc::QualityLevel& now = quality.current();   // what the renderer reads every frame
//
// Shadows, particles, the post pass and the render scale follow every change at once. Multisampling
// and the shadow map size need new GPU buffers, so a light change (applyExpensive false) leaves them
// as they were. Each step up costs real frame time on a slow machine: the two lowest levels draw
// the 3D picture at a half and three quarters of the window's size, the highest add multisampling,
// larger and softer shadow maps, the grade and the glow.

#include <array>
#include <string>
#include <vector>

namespace rc {

struct QualityLevel {
  const char* name;
  bool shadows;
  /// Side of the square shadow map in texels (the expensive part of the shadow setting).
  int shadowMapSize;
  /// Soft shadow filter: 0 one filtered lookup, r (2r)² lookups spread over about 3r texels.
  int shadowFilterRadius;
  /// Multisampled anti-aliasing samples; 0 draws straight without anti-aliasing.
  int msaaSamples;
  /// Share of each particle system's particles that is drawn, 0..1.
  float particleShare;
  /// The vignette and colour grade over the finished 3D picture.
  bool postPass;
  /// Share of the window's width and height at which the 3D picture is drawn before it is
  /// stretched to the window (the UI is always drawn at full size), 0..1.
  float renderScale;
  /// A soft glow around the brightest parts of the picture (with the post pass).
  bool bloom;
  /// How far the view reaches before the fog closes it, as a share of the camera's fog distances:
  /// the lower levels see less of the land ahead, the higher ones more of it and of the backdrop.
  float viewDistance;
  /// Strength of the sun's glints on the surfaces facing it and the eye (0: none).
  float glints;
};

class QualitySettings {
 public:
  static constexpr int kLevelCount = 6;

  /// The table of levels 0 to 5, from "Low" to "Maximum".
  static const std::array<QualityLevel, kLevelCount>& levels();
  /// The names of the levels in order.
  static std::vector<std::string> names();

  /// Level in force (0..5).
  int level() const { return level_; }
  /// Settings of the level in force, with the multisampling and shadow map size last applied.
  const QualityLevel& current() const { return current_; }
  /// Sets a level (clamped to 0..5, with a warning when out of range); `applyExpensive` also
  /// re-applies multisampling and the shadow map size.
  void setLevel(int level, bool applyExpensive);
  /// One level up, staying at 5.
  void increaseLevel(bool applyExpensive);
  /// One level down, staying at 0.
  void decreaseLevel(bool applyExpensive);
  /// Bumped by every change, so a renderer can see that it must look again.
  int changes() const { return changes_; }
  /// Whether the frames now drawn show how fast this machine draws the level in force; the
  /// window loop says no while the window is hidden or the game paused. True at first.
  bool framesMeasurable() const { return framesMeasurable_; }
  void setFramesMeasurable(bool measurable) { framesMeasurable_ = measurable; }

 private:
  int level_ = 2;
  QualityLevel current_ = levels()[2];
  int changes_ = 0;
  bool framesMeasurable_ = true;
};

}  // namespace rc

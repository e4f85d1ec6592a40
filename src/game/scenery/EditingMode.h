#pragma once
// The editing mode of the terrain and cloud generators, used while tuning them in a scene: the
// shape is built at once and then again every kEditorPeriod seconds, kEditorBuilds times in all.

namespace rc {

inline constexpr int kEditorBuilds = 1000;
inline constexpr float kEditorPeriod = 1.0f;

}  // namespace rc

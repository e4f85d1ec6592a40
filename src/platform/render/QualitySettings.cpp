#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace rc {

const std::array<QualityLevel, QualitySettings::kLevelCount>& QualitySettings::levels() {
  // name, shadows, map size, filter radius, MSAA, particle share, post pass, render scale, bloom,
  // view distance, glints. Every level buys something seen over much of the picture, not only at
  // edges: the two lowest a nearer fog, High the shadows, Very High the grade and vignette, Ultra
  // a farther view and the glow, Maximum the sun's glints.
  // High is the first level with shadows that a software rasteriser should hold at full rate,
  // so its shadows take one filtered lookup a pixel: the four of a soft edge cost a fifth more CPU.
  static const std::array<QualityLevel, kLevelCount> table{{
      {"Low", false, 512, 0, 0, 0.25f, false, 0.5f, false, 0.7f, 0.0f},
      {"Medium", false, 512, 0, 0, 0.5f, false, 1.0f, false, 0.85f, 0.0f},
      {"High", true, 1024, 0, 0, 1.0f, false, 1.0f, false, 1.0f, 0.0f},
      {"Very High", true, 2048, 1, 2, 1.0f, true, 1.0f, false, 1.0f, 0.0f},
      {"Ultra", true, 2048, 2, 4, 1.0f, true, 1.0f, true, 1.2f, 0.0f},
      {"Maximum", true, 4096, 2, 8, 1.0f, true, 1.0f, true, 1.45f, 0.3f},
  }};
  return table;
}

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> out;
  for (const QualityLevel& l : levels()) out.emplace_back(l.name);
  return out;
}

void QualitySettings::setLevel(int level, bool applyExpensive) {
  if (level < 0 || level >= kLevelCount) {
    log::warn("Quality level {} does not exist; using {}", level, std::clamp(level, 0, kLevelCount - 1));
    level = std::clamp(level, 0, kLevelCount - 1);
  }
  const QualityLevel& next = levels()[static_cast<std::size_t>(level)];
  QualityLevel applied = next;
  // The costly pair carries over from the settings in force, not from the old level's row. After
  // setLevel(5, true), decreaseLevel(false) gives level 4 with 8 samples and a 4096 map, though
  // its row says 4 and 2048.
  if (!applyExpensive) {
    applied.msaaSamples = current_.msaaSamples;
    applied.shadowMapSize = current_.shadowMapSize;
  }
  level_ = level;
  current_ = applied;
  // Counts calls, so setting the same level again also bumps it.
  ++changes_;
}

void QualitySettings::increaseLevel(bool applyExpensive) {
  setLevel(std::min(level_ + 1, kLevelCount - 1), applyExpensive);
}

void QualitySettings::decreaseLevel(bool applyExpensive) {
  setLevel(std::max(level_ - 1, 0), applyExpensive);
}

}  // namespace rc

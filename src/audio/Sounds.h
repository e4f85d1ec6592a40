#pragma once
// playSound: plays one of the audio manager's named sounds, for every part of the game above the
// audio folder; silent while no audio manager lives (headless tools, the first frames of a scene).

#include <string>

namespace rc {

void playSound(const std::string& name);

}  // namespace rc

#pragma once
// The game status held by GameController: whether a run is under way, waiting in the menu,
// over or paused. The train reads it to decide whether a touch may charge.

#include <cstdint>

namespace rc {

enum class StatusMW : std::int32_t { GAMERUNNING = 0, GAMEMENU = 1, GAMEOVER = 2, GAMEPAUSE = 3 };

/// The status's name, for logs and traces.
inline const char* statusName(StatusMW status) {
  switch (status) {
    case StatusMW::GAMERUNNING: return "GAMERUNNING";
    case StatusMW::GAMEMENU: return "GAMEMENU";
    case StatusMW::GAMEOVER: return "GAMEOVER";
    case StatusMW::GAMEPAUSE: return "GAMEPAUSE";
  }
  return "?";
}

}  // namespace rc

#pragma once
// LEVEL_scripts: on an animated level object of the game scene; its animation calls canPlay at
// the moment the player may charge again (after a power-up jump has landed).

#include "platform/core/Component.h"

namespace rc {

class LEVEL_scripts : public Component {
 public:
  /// canPlay() of the live game controller: charging allowed again, with "special_7".
  void canPlay();
};

}  // namespace rc

#pragma once
// startChallange: on the challenge's instruction panel. Its StartChallange() — the panel's GO
// button — starts the timed tapping: the train's challenge runs, charging is allowed again (each
// touch now nudges the train) and the game controller's tapping hint appears.

#include "platform/core/Component.h"

namespace rc {

class startChallange : public Component {
 public:
  void StartChallange();
};

}  // namespace rc

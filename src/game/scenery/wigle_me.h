#pragma once
// wigle_me (wiggle me): keeps its object wiggling only while the player can afford a lootbox; the
// first frame they cannot, its animator is removed for good.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Animator;

class wigle_me : public Component {
 public:
  Handle<Animator> anim;

 protected:
  void update() override;
};

}  // namespace rc

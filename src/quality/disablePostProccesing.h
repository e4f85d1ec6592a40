#pragma once
// disablePostProccesing: sits on the object that carries the post-processing pass and removes that
// object when it is created at a quality level of at most `levelToDisable`.
//
//   GameObject& post = world.createObject("PostProcessing");           // carries the pass
//   post.addComponent<disablePostProccesing>().levelToDisable = 1;   // gone at levels 0 and 1

#include "platform/core/Component.h"

namespace rc {

class disablePostProccesing : public Component {
 public:
  /// The highest quality level at which the post-processing is removed.
  int levelToDisable = 0;

 protected:
  void awake() override;
};

}  // namespace rc

#pragma once
// pathCreat: a development aid for laying out a chain of objects by hand (Czech: create path):
// every press of the space key adds a copy of `segmentTemplate` `offset` further along x from the
// newest link, at the top level of the scene.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace rc {

class pathCreat : public Component {
 public:
  /// The first link (scene data, set before the object wakes).
  Handle<GameObject> start;
  Template segmentTemplate;
  /// Distance along x between links.
  float offset = 0;

 protected:
  // The first link is taken when the object wakes: the field `start` hides the start hook.
  void awake() override { lastPrefab = start; }
  void update() override;

 private:
  /// The newest link.
  Handle<GameObject> lastPrefab;
};

}  // namespace rc

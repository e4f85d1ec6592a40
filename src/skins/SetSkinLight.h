#pragma once
// SetSkinLight: on the scene's sun, dresses it in the active theme before its first frame — the
// theme's light colour (or, for a theme with light skins, about every other load one of them), its
// sun direction, ambient light and shadow depth, and its light animation.
//
//   GameObject& sun = createObject("Directional Light");
//   sun.addComponent<Light>();
//   sun.addComponent<Animator>().setEnabled(false);    // switched on for animated themes
//   sun.addComponent<SetSkinLight>();
//
// The colour draws a value in [0, 1]: at 0.5 or more a light skin chosen uniformly, else the
// default light; a theme without light skins always shows its default light.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rc {

struct WorldSkin;

class SetSkinLight : public Component {
 public:
  /// The colour the rules above pick for `skin` (one or two draws of the shared generator).
  static Vec4 pickColour(const WorldSkin& skin);

 protected:
  void start() override;
};

}  // namespace rc

#pragma once
// Template: a function that builds an object tree, copied into the scene by instantiate().
//
//   Template coinTemplate{"coin", [](GameObject& root) {
//     root.setTag("coin");
//     root.addComponent<CoinSpin>().speed = 90;     // fields set before awake
//     root.addChild("mesh").addComponent<MeshRenderer>();
//   }};
//   GameObject* coin = instantiate(coinTemplate, position, rotation, &holder);
//
// The build runs on a fresh root named after the template; awake and onEnable of the whole tree
// run after the build, during the instantiate call, parent before children.

#include <functional>
#include <string>

namespace rc {

class GameObject;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;

  /// An empty template builds nothing; instantiate refuses it with a warning.
  bool isValid() const { return static_cast<bool>(build); }
};

}  // namespace rc

#pragma once
// treeGen: an older scatterer of trees around its object. Half a second after it starts it places
// `pocetStromu` trees within ±1 along x and z, each chosen at random from `treePrefabArray`, with a
// stone under every 25th (counting down from `pocetStromu`).
//
//   auto& grove = clearing.addComponent<treeGen>();
//   grove.pocetStromu = 30;                 // Czech: number of trees
//   grove.treePrefabArray = {pine, birch};
//   grove.stonePrefab = stone;

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"

namespace rc {

class treeGen : public Component {
 public:
  static constexpr float kDelaySeconds = 0.5f;

  int pocetStromu = 0;
  std::vector<Template> treePrefabArray;
  Template stonePrefab;

 protected:
  void start() override;

 private:
  Routine plant();

  Vec3 pozice_{0.0f};
};

}  // namespace rc

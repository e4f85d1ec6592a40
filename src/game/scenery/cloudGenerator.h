#pragma once
// cloudGenerator: a cloud of small cubes — a copy of `trigerCube` at every point of an
// `xSize` × `zSize` grid (0.12 apart) where the noise reaches `kvocient`, raised by 0.7 × the noise
// above `hloubka` — built before its first frame under its own object. The same settings always
// give the same cloud. Its object shows no surface of its own; something entering its trigger
// zone logs "kolize". In editing mode (`editor`) it rebuilds every second, 1000 times.
//
//   auto& cloud = sky.addChild("cloud").addComponent<cloudGenerator>();
//   cloud.trigerCube = cubeTemplate;
//   cloud.perlinX = 0.31f; cloud.perlinZ = 0.47f; cloud.kvocient = 0.55f; cloud.hloubka = 0;
//
// The cubes are placed relative to the generator, so a cloud stands wherever its object does.

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace rc {

class cloudGenerator : public Component {
 public:
  Template trigerCube;
  int xSize = 20;
  int zSize = 20;
  float perlinX = 0;
  float perlinZ = 0;
  float kvocient = 0.5f;
  float hloubka = -3;
  bool editor = false;

  /// Places the cubes once more.
  void build();

 protected:
  void start() override;
  void onTriggerEnter(GameObject& other) override;

 private:
  Routine cykluj();
};

}  // namespace rc

#pragma once
// destroyMeOnPath: the tidy-up of one placed scenery object (EnvironmentSpawner adds it). It turns
// the object at random, hides it for its first 0.15 s, and removes it when its trigger zone meets:
//   - the track ("railCollider"), unless it is `immortal`;
//   - water ("water") when it does not belong there, or dry ground ("notWater") when it does;
//   - another scenery object ("environmentObject") that takes precedence: scattered objects by
//     `priority` (the other's at least as high removes this one, so two of one rule both go),
//     two row objects by `priorityInLine` (the smaller goes, equal ones stay).
// A `killOther` object also removes the other scenery object that touched it.
//
//   GameObject* tree = instantiate(palm, at, kIdentityRotation, &spawner);   // tag "environmentObject",
//   auto& tidy = tree->addComponent<destroyMeOnPath>();                      // a trigger collider and
//   tidy.priority = 3;                                                       // a kinematic body
//
// Czech: mazu se = I am deleting myself.

#include "platform/core/Component.h"

namespace rc {

class destroyMeOnPath : public Component {
 public:
  /// How long a placed object stays hidden while the overlaps decide who stays.
  static constexpr float kHiddenSeconds = 0.15f;

  /// Precedence of a scattered object.
  int priority = 0;
  /// Precedence of a row object (0: not a row object).
  int priorityInLine = 0;
  /// Survives contact with the track.
  bool immortal = false;
  /// Removes the scenery object that touches it.
  bool killOther = false;
  /// Belongs in water.
  bool inWater = false;
  /// Turns at random when it starts.
  bool rotace = true;

  /// The object has decided to remove itself.
  bool mazuSe() const { return mazuSe_; }

 protected:
  void start() override;
  void onTriggerEnter(GameObject& other) override;

 private:
  void show(bool shown);
  void removeSelf();
  bool losesTo(const destroyMeOnPath& other) const;
  Routine showLater();

  bool mazuSe_ = false;
};

}  // namespace rc

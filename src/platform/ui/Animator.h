#pragma once
// Animator: two-state animations driven by bool parameters; the renderer draws each state pair
// by the parameter's blend.
//
//   auto& anim = gameOverUi.addComponent<Animator>();
//   anim.setBool("onOff", false);           // the game-over screen shown
//   anim.setBool("onOff", true);            // a continue: it animates away
//   float t = anim.blend("onOff");          // 0 → 1 over transitionSeconds while true, back when false
//   anim.speed = 5;                         // five times as fast
//
// A parameter is made by its first setBool and starts at blend 0 (the false state). Blends move
// in update by game time × speed / transitionSeconds, so a disabled animator (or an inactive
// object) holds its pose.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace rc {

class Animator : public Component {
 public:
  /// Playback speed; 0 freezes, negative values count as 0.
  float speed = 1.0f;
  /// Seconds from one state to the other at speed 1; 0 or less switches at once.
  float transitionSeconds = 0.5f;

  /// Sets the bool parameter `name`, creating it when new.
  void setBool(std::string_view name, bool value);
  /// The parameter's value; false for a parameter never set.
  bool getBool(std::string_view name) const;
  /// How far the parameter's animation is from its false state (0) to its true state (1).
  float blend(std::string_view name) const;

 protected:
  void update() override;

 private:
  struct Parameter {
    std::string name;
    bool value = false;
    float blend = 0.0f;
  };
  const Parameter* find(std::string_view name) const;

  std::vector<Parameter> parameters_;
};

}  // namespace rc

/*
 * Holds named bools and moves each one's blend towards 0 or 1 on update. Setting a bool changes
 * only the target; the blend follows in later updates.
 */
#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/math/Math.h"

namespace rc {

const Animator::Parameter* Animator::find(std::string_view name) const {
  auto it = std::find_if(parameters_.begin(), parameters_.end(),
                         [name](const Parameter& p) { return p.name == name; });
  return it == parameters_.end() ? nullptr : &*it;
}

void Animator::setBool(std::string_view name, bool value) {
  for (Parameter& p : parameters_) {
    if (p.name == name) {
      p.value = value;
      return;
    }
  }
  parameters_.push_back({std::string(name), value, 0.0f});
}

bool Animator::getBool(std::string_view name) const {
  const Parameter* p = find(name);
  return p && p->value;
}

float Animator::blend(std::string_view name) const {
  const Parameter* p = find(name);
  return p ? p->blend : 0.0f;
}

void Animator::update() {
  // With the defaults, a 0.1 s frame gives a step of 0.2, so a full change takes five such frames.
  // A step of 1 spans the whole range.
  float step =
      transitionSeconds > 0.0f ? Time::deltaTime() * std::max(speed, 0.0f) / transitionSeconds : 1.0f;
  for (Parameter& p : parameters_) p.blend = moveTowards(p.blend, p.value ? 1.0f : 0.0f, step);
}

}  // namespace rc

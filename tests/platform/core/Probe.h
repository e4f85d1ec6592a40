/*
 * Writes one "label.hook" line per callback to a vector the test owns, so a single comparison
 * shows the order across several probes. The hooks meet in note, which records first and then runs
 * the test's callback, if set.
 */
#pragma once
// A component that logs every lifecycle hook into a shared journal, for order tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rc::test {

using Journal = std::vector<std::string>;

class Probe : public Component {
 public:
  Probe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onFixed;

 protected:
  void awake() override { note("awake", onAwake); }
  void onEnable() override { note("onEnable", {}); }
  void start() override { note("start", onStart); }
  void fixedUpdate() override { note("fixedUpdate", onFixed); }
  void update() override { note("update", onUpdate); }
  void onDisable() override { note("onDisable", {}); }
  void onDestroy() override { note("onDestroy", {}); }

 private:
  void note(const char* hook, const std::function<void(Probe&)>& extra) {
    journal_.push_back(label_ + "." + hook);
    if (extra) extra(*this);
  }
  // Held by reference: the vector must outlive the probe, which writes to it as late as onDestroy.
  Journal& journal_;
  std::string label_;
};

}  // namespace rc::test

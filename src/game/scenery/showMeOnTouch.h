#pragma once
// showMeOnTouch: an object seen only while something is inside its trigger zone — its renderer
// goes on when a collider enters and off when one leaves.
//
//   hint.addComponent<SphereCollider>().isTrigger = true;
//   hint.addComponent<MeshRenderer>().mesh = arrow;
//   hint.addComponent<showMeOnTouch>();

#include "platform/core/Component.h"

namespace rc {

class showMeOnTouch : public Component {
 protected:
  void onTriggerEnter(GameObject& other) override;
  void onTriggerExit(GameObject& other) override;

 private:
  void show(bool shown);
};

}  // namespace rc

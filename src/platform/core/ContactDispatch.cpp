#include "platform/core/ContactDispatch.h"

#include "platform/core/GameObject.h"

namespace rc {
namespace {

// Visits the components present when the report starts; a component or object destroyed by an
// earlier handler of the same report gets no call.
template <class Call>
void forEachLive(GameObject& self, GameObject& other, Call call) {
  std::vector<Component*> targets = self.getComponents<Component>();
  for (Component* c : targets) {
    if (self.isDestroyed() || other.isDestroyed()) return;
    if (!c->isDestroyed() && c->isActiveAndEnabled()) call(*c);
  }
}

}  // namespace

void ContactDispatch::collisionEnter(GameObject& self, GameObject& other) {
  forEachLive(self, other, [&](Component& c) { c.onCollisionEnter(other); });
}
void ContactDispatch::triggerEnter(GameObject& self, GameObject& other) {
  forEachLive(self, other, [&](Component& c) { c.onTriggerEnter(other); });
}
void ContactDispatch::triggerExit(GameObject& self, GameObject& other) {
  forEachLive(self, other, [&](Component& c) { c.onTriggerExit(other); });
}

}  // namespace rc

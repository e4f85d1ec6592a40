#include "platform/core/ContactDispatch.h"

#include "platform/core/GameObject.h"

namespace rc {
namespace {

// Visits the components present when the report starts; a component or object destroyed by an
// earlier handler of the same report (even freed at once) gets no call.
template <class Call>
void forEachLive(GameObject& self, GameObject& other, Call call) {
  const Handle<GameObject> selfHandle = self.handle();
  const Handle<GameObject> otherHandle = other.handle();
  std::vector<Handle<Component>> targets;
  for (Component* c : self.getComponents<Component>()) targets.emplace_back(c);
  for (const Handle<Component>& target : targets) {
    GameObject* s = selfHandle.get();
    GameObject* o = otherHandle.get();
    if (!s || !o || s->isDestroyed() || o->isDestroyed()) return;
    Component* c = target.get();
    if (c && !c->isDestroyed() && c->isActiveAndEnabled()) call(*c, *o);
  }
}

}  // namespace

void ContactDispatch::collisionEnter(GameObject& self, GameObject& other) {
  forEachLive(self, other, [](Component& c, GameObject& o) { c.onCollisionEnter(o); });
}
void ContactDispatch::triggerEnter(GameObject& self, GameObject& other) {
  forEachLive(self, other, [](Component& c, GameObject& o) { c.onTriggerEnter(o); });
}
void ContactDispatch::triggerExit(GameObject& self, GameObject& other) {
  forEachLive(self, other, [](Component& c, GameObject& o) { c.onTriggerExit(o); });
}

}  // namespace rc

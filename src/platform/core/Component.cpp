/*
 * Keeps a component's enabled state and its routines in step with its object and the World.
 * Enabling and disabling call the callbacks at once on a live, awoken component and otherwise only
 * record the flag. Routines run to their first wait when started, and the rest of their life is
 * driven by resumeRoutines.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/core/internal/WorldImpl.h"
#include "platform/log/Log.h"

namespace rc {

Component::~Component() {
  life_->alive = false;
  if (object_) object_->world().impl_->unregisterComponent(*this);
}

Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (destroyed_ || !object_->isLive() || !awoken_) return;
  // enableCalled_ pairs the callbacks: it is set before onEnable runs, so a handler that disables
  // the component again still gets its onDisable.
  if (enabled && !enableCalled_ && object_->activeInHierarchy()) {
    enableCalled_ = true;
    object_->world().impl_->queueStart(*this);
    onEnable();
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    onDisable();
  }
}

void Component::startRoutine(Routine routine) {
  if (destroyed_ || !object_->activeInHierarchy()) {
    log::warn("startRoutine on an inactive or destroyed component of '{}' ignored", object_->name());
    return;
  }
  routine.resume();
  if (routine.done()) return;
  // Only the step from no routines to one registers the component; later routines join the same
  // list.
  if (routines_.empty()) object_->world().impl_->watchRoutines(*this);
  routines_.push_back(std::move(routine));
}

void Component::stopAllRoutines() { routines_.clear(); }

void Component::resumeRoutines(double now, long frame) {
  // Routines started while resuming (appended to the list) first run in the next pass.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    // A routine resumed earlier in this pass may have destroyed the component.
    if (destroyed_) return;
    if (routines_[i].ready(now, frame)) routines_[i].resume();
  }
  std::erase_if(routines_, [](const Routine& r) { return r.done(); });
}

}  // namespace rc

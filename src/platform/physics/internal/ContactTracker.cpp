/*
 * Compares two sorted lists of touching pairs, one per step, to find which contacts began and
 * which ended. touch() gathers pairs in current_, endStep() sorts them, queues the differences and
 * makes them the next step's previous_, and dispatch() later calls the handlers. Pairs are keyed
 * by ids and the trigger flag, so sorting and matching never depend on object addresses.
 */
#include "platform/physics/internal/ContactTracker.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "platform/core/ContactDispatch.h"

namespace rc {
namespace {

// A handle can still reach an object that is already marked destroyed, so both conditions are
// checked.
bool alive(const Handle<GameObject>& h) {
  const GameObject* o = h.get();
  return o && !o->isDestroyed();
}

void deliver(GameObject& self, GameObject& other, bool collision, bool enter) {
  if (collision) {
    ContactDispatch::collisionEnter(self, other);
  } else if (enter) {
    ContactDispatch::triggerEnter(self, other);
  } else {
    ContactDispatch::triggerExit(self, other);
  }
}

}  // namespace

bool ContactTracker::Pair::keyLess(const Pair& o) const {
  return std::tie(low, high, trigger) < std::tie(o.low, o.high, o.trigger);
}

void ContactTracker::beginStep() { current_.clear(); }

void ContactTracker::touch(std::uint32_t idA, GameObject& a, std::uint32_t idB, GameObject& b, bool trigger) {
  // Ordering by id gives a pair one key whichever way round it is reported: ids 7 and 3 are stored
  // as low 3, high 7, with the objects swapped to match.
  const bool aFirst = idA < idB;
  Pair pair{aFirst ? idA : idB, aFirst ? idB : idA, trigger, {}, {}};
  // Contact points of one pair arrive together; skip repeats before making handles.
  if (!current_.empty() && current_.back().sameKey(pair)) return;
  pair.lowObject = aFirst ? &a : &b;
  pair.highObject = aFirst ? &b : &a;
  current_.push_back(std::move(pair));
}

void ContactTracker::endStep() {
  const auto less = [](const Pair& x, const Pair& y) { return x.keyLess(y); };
  std::sort(current_.begin(), current_.end(), less);
  // touch() only skips a repeat of the pair just before it; sorting brings the remaining repeats
  // together so that unique can drop them.
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Pair& x, const Pair& y) { return x.sameKey(y); }),
                 current_.end());
  // Both lists are sorted: one merge walk finds the pairs that began and those that ended.
  size_t i = 0;
  size_t j = 0;
  while (i < current_.size() || j < previous_.size()) {
    // With current (1,2), (3,4) and previous (1,2), (1,5), the equal pair (1,2) advances both
    // lists silently, (1,5) comes first and has ended, then (3,4) has begun.
    if (j == previous_.size() || (i < current_.size() && current_[i].keyLess(previous_[j]))) {
      queue(current_[i].trigger ? Event::TriggerEnter : Event::CollisionEnter, current_[i]);
      ++i;
    } else if (i == current_.size() || previous_[j].keyLess(current_[i])) {
      // An ended collision is passed over without a report; only trigger pairs have an exit.
      if (previous_[j].trigger) queue(Event::TriggerExit, previous_[j]);
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  // previous_ is now sorted and free of repeats, as the next merge needs. The old list left in
  // current_ is cleared by beginStep().
  std::swap(current_, previous_);
}

void ContactTracker::queue(Event event, const Pair& pair) {
  if (!alive(pair.lowObject) || !alive(pair.highObject)) return;
  auto& list = event == Event::TriggerExit ? exits_ : enters_;
  list.push_back({event, pair.lowObject, pair.highObject});
}

void ContactTracker::dispatch() {
  delivering_.clear();
  // Reports are moved to a separate list before any handler runs, so a handler that leads to
  // changes in exits_ or enters_ cannot disturb this loop.
  delivering_.insert(delivering_.end(), std::make_move_iterator(exits_.begin()),
                     std::make_move_iterator(exits_.end()));
  delivering_.insert(delivering_.end(), std::make_move_iterator(enters_.begin()),
                     std::make_move_iterator(enters_.end()));
  exits_.clear();
  enters_.clear();
  for (const Report& r : delivering_) {
    const bool collision = r.event == Event::CollisionEnter;
    const bool enter = r.event != Event::TriggerExit;
    if (!alive(r.a) || !alive(r.b)) continue;
    deliver(*r.a, *r.b, collision, enter);
    // The first call may have destroyed either object, so both are checked again before the
    // second.
    if (!alive(r.a) || !alive(r.b)) continue;
    deliver(*r.b, *r.a, collision, enter);
  }
  delivering_.clear();
}

void ContactTracker::forgetDead() {
  // A dead pair left here could match a new pair with the same ids and swallow its enter report.
  // erase_if keeps the order, so the list stays sorted for the merge.
  std::erase_if(previous_, [](const Pair& p) { return !alive(p.lowObject) || !alive(p.highObject); });
  const auto dead = [](const Report& r) { return !alive(r.a) || !alive(r.b); };
  std::erase_if(exits_, dead);
  std::erase_if(enters_, dead);
}

}  // namespace rc

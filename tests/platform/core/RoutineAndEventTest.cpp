/*
 * Checks three ways in which a component gets called besides its lifecycle hooks: routines, Event
 * listeners and contact handlers. Routines move on as the world advances, while Event::invoke and
 * ContactDispatch call their handlers directly. Much of it is about lifetime: what becomes of a
 * waiting routine or a listed listener when its object is switched off, marked for destruction or
 * freed, even by another handler in the same round.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ContactDispatch.h"
#include "platform/core/Event.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace rc::test {
namespace {

struct Waiter : Component {
  std::vector<long> frames;
  Routine waitThenMark(float seconds) {
    co_await WaitForSeconds{seconds};
    frames.push_back(Time::frameCount());
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
  }
  // Counts its resumption in `resumed`; its frame holds a copy of `resumed`, so the pointer's use
  // count shows whether the frame still exists.
  Routine countResume(float seconds, std::shared_ptr<int> resumed) {
    co_await WaitForSeconds{seconds};
    ++*resumed;
  }
};

TEST(Routines, AWaitEndsInTheFrameWhoseTimeReachesIt) {
  World world;
  auto& w = world.createObject("w").addComponent<Waiter>();
  world.advance(0.02);  // frame 0 done, time 0.02
  w.startRoutine(w.waitThenMark(0.33f));
  EXPECT_EQ(w.routineCount(), 1);
  // Started at t = 0.02; ends at the first frame with t >= 0.35: frame 16 (t = 0.34) is too early.
  for (int i = 0; i < 16; ++i) world.advance(0.02);
  EXPECT_TRUE(w.frames.empty());
  // Frame 17 has t = 0.36, the first at or past 0.35. NextFrame then resumes the routine exactly
  // one frame later, in 18.
  world.advance(0.02);
  ASSERT_EQ(w.frames.size(), 1u);
  EXPECT_EQ(w.frames[0], 17);
  world.advance(0.02);
  EXPECT_EQ(w.frames, (std::vector<long>{17, 18}));
  EXPECT_EQ(w.routineCount(), 0);
}

TEST(Routines, EndWithTheirComponentAndOnDeactivation) {
  World world;
  GameObject& o = world.createObject("w");
  auto& w = o.addComponent<Waiter>();
  auto resumed = std::make_shared<int>(0);
  w.startRoutine(w.countResume(0.1f, resumed));
  // One pointer here and one in the suspended frame. It falls to 1 on deactivation without an
  // advance, so the frame is destroyed inside setActive.
  EXPECT_EQ(resumed.use_count(), 2);
  o.setActive(false);
  EXPECT_EQ(w.routineCount(), 0);
  EXPECT_EQ(resumed.use_count(), 1);
  o.setActive(true);
  w.startRoutine(w.countResume(0.1f, resumed));
  world.destroy(o);
  // Ten frames make 0.2 s, twice the wait, so a routine that had outlived its component would have
  // resumed by now.
  for (int i = 0; i < 10; ++i) world.advance(0.02);
  EXPECT_EQ(*resumed, 0);              // never resumed past its wait
  EXPECT_EQ(resumed.use_count(), 1);  // its frame went with the component
}

struct Listener : Component {
  int calls = 0;
  Event* event = nullptr;
  void hear() { ++calls; }
  void hearOnce() {
    ++calls;
    // Changes the listener list while invoke is walking it; b, next in the list, must still be
    // called.
    event->detach(this, &Listener::hearOnce);
  }
};

TEST(Events, RunInOrderAndSurviveListenersThatDetachOrDie) {
  World world;
  Event e;
  std::vector<int> order;
  auto& a = world.createObject("a").addComponent<Listener>();
  auto& b = world.createObject("b").addComponent<Listener>();
  a.event = &e;
  e.attach(&a, &Listener::hearOnce);
  e.attach(&b, &Listener::hear);
  bool added = false;
  // A null owner ties the listener to no component. The flag keeps later invokes from attaching
  // yet another one.
  e.attach(nullptr, [&] {
    order.push_back(1);
    if (added) return;
    added = true;
    e.attach(nullptr, [&] { order.push_back(2); });  // hears the next invoke only
  });
  e.invoke();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(order, (std::vector<int>{1}));
  e.invoke();
  EXPECT_EQ(a.calls, 1) << "detached itself during the first call";
  EXPECT_EQ(order, (std::vector<int>{1, 1, 2}));

  world.destroy(b.gameObject());
  e.invoke();  // b is marked: skipped although not freed yet
  // One call from each of the first two invokes and none from the third. b is still readable
  // because only the next advance frees it.
  EXPECT_EQ(b.calls, 2);
  world.advance(0.0);  // b freed
  // Taken once b is freed but before the invoke, so an entry dropped only during the invoke would
  // make the counts differ.
  const int before = e.listenerCount();
  e.invoke();
  EXPECT_EQ(e.listenerCount(), before);
}

TEST(Events, AListenerDestroyingAnotherMidInvokeSkipsIt) {
  World world;
  Event e;
  auto& victim = world.createObject("v").addComponent<Listener>();
  auto& killer = world.createObject("k").addComponent<Listener>();
  // The lambda runs again after the victim is freed; the handle then gives null where a reference
  // would dangle.
  Handle<Listener> target(&victim);
  // Attached first though created second: listeners run in the order they were attached, so the
  // victim is marked before its turn.
  e.attach(&killer, [&] {
    if (Listener* v = target.get()) world.destroy(v->gameObject());
  });
  e.attach(&victim, &Listener::hear);
  e.invoke();
  EXPECT_EQ(victim.calls, 0);
  world.advance(0.0);
  EXPECT_FALSE(target.isValid());
  e.invoke();  // the freed victim is never called
  EXPECT_EQ(e.listenerCount(), 1);
}

TEST(Events, AnEventWithNoListenersDoesNothing) {
  Event e;
  e.invoke();
  EXPECT_EQ(e.listenerCount(), 0);
}

}  // namespace
}  // namespace rc::test

namespace rc::test {
namespace {

struct Smasher : Component {
  int heard = 0;
  void onTriggerEnter(GameObject& other) override {
    ++heard;
    // No frame is running, so other is freed on the spot and the reference is dead on return; the
    // dispatch must notice this before it turns to the second Smasher.
    destroyImmediate(other);
  }
};

TEST(ContactReports, AHandlerThatFreesTheOtherObjectStopsTheReportSafely) {
  World world;
  GameObject& self = world.createObject("self");
  auto& first = self.addComponent<Smasher>();
  auto& second = self.addComponent<Smasher>();
  GameObject& other = world.createObject("other");
  ContactDispatch::triggerEnter(self, other);
  EXPECT_EQ(first.heard, 1);
  EXPECT_EQ(second.heard, 0) << "the other object is gone, so the report ends";
  EXPECT_EQ(world.find("other"), nullptr);
}

}  // namespace
}  // namespace rc::test

/*
 * Checks in which order an event calls its listeners, what happens when they change during a
 * raise, and how long a connection lasts. Listeners write to a Recorder, whose entries show who
 * ran and in what order.
 */
#include <gtest/gtest.h>

#include "platform/scene/Event.h"
#include "support/SceneFixture.h"

namespace {

using engine::Event;
using testing_support::Recorder;

TEST(EventTest, BoundListenersRunFirstThenRunTimeOnesInSubscriptionOrder) {
  Event<int> event;
  Recorder r;
  // Bound and run-time listeners are added alternately, so plain order of adding would give
  // runtime1 first.
  event.SubscribeForever([&](int v) { r.Add("runtime1:" + std::to_string(v)); });
  event.Bind([&](int v) { r.Add("bound1:" + std::to_string(v)); });
  event.SubscribeForever([&](int v) { r.Add("runtime2:" + std::to_string(v)); });
  event.Bind([&](int v) { r.Add("bound2:" + std::to_string(v)); });
  event.Raise(7);
  EXPECT_EQ(r.Entries(),
            (std::vector<std::string>{"bound1:7", "bound2:7", "runtime1:7", "runtime2:7"}));
}

TEST(EventTest, RemovingDuringARaiseIsSafeAndTakesEffectAtOnce) {
  Event<> event;
  Recorder r;
  // Declared ahead of the lambda, which captures both by reference and uses them only when raised,
  // after they have been assigned.
  engine::Connection second;
  engine::Connection first = event.Subscribe([&] {
    r.Add("first");
    second.Disconnect();
    first.Disconnect();  // a listener removing itself
    event.SubscribeForever(r.Callback("added"));
  });
  second = event.Subscribe(r.Callback("second"));
  event.Raise();
  // The second listener, removed before its turn, is skipped, and the one added during the raise
  // waits for the next.
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"first"}));
  r.Clear();
  event.Raise();
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"added"}));
  EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, ScopedConnectionsDisconnectWithTheirOwnerAndMayOutliveTheEvent) {
  Recorder r;
  engine::ScopedConnection outliving;
  {
    Event<> event;
    {
      engine::ScopedConnection scoped = event.Subscribe(r.Callback("scoped"));
      event.Raise();
    }
    event.Raise();
    // Only the raise inside the inner block counted; the second came after the scoped connection
    // had ended.
    EXPECT_EQ(r.Entries().size(), 1u);
    outliving = event.Subscribe(r.Callback("late"));
    EXPECT_TRUE(outliving.Connected());
  }
  // The event died first, and the connection must notice that by itself.
  EXPECT_FALSE(outliving.Connected());
  outliving.Disconnect();  // harmless once the event is gone
}

TEST(EventTest, RaisingWithoutListenersDoesNothing) {
  Event<std::string> event;
  event.Raise("nobody");
  EXPECT_EQ(event.ListenerCount(), 0u);
}

}  // namespace

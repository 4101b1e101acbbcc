/*
 * Exercises events, observable values and the handles that end a subscription. Subscribe returns a
 * Disposable, which the tests keep in a local for as long as the listener must be heard. Listeners
 * record or count their calls, so the final comparison shows both the order and the number of
 * notifications.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/reactive/Observable.h"

namespace tidora {
namespace {

TEST(EventTest, RaisesToListenersUntilTheirHandleEnds) {
    Event<int> event;
    event.Raise(1);  // no listener: nothing happens
    EXPECT_FALSE(event.HasListeners());

    std::vector<int> seen;
    Disposable handle = event.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_TRUE(event.HasListeners());
    event.Raise(2);
    handle.Dispose();
    event.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, ListenersChangedDuringARaiseTakeEffectSafely) {
    Event<> event;
    int first = 0;
    int second = 0;
    int added = 0;
    Disposable secondHandle;
    Disposable addedHandle;
    Disposable firstHandle = event.Subscribe([&] {
        ++first;
        secondHandle.Dispose();  // removed before its turn: not called
        if (!addedHandle.IsActive()) {
            addedHandle = event.Subscribe([&] { ++added; });  // first called by the next raise
        }
    });
    secondHandle = event.Subscribe([&] { ++second; });
    event.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);
    // The first listener runs again but finds addedHandle active, so it subscribes no second copy
    // and added ends at exactly 1.
    event.Raise();
    EXPECT_EQ(added, 1);
}

TEST(EventTest, HandleOutlivingItsEventIsHarmless) {
    Disposable handle;
    {
        Event<> event;
        handle = event.Subscribe([] {});
    }
    handle.Dispose();  // must not touch the freed event (the sanitizer build checks)
    EXPECT_FALSE(handle.IsActive());
}

TEST(EventTest, ListenerMayDestroyTheEventsOwner) {
    struct Owner {
        Event<> event;
    };
    auto owner = std::make_unique<Owner>();
    int after = 0;
    // This listener frees the event while its Raise is still running. The listener subscribed
    // after it must still be called, so the raise cannot lean on the event's own storage once a
    // listener has run.
    Disposable a = owner->event.Subscribe([&] { owner.reset(); });
    Disposable b = owner->event.Subscribe([&] { ++after; });
    owner->event.Raise();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1);
}

TEST(ObservableValueTest, SubscribeGetsCurrentValueThenDistinctChanges) {
    ObservableValue<float> value(0.25f);
    std::vector<float> withCurrent;
    std::vector<float> changesOnly;
    Disposable a = value.Subscribe([&](float v) { withCurrent.push_back(v); });
    Disposable b = value.SubscribeChanges([&](float v) { changesOnly.push_back(v); });
    value = 0.25f;  // equal: nobody is told
    value = 0.55f;
    // Skips the equality check: the second 0.55 reaches both listeners although the value did not
    // change.
    value.SetValueAndForceNotify(0.55f);
    EXPECT_EQ(withCurrent, (std::vector<float>{0.25f, 0.55f, 0.55f}));
    EXPECT_EQ(changesOnly, (std::vector<float>{0.55f, 0.55f}));
}

TEST(ObservableValueTest, WithoutAValueASubscriberWaitsForTheFirstOne) {
    ObservableValue<int> value;
    std::vector<int> seen;
    Disposable a = value.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_FALSE(value.HasValue());
    EXPECT_TRUE(seen.empty());
    value = 0;  // the default value still counts as the first value
    EXPECT_TRUE(value.HasValue());
    EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST(DisposableGroupTest, EndsMembersInOrderOnceAndOnDestruction) {
    std::vector<int> order;
    {
        DisposableGroup group;
        group.Add(Disposable([&] { order.push_back(1); }));
        group += Disposable([&] { order.push_back(2); });
        group.Dispose();
        // The repeat must not end members 1 and 2 again. Member 3, added afterwards, must have
        // ended by the time the block closes.
        group.Dispose();
        group.Add(Disposable([&] { order.push_back(3); }));
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace tidora

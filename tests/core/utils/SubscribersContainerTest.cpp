/*
 * Checks a container that files subscriptions under a key, which is a stage, an object's address
 * or, by default, the container itself, and ends them by key or all together. The fixture hands it
 * subscriptions that log their name when they end, so the tests can compare both which ones ended
 * and in what order. The later tests use real events, subjects and observable values, and look at
 * the source to see that it lost its listener. Destroying the container ends what it still holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utils/SubscribersContainer.h"
#include "platform/reactive/Event.h"
#include "platform/reactive/Observable.h"

namespace tidora {
namespace {

// Subscriptions that write their name to `ended` when they end.
class SubscribersContainerTest : public ::testing::Test {
protected:
    // The name is moved into the action, so it remains available however late the subscription
    // ends.
    Disposable Tracked(std::string name) {
        return Disposable([this, name = std::move(name)] { ended.push_back(name); });
    }

    std::vector<std::string> ended;  // first, so it outlives what the container ends at teardown
    SubscribersContainer container;
};

TEST_F(SubscribersContainerTest, FreeingAKeyEndsOnlyItsSubscriptionsInOrder) {
    // Only the address matters; the value is never read.
    int owner = 0;
    container.Subscribe(Tracked("show 1"), SubscriptionStage::Show);
    container.Subscribe(Tracked("inactive"), SubscriptionStage::Inactive);
    container.Subscribe(Tracked("show 2"), SubscriptionStage::Show);
    container.Subscribe(Tracked("self"));
    container.Subscribe(Tracked("owner"), &owner);
    container.Subscribe(Tracked("show 3"), SubscriptionStage::Show);

    container.FreeSubscribers(SubscriptionStage::Show);
    // The three were added with others in between, yet they end in the order they were added.
    EXPECT_EQ(ended, (std::vector<std::string>{"show 1", "show 2", "show 3"}));

    ended.clear();
    container.FreeSubscribers(&owner);
    // Without an argument this frees only the container's own key, not everything: "inactive" is
    // still counted below.
    container.FreeSubscribers();
    EXPECT_EQ(ended, (std::vector<std::string>{"owner", "self"}));
    EXPECT_EQ(container.Count(SubscriptionStage::Inactive), 1u);
}

TEST_F(SubscribersContainerTest, UnknownKeyDoesNothingAndFreeingTwiceEndsOnce) {
    container.Subscribe(Tracked("show"), SubscriptionStage::Show);
    container.Subscribe(Tracked("none"), SubscriptionStage::None);

    container.FreeSubscribers(SubscriptionStage::Inactive);
    EXPECT_TRUE(ended.empty());
    // Asking to free an unknown key does not create an entry for it.
    EXPECT_FALSE(container.HasKey(SubscriptionStage::Inactive));

    container.FreeSubscribers(SubscriptionStage::Show);
    // The key is still known here but holds nothing, so "show" is not logged again.
    container.FreeSubscribers(SubscriptionStage::Show);
    EXPECT_EQ(ended, std::vector<std::string>{"show"});
}

TEST_F(SubscribersContainerTest, IsEmptyOnceTheOnlyKeyIsFreedAlthoughTheKeyStays) {
    EXPECT_TRUE(container.IsEmpty());
    container.Subscribe(Tracked("show"), SubscriptionStage::Show);
    EXPECT_FALSE(container.IsEmpty());
    container.FreeSubscribers(SubscriptionStage::Show);
    // Emptiness is judged by the subscriptions held, not by the keys: the freed key remains and
    // the container still counts as empty.
    EXPECT_TRUE(container.IsEmpty());
    EXPECT_TRUE(container.HasKey(SubscriptionStage::Show));
}

TEST_F(SubscribersContainerTest, KeysAreToldApart) {
    // Both ints hold 0, so a key that compared values instead of addresses would mix them up.
    int a = 0;
    int b = 0;
    const int* none = nullptr;
    container.Subscribe(Tracked("a"), &a);
    container.Subscribe(Tracked("b"), &b);
    container.Subscribe(Tracked("self"), none);  // a null object is the container's own key
    container.Subscribe(Tracked("stage none"), SubscriptionStage::None);
    EXPECT_EQ(container.Count(nullptr), 1u);
    // The stage None is a key of its own and differs from the null object, although both could
    // pass for "no key".
    EXPECT_EQ(container.Count(SubscriptionStage::None), 1u);
    container.FreeSubscribers(&b);
    // A default key is the same as the container's own key, so it reaches the subscription made
    // with the null pointer.
    container.FreeSubscribers(SubscriberKey{});
    EXPECT_EQ(ended, (std::vector<std::string>{"b", "self"}));
}

TEST_F(SubscribersContainerTest, FreeAllEndsEverythingAndForgetsTheKeys) {
    container.Subscribe(Tracked("show"), SubscriptionStage::Show);
    container.Subscribe(Tracked("inactive"), SubscriptionStage::Inactive);
    container.Subscribe(Tracked("show 2"), SubscriptionStage::Show);
    container.FreeAllSubscribers();
    // Subscriptions end grouped by key: "show 2" was added last but ends before "inactive".
    EXPECT_EQ(ended, (std::vector<std::string>{"show", "show 2", "inactive"}));
    // Unlike freeing a single key, which leaves the key behind, this removes the keys too.
    EXPECT_FALSE(container.HasKey(SubscriptionStage::Show));
    EXPECT_TRUE(container.IsEmpty());
}

TEST_F(SubscribersContainerTest, SubscribingWhileFreeingKeepsTheNewSubscription) {
    // Ending one subscription makes its owner subscribe again under the same key, as a panel that
    // re-binds on hide does: the new one must survive the call that ended the old ones.
    container.Subscribe(Disposable([this] {
                            ended.push_back("old");
                            container.Subscribe(Tracked("new"), SubscriptionStage::Show);
                        }),
                        SubscriptionStage::Show);
    container.FreeSubscribers(SubscriptionStage::Show);
    // The container has to detach the old subscriptions from the key before ending them; otherwise
    // the one added by the running action could be ended or lost with them.
    EXPECT_EQ(ended, std::vector<std::string>{"old"});
    EXPECT_EQ(container.Count(SubscriptionStage::Show), 1u);

    container.FreeAllSubscribers();
    EXPECT_EQ(ended, (std::vector<std::string>{"old", "new"}));
}

TEST(SubscribersContainerObservables, SubscribesToEventsSubjectsAndValuesUntilFreed) {
    SubscribersContainer container;
    Event<int, const std::string&> event;
    Subject<int> subject;
    ObservableValue<int> value(7);
    std::vector<std::string> seen;

    container.Subscribe(
        event, [&](int n, const std::string& s) { seen.push_back(s + std::to_string(n)); },
        SubscriptionStage::Show);
    container.Subscribe(
        subject, [&](const int& n) { seen.push_back("subject" + std::to_string(n)); },
        SubscriptionStage::Show);
    container.Subscribe(
        value, [&](const int& n) { seen.push_back("value" + std::to_string(n)); }, SubscriptionStage::Show);
    // Of the three sources only the observable value holds something to report on subscribing, so
    // the list has one entry before anything is raised.
    EXPECT_EQ(seen, std::vector<std::string>{"value7"});  // told the current value at once

    event.Raise(1, "event");
    subject.OnNext(2);
    value = 3;
    EXPECT_EQ(seen, (std::vector<std::string>{"value7", "event1", "subject2", "value3"}));

    container.FreeSubscribers(SubscriptionStage::Show);
    event.Raise(4, "event");
    subject.OnNext(5);
    value = 6;
    // The three later signals add nothing to the four entries already seen.
    EXPECT_EQ(seen.size(), 4u);
    // The sources have dropped their listeners as well, so the silence does not come from a
    // callback that is still attached but ignored.
    EXPECT_FALSE(event.HasListeners());
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_FALSE(value.HasObservers());
}

TEST(SubscribersContainerObservables, DestroyingTheContainerEndsItsSubscriptions) {
    Subject<int> subject;
    {
        SubscribersContainer container;
        container.Subscribe(subject, [](const int&) {});
        // The inner block ends the container while the subject lives on, so the subject can be
        // asked again afterwards.
        EXPECT_TRUE(subject.HasObservers());
    }
    EXPECT_FALSE(subject.HasObservers());
}

}  // namespace
}  // namespace tidora

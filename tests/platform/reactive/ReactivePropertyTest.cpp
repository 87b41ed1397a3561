/*
 * Checks that a reactive property replays its current value on subscription, then passes on later
 * values only when they differ or are forced. Observers record what they receive, and whole
 * sequences are compared, so a missing, repeated or reordered call shows. Later cases change the
 * property, subscribe or throw from inside a notification.
 */
#include "platform/reactive/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(ReactiveProperty, ReplaysThenNotifiesOnlyOnChangeUnlessForced) {
    ReactiveProperty<int> property(3);
    std::vector<int> seen;
    Subscription subscription = property.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3}));

    // Setting 3 over 3 is silent, 4 is a change, and the forced 4 is delivered although equal: 3,
    // 4, 4.
    property.SetValue(3);
    property.SetValue(4);
    property.SetValueAndForceNotify(4);
    EXPECT_EQ(property.Value(), 4);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 4}));

    ReactiveProperty<std::string> empty;
    EXPECT_EQ(empty.Value(), "");
}

TEST(ReactiveProperty, WhereFiltersTheReplayAndLaterValues) {
    ReactiveProperty<std::optional<std::string>> message;
    std::vector<std::string> shown;
    // The predicate stops the replayed nullopt too, so the observer can dereference m without
    // testing it.
    Subscription subscription =
        message.Where([](const auto& m) { return m.has_value(); }).Subscribe([&](const auto& m) { shown.push_back(*m); });
    EXPECT_TRUE(shown.empty());

    message.SetValue("hello");
    message.SetValue(std::nullopt);
    message.SetValue("again");
    EXPECT_EQ(shown, (std::vector<std::string>{"hello", "again"}));

    subscription.Dispose();
    message.SetValue("ignored");
    EXPECT_EQ(shown.size(), 2u);
}

TEST(ReactiveProperty, SubscriberAddedDuringANotificationGetsOnlyItsReplay) {
    ReactiveProperty<int> property(0);
    std::vector<std::string> calls;
    std::vector<Subscription> added;
    Subscription adder = property.Subscribe([&](int v) {
        // The replay already carries 5, so joining the running pass as well would record new5
        // twice. The handle is kept in added because a destroyed Subscription detaches its
        // observer.
        if (v == 5) added.push_back(property.Subscribe([&](int w) { calls.push_back("new" + std::to_string(w)); }));
    });
    property.SetValue(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"new5"}));
    property.SetValue(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"new5", "new6"}));
}

TEST(ReactiveProperty, NestedSetValueSupersedesTheValueInFlight) {
    ReactiveProperty<int> property(0);
    std::vector<int> seenByFirst;
    std::vector<int> seenByLast;
    Subscription first = property.Subscribe([&](int v) { seenByFirst.push_back(v); });
    Subscription clamp = property.Subscribe([&](int v) {
        // The nested call delivers 10 to all three observers before the outer pass resumes. That
        // pass then drops 50, so last goes from 0 straight to 10.
        if (v > 10) property.SetValue(10);
    });
    Subscription last = property.Subscribe([&](int v) { seenByLast.push_back(v); });
    property.SetValue(50);
    EXPECT_EQ(property.Value(), 10);
    EXPECT_EQ(seenByFirst, (std::vector<int>{0, 50, 10}));
    EXPECT_EQ(seenByLast, (std::vector<int>{0, 10}));  // never the stale 50
}

TEST(ReactiveProperty, ThrowingReplayLeavesNoSubscription) {
    ReactiveProperty<int> property(1);
    int calls = 0;
    // The replay runs inside Subscribe, so its exception leaves through that call and no handle is
    // returned.
    EXPECT_THROW((void)property.Subscribe([&](int) {
        ++calls;
        throw std::runtime_error("replay failed");
    }),
                 std::runtime_error);
    property.SetValue(2);
    EXPECT_EQ(calls, 1);
}

TEST(ReactiveProperty, ThrowingObserverPropagatesAndTheValueIsKept) {
    ReactiveProperty<int> property(0);
    std::vector<int> seen;
    Subscription thrower = property.Subscribe([&](int v) {
        if (v == 1) throw std::runtime_error("observer failed");
    });
    Subscription after = property.Subscribe([&](int v) { seen.push_back(v); });
    // The exception ends the pass before the second observer is reached, so it misses 1, yet 1
    // stays stored.
    EXPECT_THROW(property.SetValue(1), std::runtime_error);
    EXPECT_EQ(property.Value(), 1);
    property.SetValue(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace platform

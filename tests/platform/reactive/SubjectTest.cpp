/*
 * Checks how a subject passes values to its observers and how Subscription handles control their
 * lifetime. Unlike a property, a subject replays nothing: an observer hears only what OnNext sends
 * after it subscribed, in subscription order. Disposing, overwriting or destroying the handle
 * detaches the observer. The harder cases dispose, subscribe, notify, throw or destroy the subject
 * while a notification is running.
 */
#include "platform/reactive/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

TEST(ReactiveSubject, NotifiesInSubscriptionOrderUntilDisposed) {
    Subject<int> subject;
    std::vector<int> calls;
    // The offsets 10 and 20 tell the observers apart in one shared list, so 11 before 21 proves
    // the order as well as the delivery.
    Subscription first = subject.Subscribe([&](int v) { calls.push_back(10 + v); });
    Subscription second = subject.Subscribe([&](int v) { calls.push_back(20 + v); });
    subject.OnNext(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 21}));

    first.Dispose();
    first.Dispose();  // idempotent
    subject.OnNext(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 21, 22}));
}

TEST(ReactiveSubscription, MovesKeepTheObserverAndEndingDisposes) {
    Subject<int> subject;
    int a = 0;
    int b = 0;
    {
        Subscription moved;
        {
            Subscription original = subject.Subscribe([&](int) { ++a; });
            moved = std::move(original);
        }  // the moved-from handle ends without detaching
        subject.OnNext(0);
        EXPECT_EQ(a, 1);

        moved = subject.Subscribe([&](int) { ++b; });  // assignment disposes the previous observer
        subject.OnNext(0);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 1);
    }
    // The handle has left its scope, and its destructor detached the observer, so b stays at 1.
    subject.OnNext(0);
    EXPECT_EQ(b, 1);
}

TEST(ReactiveSubscription, OutlivingItsSourceIsHarmless) {
    Subscription subscription;
    {
        Subject<int> subject;
        // The subject dies before its handle here, so Dispose must cope with a source that is
        // gone. A default-constructed handle, attached to nothing, must accept the call as well.
        subscription = subject.Subscribe([](int) {});
    }
    subscription.Dispose();
    Subscription empty;
    empty.Dispose();
}

TEST(ReactiveSubject, ObserversMayChangeTheListDuringANotification) {
    Subject<int> subject;
    std::vector<std::string> calls;
    // The handles are declared ahead of the observers because the first lambda captures them by
    // reference. They are filled only once Subscribe returns, which works because a subject does
    // not call the observer while subscribing.
    std::optional<Subscription> self;
    std::optional<Subscription> later;
    std::vector<Subscription> added;
    self = subject.Subscribe([&](int v) {
        calls.push_back("self" + std::to_string(v));
        self->Dispose();
        later->Dispose();
        added.push_back(subject.Subscribe([&](int w) { calls.push_back("added" + std::to_string(w)); }));
    });
    later = subject.Subscribe([&](int v) { calls.push_back("later" + std::to_string(v)); });

    subject.OnNext(1);  // `later` is disposed before its turn; `added` is not called for the value in flight
    subject.OnNext(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "added2"}));
}

TEST(ReactiveSubject, NestedNotificationReachesObserversSubscribedSoFar) {
    Subject<int> subject;
    std::vector<int> calls;
    Subscription reentrant = subject.Subscribe([&](int v) {
        calls.push_back(v);
        // The nested pass runs to its end first, giving 2 and 102, and then the outer one resumes
        // with 101. The older value is still delivered, where a property would drop it.
        if (v == 1) subject.OnNext(2);
    });
    Subscription after = subject.Subscribe([&](int v) { calls.push_back(100 + v); });
    subject.OnNext(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 102, 101}));
}

TEST(ReactiveSubject, ObserverMayDestroyTheSubject) {
    auto subject = std::make_unique<Subject<int>>();
    int later = 0;
    // The subject is destroyed while its own OnNext is on the stack, so the running pass must not
    // depend on the subject to reach the next observer.
    Subscription killer = subject->Subscribe([&](int) { subject.reset(); });
    Subscription after = subject->Subscribe([&](int) { ++later; });
    subject->OnNext(1);
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(later, 1);  // the notification in flight completes
}

TEST(ReactiveSubject, ThrowingObserverPropagatesAndStaysSubscribed) {
    Subject<int> subject;
    std::vector<int> calls;
    Subscription thrower = subject.Subscribe([&](int v) {
        calls.push_back(v);
        if (v == 1) throw std::runtime_error("observer failed");
    });
    Subscription after = subject.Subscribe([&](int v) { calls.push_back(100 + v); });
    // The exception cuts the pass short, so 101 is missing from the list. The thrower stays
    // attached and receives 2.
    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    subject.OnNext(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 102}));

    thrower.Dispose();  // disposal still works after the throw
    subject.OnNext(3);
    EXPECT_EQ(calls.back(), 103);
    EXPECT_EQ(calls.size(), 4u);
}

TEST(ReactiveSubject, RefusesEmptyObserversAndPredicates) {
    Subject<int> subject;
    EXPECT_THROW((void)subject.Subscribe({}), std::invalid_argument);
    EXPECT_THROW((void)subject.Where({}), std::invalid_argument);
    // The predicate is valid here, so the refusal comes from subscribing an empty observer to the
    // filtered source.
    EXPECT_THROW((void)subject.Where([](int) { return true; }).Subscribe({}), std::invalid_argument);
}

}  // namespace
}  // namespace platform

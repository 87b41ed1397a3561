#pragma once

#include <functional>

#include "platform/reactive/Subscription.h"

namespace platform {

template <class T>
class WhereObservable;

// A source of values of type T that observers subscribe to.
template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;

    virtual Subscription Subscribe(std::function<void(const T&)> observer) = 0;

    // The values of this source for which the predicate holds. The result refers to this source,
    // which must outlive it; subscriptions made through it belong to this source and outlive the filter.
    WhereObservable<T> Where(std::function<bool(const T&)> predicate);
};

}  // namespace platform

#include "platform/reactive/WhereObservable.h"

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/reactive/IObservable.h"
#include "platform/reactive/ObserverList.h"

namespace platform {

// A value that notifies its subscribers when it changes. A new subscriber first receives the
// current value, then every later notification. Not copyable or movable (filters made by Where
// refer to it). Single-threaded.
template <class T>
class ReactiveProperty final : public IObservable<T> {
public:
    ReactiveProperty() : value_{} {}
    explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return value_; }

    // Notifies only when the new value differs (operator==) from the current one.
    void SetValue(T value) {
        if (value_ == value) return;
        SetValueAndForceNotify(std::move(value));
    }

    void SetValueAndForceNotify(T value) {
        value_ = value;
        // Observers get the local copy, so the property's end cannot pull it from under them; a nested
        // SetValue ends this notification, as the observers still to come get the newer value.
        observers_->NotifyLatest(value);
    }

    Subscription Subscribe(std::function<void(const T&)> observer) override { return observers_->Add(std::move(observer), &value_); }

private:
    T value_;
    std::shared_ptr<detail::ObserverList<T>> observers_ = std::make_shared<detail::ObserverList<T>>();
};

}  // namespace platform

#pragma once

#include <functional>
#include <memory>

#include "platform/reactive/IObservable.h"
#include "platform/reactive/ObserverList.h"

namespace platform {

// Hands every value passed to OnNext to its subscribers, in subscription order. Not copyable or
// movable (filters made by Where refer to it). Single-threaded.
template <class T>
class Subject final : public IObservable<T> {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    Subscription Subscribe(std::function<void(const T&)> observer) override { return observers_->Add(std::move(observer)); }

    void OnNext(const T& value) { observers_->Notify(value); }

private:
    std::shared_ptr<detail::ObserverList<T>> observers_ = std::make_shared<detail::ObserverList<T>>();
};

}  // namespace platform

#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/reactive/IObservable.h"

namespace platform {

// The values of a source that pass a predicate; made by IObservable::Where. Holds a reference to its
// source, which must outlive it.
template <class T>
class WhereObservable final : public IObservable<T> {
public:
    WhereObservable(IObservable<T>& source, std::function<bool(const T&)> predicate) : source_(source), predicate_(std::move(predicate)) {
        if (!predicate_) throw std::invalid_argument("Where: the predicate is empty");
    }

    Subscription Subscribe(std::function<void(const T&)> observer) override {
        if (!observer) throw std::invalid_argument("Subscribe: the observer is empty");
        return source_.Subscribe([predicate = predicate_, observer = std::move(observer)](const T& value) {
            if (predicate(value)) observer(value);
        });
    }

private:
    IObservable<T>& source_;
    std::function<bool(const T&)> predicate_;
};

template <class T>
WhereObservable<T> IObservable<T>::Where(std::function<bool(const T&)> predicate) {
    return WhereObservable<T>(*this, std::move(predicate));
}

}  // namespace platform

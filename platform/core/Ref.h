#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Weak handle to an engine object: reads as null once the object is destroyed.
// Every reference kept across frames from one object to another is a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : life_(object ? object->Life() : nullptr), object_(object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return life_ && life_->alive ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &operator*(); }
    T& operator*() const {
        T* object = Get();
        if (!object) throw MissingReferenceError("The object referred to has been destroyed or was never set");
        return *object;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<const ObjectLife> life_;
    T* object_ = nullptr;
};

}  // namespace platform

#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gamesframework {

// Base of a scene-wide singleton component: the latest one woken is the Instance and destroys the
// one before it; the instance clears itself when destroyed. T names itself by a static kTypeName
// (its full dotted name), which makes the Tag. A derived class that overrides Awake or OnDestroy
// calls these.
template <class T>
class GameSingleton : public platform::Component {
public:
    // The live instance, or null.
    static T* Instance() { return instance_.Get(); }

    // "[" + T's full type name + "] ".
    static const std::string& Tag() {
        static const std::string tag = "[" + std::string(T::kTypeName) + "] ";
        return tag;
    }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* older = instance_.Get(); older && older != self) platform::Object::Destroy(older);
        instance_ = self;
    }

    void OnDestroy() override {
        if (instance_.Get() == static_cast<T*>(this)) instance_ = nullptr;
    }

private:
    static inline platform::Ref<T> instance_;
};

}  // namespace gamesframework

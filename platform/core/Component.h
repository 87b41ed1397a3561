#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

class Container;
class GameObject;
class Transform;

// Identity of a component method used for timed calls ("by name").
using MethodKey = std::array<unsigned char, sizeof(void (Object::*)())>;

template <class T>
MethodKey KeyOf(void (T::*method)()) {
    static_assert(sizeof(method) == sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(method));
    return key;
}

// A behaviour attached to a game object. The hooks run on the main loop in the frame loop's order:
// Awake and OnEnable when the object first becomes active, Start once before the first Update,
// OnDisable and OnDestroy on the way out.
class Component : public Object {
public:
    Component() : Object("") {}
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const { return *transform_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an active object that has woken.
    bool IsActiveAndEnabled() const { return enableCalled_; }

    template <class T>
    T* GetComponent() const;

    // Routines: the first step runs at once; a routine ends with its owner's disabling or destruction.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    // Timed calls of this component's own methods, cancelled when it is destroyed.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        ScheduleInvoke(KeyOf(method), &CallMethod<T>, delay, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float interval) {
        ScheduleInvoke(KeyOf(method), &CallMethod<T>, delay, interval);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        const MethodKey key = KeyOf(method);
        CancelInvokes(&key);
    }
    void CancelInvoke() { CancelInvokes(nullptr); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        const MethodKey key = KeyOf(method);
        return HasInvokes(&key);
    }
    bool IsInvoking() const { return HasInvokes(nullptr); }

    // Host messages: a method that receives a text, addressed by the host through the object's name.
    bool ReceiveMessage(std::string_view method, const std::string& text);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

protected:
    // UI components answer true: adding one gives its object a RectTransform at once.
    virtual bool RequiresRectTransform() const { return false; }
    // The object's layer changed.
    virtual void OnLayerChanged() {}

    template <class T>
    void ListenMessage(std::string method, void (T::*handler)(const std::string&)) {
        T* self = static_cast<T*>(this);
        messages_.push_back({std::move(method), [self, handler](const std::string& text) { (self->*handler)(text); }});
    }

    void DestroyNow() override;

private:
    friend class GameObject;
    friend class ComponentLifecycle;
    friend class BehaviourRegistry;
    friend class ObjectBuilder;

    using InvokeThunk = void (*)(Component&, const MethodKey&);
    using InjectThunk = void (*)(Component&, Container&);

    template <class T>
    static void CallMethod(Component& component, const MethodKey& key) {
        void (T::*method)();
        std::memcpy(&method, key.data(), sizeof(method));
        (static_cast<T&>(component).*method)();
    }

    void ScheduleInvoke(const MethodKey& key, InvokeThunk thunk, float delay, float interval);
    void CancelInvokes(const MethodKey* key);
    bool HasInvokes(const MethodKey* key) const;

    struct MessageHandler {
        std::string method;
        std::function<void(const std::string&)> handler;
    };

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept for hot paths that ask for it often
    InjectThunk inject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroying_ = false;
    size_t registryIndex_ = SIZE_MAX;
    size_t pendingStartIndex_ = SIZE_MAX;
    std::vector<Coroutine> routines_;
    std::vector<MessageHandler> messages_;
};

}  // namespace platform

#include "platform/core/GameObject.h"

namespace platform {

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace platform

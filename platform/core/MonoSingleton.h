#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/di/TypeName.h"

namespace platform {

// Base of a component of which one instance is reachable through Instance(). The last one created
// wins; a root one survives scene loads. A derived class that overrides Awake or OnDestroy calls these.
// Registration is not guarded: components are created on the main loop only.
template <class T>
class MonoSingleton : public Component {
public:
    // The registered instance; when there is none, the first active T in the loaded scenes (then
    // registered), or null.
    static T* Instance() {
        if (T* registered = _instance.Get()) return registered;
        _instance = FindLoaded();
        return _instance.Get();
    }

    // "[" + the full type name of T + "] ": the prefix of the component's log lines.
    const std::string& Tag() const {
        static const std::string tag = "[" + TypeName<T>() + "] ";
        return tag;
    }

    void Awake() override {
        _instance = static_cast<T*>(this);
        if (!GetTransform().Parent()) EngineServices::Current().DontDestroyOnLoad(GetGameObject());
    }

    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance = nullptr;
    }

protected:
    static inline Ref<T> _instance;

private:
    static T* FindLoaded() {
        EngineServices* engine = EngineServices::TryCurrent();
        if (!engine) return nullptr;
        for (Scene* scene : engine->AllScenes()) {
            for (GameObject* root : scene->GetRootGameObjects()) {
                if (T* found = root->GetComponentInChildren<T>()) return found;
            }
        }
        return nullptr;
    }
};

}  // namespace platform

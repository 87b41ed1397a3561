#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/HookCall.h"
#include "platform/core/Ref.h"

namespace platform {

// Calls `call` with each active and enabled component of the object that is a Handler, in
// component order; a failing handler is logged and the others still run. A handler may add or
// destroy components, or destroy the object, meanwhile.
template <class Handler, class Call>
void NotifyHandlers(GameObject& object, const char* hook, const Call& call) {
    const Ref<GameObject> alive(&object);
    const auto& components = object.Components();
    for (size_t i = 0; alive && i < components.size(); ++i) {  // by index: a handler may add components
        Component& component = *components[i];
        if (!component.IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(&component)) CallHook(component, hook, [&] { call(*handler); });
    }
}

}  // namespace platform

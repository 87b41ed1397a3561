#pragma once

#include <exception>
#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/di/TypeName.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {

// Runs one hook of a component; an exception is logged with the component and hook and goes no further,
// so one faulty component never stops the frame loop.
template <class Call>
void CallHook(Component& component, const char* hook, const Call& call) {
    try {
        call();
    } catch (...) {
        EngineLog::Error("Exception in " + DemangleTypeName(typeid(component).name()) + "." + hook + " on '" +
                         component.GetGameObject().Name() + "': " + DescribeError(std::current_exception()));
    }
}

}  // namespace platform

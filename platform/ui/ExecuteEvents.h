#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookCall.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

// One event: the handler method to call and its name for error lines.
template <class Handler, class Data>
struct EventFunction {
    void (Handler::*call)(Data&);
    const char* name;
};

// Sends events to the handlers of objects. A handler is an active and enabled component that
// implements the event's interface; an exception from one is logged and the others still run.
class ExecuteEvents {
public:
    ExecuteEvents() = delete;

    static constexpr EventFunction<IPointerDownHandler, PointerEventData> pointerDownHandler{&IPointerDownHandler::OnPointerDown,
                                                                                             "OnPointerDown"};
    static constexpr EventFunction<IPointerUpHandler, PointerEventData> pointerUpHandler{&IPointerUpHandler::OnPointerUp, "OnPointerUp"};
    static constexpr EventFunction<IPointerClickHandler, PointerEventData> pointerClickHandler{&IPointerClickHandler::OnPointerClick,
                                                                                               "OnPointerClick"};
    static constexpr EventFunction<IInitializePotentialDragHandler, PointerEventData> initializePotentialDrag{
        &IInitializePotentialDragHandler::OnInitializePotentialDrag, "OnInitializePotentialDrag"};
    static constexpr EventFunction<IBeginDragHandler, PointerEventData> beginDragHandler{&IBeginDragHandler::OnBeginDrag, "OnBeginDrag"};
    static constexpr EventFunction<IDragHandler, PointerEventData> dragHandler{&IDragHandler::OnDrag, "OnDrag"};
    static constexpr EventFunction<IEndDragHandler, PointerEventData> endDragHandler{&IEndDragHandler::OnEndDrag, "OnEndDrag"};
    static constexpr EventFunction<IScrollHandler, PointerEventData> scrollHandler{&IScrollHandler::OnScroll, "OnScroll"};
    static constexpr EventFunction<ISelectHandler, BaseEventData> selectHandler{&ISelectHandler::OnSelect, "OnSelect"};
    static constexpr EventFunction<IDeselectHandler, BaseEventData> deselectHandler{&IDeselectHandler::OnDeselect, "OnDeselect"};

    // Calls every handler on the target itself; true when there was one. A null target has none.
    template <class Handler, class Data>
    static bool Execute(GameObject* target, Data& eventData, const EventFunction<Handler, Data>& function) {
        if (!target) return false;
        bool handled = false;
        const auto& components = target->Components();
        for (size_t i = 0; i < components.size(); ++i) {  // by index: a handler may add components
            Component& component = *components[i];
            if (!component.IsActiveAndEnabled()) continue;
            auto* handler = dynamic_cast<Handler*>(&component);
            if (!handler) continue;
            handled = true;
            CallHook(component, function.name, [&] { (handler->*function.call)(eventData); });
        }
        return handled;
    }

    // Sends the event to the nearest object from `root` up that handles it; returns that object.
    template <class Handler, class Data>
    static GameObject* ExecuteHierarchy(GameObject* root, Data& eventData, const EventFunction<Handler, Data>& function) {
        GameObject* target = GetEventHandler<Handler>(root);
        Execute(target, eventData, function);
        return target;
    }

    // The nearest object from `root` up (root included) with a handler of this kind; null when none.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* object = root; object; object = ParentOf(*object)) {
            if (CanHandleEvent<Handler>(*object)) return object;
        }
        return nullptr;
    }

    template <class Handler>
    static bool CanHandleEvent(const GameObject& object) {
        for (const auto& component : object.Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
        }
        return false;
    }

private:
    static GameObject* ParentOf(GameObject& object) {
        Transform* parent = object.GetTransform().Parent();
        return parent ? &parent->GetGameObject() : nullptr;
    }
};

}  // namespace platform

/*
 * Runs the frame's pointer event step and keeps the selected object. The first system in the
 * enabled list is current, and its step hands over to the first enabled input module on its
 * object. A selection change sends deselect to the old object, then select to the new one, with a
 * flag that refuses nested changes. Disabling a system takes it off the list and drops its
 * selection without sending events.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EnabledList.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {
namespace {

constexpr int kBaselineThreshold = 10;
constexpr float kBaselineDpi = 160.0f;

}  // namespace

int EventSystem::DragThresholdForDpi(float dpi) {
    // The negated test also catches NaN, and an infinite dpi must not reach lround.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) return kBaselineThreshold;
    // 320 dpi gives 20 pixels and 240 dpi gives 15; at 5 dpi the result rounds to 0 and is raised
    // to 1.
    return std::max(1, static_cast<int>(std::lround(kBaselineThreshold * dpi / kBaselineDpi)));
}

int EventSystem::DragThreshold() const {
    if (pixelDragThreshold >= 0) return pixelDragThreshold;
    return DragThresholdForDpi(EngineServices::Current().Device().dpi);
}

EventSystem* EventSystem::Current() {
    const std::vector<EventSystem*>& systems = EnabledList<EventSystem>::Items();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::ProcessFrame() {
    EventSystem* current = Current();
    if (!current) return;
    try {
        StandaloneInputModule* module = current->InputModule();
        if (!module) {
            if (!current->warnedNoModule_) {
                EngineLog::Warning("EventSystem on '" + current->GetGameObject().Name() +
                                   "' has no enabled StandaloneInputModule; pointer events are not routed");
                current->warnedNoModule_ = true;
            }
            return;
        }
        module->Process(*current);
    } catch (...) {
        // An exception costs the rest of this step, but does not reach the caller.
        EngineLog::Error("The event system's step failed: " + DescribeError(std::current_exception()));
    }
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (selected == selected_.Get()) return;
    // A handler that changes the selection from within OnSelect or OnDeselect arrives here. Were
    // it let in during the deselect, the outer call would then overwrite its choice.
    if (selecting_) {
        EngineLog::Error("EventSystem.SetSelectedGameObject: a selection change is running; '" +
                         (selected ? selected->Name() : std::string("nothing")) + "' was not selected");
        return;
    }
    selecting_ = true;
    selectEventData_.Reset();
    ExecuteEvents::Execute(selected_.Get(), selectEventData_, ExecuteEvents::deselectHandler);
    // Stored between the two sends: the old object hears its deselect while still selected, and
    // the new one is already current when it hears its select.
    selected_ = selected;
    selectEventData_.Reset();
    ExecuteEvents::Execute(selected, selectEventData_, ExecuteEvents::selectHandler);
    selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    // Compares the nearest select handler from the pressed object upward, so pressing a child that
    // has no such handler keeps its selected parent selected. A press on nothing gives null and
    // clears the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(pressed) != selected_.Get()) SetSelectedGameObject(nullptr);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const StandaloneInputModule* module = InputModule();
    return module && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    const std::vector<BaseRaycaster*>& raycasters = BaseRaycaster::Raycasters();
    for (size_t i = 0; i < raycasters.size(); ++i) raycasters[i]->Raycast(eventData, results);
    // std::sort keeps no order between hits that Compare treats as equal.
    std::sort(results.begin(), results.end(), &BaseRaycaster::Compare);
}

StandaloneInputModule* EventSystem::InputModule() const {
    for (const auto& component : GetGameObject().Components()) {
        auto* module = dynamic_cast<StandaloneInputModule*>(component.get());
        if (module && module->IsActiveAndEnabled()) return module;
    }
    return nullptr;
}

void EventSystem::OnEnable() { EnabledList<EventSystem>::Add(*this); }

void EventSystem::OnDisable() {
    EnabledList<EventSystem>::Remove(*this);
    selected_ = nullptr;
}

}  // namespace platform

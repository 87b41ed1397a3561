/*
 * Holds an on/off state that clicks and setters change through Set, which lets an active group
 * overrule the change before the check mark and listeners are updated. An active toggle is
 * registered with its group; a disabled one is not.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_.Get()) return;
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = group;
    if (!group || !IsActiveAndEnabled()) return;
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (!IsPrimaryButton(eventData) || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = group_.Get()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Set(bool isOn, bool notify) {
    if (isOn == isOn_) return;
    // Stored before the group is asked: the others, being turned off, must find this one on, or
    // the last would switch itself back on.
    isOn_ = isOn;
    ToggleGroup* group = group_.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last toggle on stays on unless the group allows none.
        if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
            isOn_ = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    // A refused switch-off has put isOn_ back to true, which differs from isOn, so listeners hear
    // nothing.
    if (notify && isOn_ == isOn) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* check = graphic.Get()) check->SetEnabled(isOn_);
}

}  // namespace platform

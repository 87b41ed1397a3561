/*
 * Keeps a list of the registered toggles and answers whether one is on; Toggle::Set relies on this
 * to refuse switching off the last one, and calls NotifyToggleOn to turn off the rest.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* toggle) { return toggle->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;                          // the last one may go off too
    const std::vector<Toggle*> toggles = toggles_;  // listeners may change the group
    for (Toggle* toggle : toggles) notify ? toggle->SetIsOn(false) : toggle->SetIsOnWithoutNotify(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy, because listeners run by SetIsOn may register or unregister toggles during the loop.
    // Toggles already off return early from Set and run no event.
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* other : toggles) {
        if (other == &toggle) continue;
        notify ? other->SetIsOn(false) : other->SetIsOnWithoutNotify(false);
    }
}

}  // namespace platform

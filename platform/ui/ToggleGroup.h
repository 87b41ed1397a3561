#pragma once

#include <vector>

#include "platform/ui/UIBehaviour.h"

namespace platform {

class Toggle;

// Keeps at most one of its enabled toggles on.
class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // Turns every toggle of the group off; with notify their OnValueChanged runs.
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns the others off after `toggle` was turned on.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Toggle*> toggles_;  // enabled toggles unregister before they go
};

}  // namespace platform

#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace games::voxel {

// The jump-mode button panel: its jump button presses and releases the virtual button `_name`, and
// the fly switch hands over to the fly panel.
class JumpButtonHandler : public platform::Component {
public:
    std::string _name = "Jump";
    std::string _flyEnable = "FlyEnable";
    platform::Ref<platform::GameObject> _flyMode;

    void SetDownState() const;
    void SetUpState() const;
    // The virtual axis `_name` to +1, 0 and -1.
    void SetAxisPositiveState() const;
    void SetAxisNeutralState() const;
    void SetAxisNegativeState() const;
    // Shows the fly panel, hides this one and presses and releases `_flyEnable`
    // (the controller switches on the release).
    void FlyEnable();
};

}  // namespace games::voxel

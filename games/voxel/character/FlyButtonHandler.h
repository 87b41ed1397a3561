#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace games::voxel {

// The fly-mode button panel: ascend and descend press and release the virtual buttons `_flyUp` and
// `_flyDown`, and the walk switch hands over to the jump panel.
class FlyButtonHandler : public platform::Component {
public:
    std::string _flyUp = "FlyUp";
    std::string _flyDown = "FlyDown";
    std::string _jumpEnable = "JumpEnable";
    platform::Ref<platform::GameObject> _jumpMode;

    // Shows the jump panel, hides this one and presses and releases `_jumpEnable`
    // (the controller switches on the release).
    void JumpEnable();
    void SetAscendDownState() const;
    void SetAscendUpState() const;
    void SetDescendDownState() const;
    void SetDescendUpState() const;
};

}  // namespace games::voxel

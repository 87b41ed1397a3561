#include "games/voxel/character/JumpButtonHandler.h"

#include "platform/core/GameObject.h"
#include "platform/input/VirtualInput.h"

namespace games::voxel {

using platform::VirtualInput;

void JumpButtonHandler::SetDownState() const { VirtualInput::SetButtonDown(_name); }

void JumpButtonHandler::SetUpState() const { VirtualInput::SetButtonUp(_name); }

void JumpButtonHandler::SetAxisPositiveState() const { VirtualInput::SetAxis(_name, 1.0f); }

void JumpButtonHandler::SetAxisNeutralState() const { VirtualInput::SetAxis(_name, 0.0f); }

void JumpButtonHandler::SetAxisNegativeState() const { VirtualInput::SetAxis(_name, -1.0f); }

void JumpButtonHandler::FlyEnable() {
    if (platform::GameObject* flyMode = _flyMode.Get()) flyMode->SetActive(true);
    GetGameObject().SetActive(false);
    // The registry counts a release only after a press: the switch is seen on the next frame but one.
    VirtualInput::SetButtonDown(_flyEnable);
    VirtualInput::SetButtonUp(_flyEnable);
}

}  // namespace games::voxel

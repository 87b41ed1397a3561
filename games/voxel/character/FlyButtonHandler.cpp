#include "games/voxel/character/FlyButtonHandler.h"

#include "platform/core/GameObject.h"
#include "platform/input/VirtualInput.h"

namespace games::voxel {

using platform::VirtualInput;

void FlyButtonHandler::JumpEnable() {
    if (platform::GameObject* jumpMode = _jumpMode.Get()) jumpMode->SetActive(true);
    GetGameObject().SetActive(false);
    // The registry counts a release only after a press: the switch is seen on the next frame but one.
    VirtualInput::SetButtonDown(_jumpEnable);
    VirtualInput::SetButtonUp(_jumpEnable);
}

void FlyButtonHandler::SetAscendDownState() const { VirtualInput::SetButtonDown(_flyUp); }

void FlyButtonHandler::SetAscendUpState() const { VirtualInput::SetButtonUp(_flyUp); }

void FlyButtonHandler::SetDescendDownState() const { VirtualInput::SetButtonDown(_flyDown); }

void FlyButtonHandler::SetDescendUpState() const { VirtualInput::SetButtonUp(_flyDown); }

}  // namespace games::voxel

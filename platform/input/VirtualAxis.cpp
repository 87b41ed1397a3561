/*
 * Forwards to the virtual input registry only while registered_ is true, which takes a successful
 * Register; after a refusal, calling Register again asks once more.
 */
#include "platform/input/VirtualAxis.h"

#include "platform/input/VirtualInput.h"

namespace platform {

bool VirtualAxis::Register() {
    if (!registered_) registered_ = VirtualInput::RegisterVirtualAxis(name_);
    return registered_;
}

void VirtualAxis::Unregister() {
    if (!registered_) return;
    VirtualInput::UnRegisterVirtualAxis(name_);
    registered_ = false;
}

void VirtualAxis::Update(float value) const {
    if (registered_) VirtualInput::SetAxis(name_, value);
}

}  // namespace platform

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

// A pressable UI element. Press() is what a click on it does; it does nothing while the button is
// not interactable or not active.
class Button : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    Event<>& OnClick() { return onClick_; }

    bool Press() {
        if (!interactable_ || !IsActiveAndEnabled()) return false;
        onClick_.Invoke();
        return true;
    }

private:
    bool interactable_ = true;
    Event<> onClick_;
};

}  // namespace platform

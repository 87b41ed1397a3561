#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A pressable UI control: a click (a press and a release on it with no drag between) runs the
// listeners of OnClick in the order they were added.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& OnClick() { return onClick_; }

    // What a click does: runs OnClick. Does nothing (false) while the button is not active and
    // enabled or not interactable.
    bool Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> onClick_;
};

}  // namespace platform

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventInterfaces.h"

namespace games::voxel {

// Runs its listeners when a pointer goes down on its object and when it comes up again: a button
// held rather than clicked.
class PointerPressTrigger : public platform::Component, public platform::IPointerDownHandler, public platform::IPointerUpHandler {
public:
    platform::Event<>& OnPressed() { return onPressed_; }
    platform::Event<>& OnReleased() { return onReleased_; }
    void OnPointerDown(platform::PointerEventData& /*eventData*/) override { onPressed_.Invoke(); }
    void OnPointerUp(platform::PointerEventData& /*eventData*/) override { onReleased_.Invoke(); }

private:
    platform::Event<> onPressed_;
    platform::Event<> onReleased_;
};

}  // namespace games::voxel

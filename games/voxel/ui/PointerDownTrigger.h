#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventInterfaces.h"

namespace games::voxel {

// Runs its listeners when a pointer goes down on its object.
class PointerDownTrigger : public platform::Component, public platform::IPointerDownHandler {
public:
    platform::Event<>& OnPointerDownEvent() { return onPointerDown_; }
    void OnPointerDown(platform::PointerEventData& eventData) override;

private:
    platform::Event<> onPointerDown_;
};

}  // namespace games::voxel

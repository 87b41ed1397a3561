#pragma once

#include "platform/characters/ControllerColliderHit.h"

namespace platform {

// A component on a character controller's object that hears of what the controller's moves run into.
class IControllerColliderHitHandler {
public:
    virtual ~IControllerColliderHitHandler() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

}  // namespace platform

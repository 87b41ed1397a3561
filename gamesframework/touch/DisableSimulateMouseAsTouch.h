#pragma once

#include "platform/core/Component.h"

namespace gamesframework {

// Placed in a scene: when its object starts, touches stop standing in for the mouse.
class DisableSimulateMouseAsTouch : public platform::Component {
public:
    void Start() override;
};

}  // namespace gamesframework

#pragma once

#include "platform/core/Component.h"

namespace games::voxel {

// Makes sure the scene's UI hears pointers: when it wakes and no event system runs, it makes an
// "EventSystem" object with an event system and a standalone input module.
class EventSystemChecker : public platform::Component {
public:
    static constexpr const char* EventSystemName = "EventSystem";

    void Awake() override;
};

}  // namespace games::voxel

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace games::voxel {

// Ends a short-lived effect `_time` seconds (scaled game time) after each time it is enabled: hands
// it back to the scene's pool with `_returnToPool`, else destroys it. (The engine has no particle
// effects yet; the effect's own playback is its components' business.)
class AutoDestroy : public platform::Component {
public:
    // Serialized.
    float _time = 0.0f;
    bool _returnToPool = false;

    void OnEnable() override;

private:
    platform::Routine EndAfterTime();
};

}  // namespace games::voxel

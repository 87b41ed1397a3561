#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/rendering/ParticleSystem.h"

namespace games::voxel {

// Ends a short-lived effect `_time` seconds (scaled game time) after each time it is enabled, which
// plays every particle effect of the object and its children (found when it is created): with
// `_returnToPool` it stops its own effect and hands the object back to the scene's pool, else it
// destroys the object.
class AutoDestroy : public platform::Component {
public:
    // Serialized.
    float _time = 0.0f;
    bool _returnToPool = false;

    void Awake() override;
    void OnEnable() override;

private:
    platform::Routine EndAfterTime();

    platform::Ref<platform::ParticleSystem> _particleSystem;
    std::vector<platform::Ref<platform::ParticleSystem>> _subParticleSystem;
};

}  // namespace games::voxel

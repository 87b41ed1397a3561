#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class ParticleSystem;
}

namespace games::piano {

// The end-of-song particle effect; it stops when the manager is disabled.
class VictoryAnimationManager : public platform::Component {
public:
    platform::Ref<platform::ParticleSystem> _particleSystem;

    void OnDisable() override;
    void PlayBGAnimation();
};

}  // namespace games::piano

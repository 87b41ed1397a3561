#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

namespace games::memory {

// Holds the table's victory particle effect; disabling it stops the effect.
class VictoryAnimationManager : public platform::Component {
public:
    // Scene data.
    platform::Ref<platform::ParticleSystem> _particleSystem;
    platform::Ref<platform::GameObject> _victoryAnimationInstance;

    platform::GameObject* VictoryAnimationInstance() const { return _victoryAnimationInstance.Get(); }

    void OnDisable() override;

    void PlayBGAnimation();
};

}  // namespace games::memory

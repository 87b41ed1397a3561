#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rendering/ParticleSystem.h"

namespace gamesframework {

// Plays its particle system on request (a level won, a pair found).
class SuccessParticles : public platform::Component {
public:
    platform::Ref<platform::ParticleSystem> _particleSystem;

    // Without a particle system: nothing is played, with a log line.
    void Play();
};

}  // namespace gamesframework

/*
 * Starts the referenced particle system, fetching its pointer on each call so that a missing one
 * gives a warning instead of a null access.
 */
#include "gamesframework/visuals/SuccessParticles.h"

#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void SuccessParticles::Play() {
    platform::ParticleSystem* system = _particleSystem.Get();
    if (!system) {
        platform::EngineLog::Warning("SuccessParticles.Play: '" + GetGameObject().Name() + "' has no particle system; nothing played");
        return;
    }
    system->Play();
}

}  // namespace gamesframework

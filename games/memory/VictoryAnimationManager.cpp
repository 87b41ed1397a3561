/*
 * Starts the victory effect on request and stops it when the component is disabled. A missing
 * effect is logged on play but passed over silently on disable, where there is nothing to stop.
 */
#include "games/memory/VictoryAnimationManager.h"

#include "platform/core/GameObject.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/util/EngineLog.h"

namespace games::memory {

void VictoryAnimationManager::OnDisable() {
    if (platform::ParticleSystem* effect = _particleSystem.Get()) effect->Stop();
}

void VictoryAnimationManager::PlayBGAnimation() {
    platform::ParticleSystem* effect = _particleSystem.Get();
    if (!effect) {
        platform::EngineLog::Warning("VictoryAnimationManager on '" + GetGameObject().Name() + "': there is no particle effect to play");
        return;
    }
    effect->Play();
}

}  // namespace games::memory

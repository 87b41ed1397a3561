/*
 * Starts and stops one referenced particle system; while the reference is empty, both calls do
 * nothing.
 */
#include "games/piano/VictoryAnimationManager.h"

#include "platform/rendering/ParticleSystem.h"

namespace games::piano {

void VictoryAnimationManager::OnDisable() {
    if (platform::ParticleSystem* particles = _particleSystem.Get()) particles->Stop();
}

void VictoryAnimationManager::PlayBGAnimation() {
    if (platform::ParticleSystem* particles = _particleSystem.Get()) particles->Play();
}

}  // namespace games::piano

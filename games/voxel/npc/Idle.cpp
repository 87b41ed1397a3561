/*
 * Enabling starts an idle animation and a timer; each update then moves the body at zero speed.
 */
#include "games/voxel/npc/Idle.h"

namespace games::voxel {

namespace {
constexpr int kPercent = 100;
}

void Idle::OnEnable() {
    const float duration = RandomDuration();
    PlayAnimation(RandomElement(_idleAnimations));
    StartCoroutine(IdleTime(duration));
    // The empty test comes first, so no clip is picked from an empty list here.
    if (!_sound.empty() && Random().Range(0, kPercent) < _chanceToPlaySound) PlaySound();
}

void Idle::Update() {
    if (_npcControls) _npcControls->SimpleMove(glm::vec3(0.0f));
}

void Idle::PlaySound() {
    if (_npcControls) _npcControls->PlaySound(RandomElement(_sound));
}

}  // namespace games::voxel

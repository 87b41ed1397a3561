/*
 * Passes animation triggers and the end-of-turn signal from a behaviour to its body, and sends
 * nothing while Init has not yet given it a body.
 */
#include "games/voxel/npc/NPCBehaviour.h"

#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"

namespace games::voxel {

void NPCBehaviour::Construct(logger::TbLogger& logger) { this->logger = &logger; }

void NPCBehaviour::Init(INPC& npcControls) { _npcControls = &npcControls; }

void NPCBehaviour::PlayAnimation(const std::string& animation) {
    // Stored even when there is no body yet, so that PlayCurrentAnimation has a trigger to fire
    // later.
    _stateCurrentAnimation = animation;
    if (_npcControls) _npcControls->PlayAnimation(animation);
}

void NPCBehaviour::PlayCurrentAnimation() {
    if (_npcControls) _npcControls->PlayAnimation(_stateCurrentAnimation);
}

platform::Routine NPCBehaviour::FinishAfter(float time) {
    co_await platform::WaitForSeconds{time};
    if (_npcControls) _npcControls->OnBehaviourFinished(*this);
}

void NPCBehaviour::LogEmptyList() const {
    if (logger) logger->LogWarning("[" + GetGameObject().Name() + "] A behaviour has an empty list to choose from");
}

}  // namespace games::voxel

/*
 * Drives an NPC towards a tagged object by choosing between standing, walking and running from the
 * distance each frame. Start looks the target up once, Move turns and moves the body, and
 * UpdateHeading then stores the rotation that the next frame's Move turns towards.
 */
#include "games/voxel/npc/Follow.h"

#include "games/voxel/npc/NPCSteering.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace games::voxel {

void Follow::Start() {
    _targetRotation = GetTransform().Rotation();
    if (platform::GameObject* target = platform::GameObject::FindWithTag(_tagTarget)) {
        _target = &target->GetTransform();
    } else if (logger) {
        logger->LogError("[" + GetGameObject().Name() + "] There is no target with the following tag: " + _tagTarget);
    }
}

void Follow::OnEnable() { PlayAnimation(_walkAnimation); }

void Follow::Update() {
    if (!_npcControls) return;
    if (!_target) {
        Stand();
        return;
    }
    Move();
    UpdateHeading();
}

void Follow::Move() {
    platform::Transform& body = GetTransform();
    const float distance = glm::distance(_target->Position(), body.Position());
    if (distance <= kStopDistance) {
        Stand();
        return;
    }
    // Both limits belong to the slower choice: exactly 5 units stands, 7 or exactly 10 walks, and
    // anything beyond 10 runs.
    const bool walk = distance <= kRunDistance;
    _speed = walk ? _walkSpeed : _runSpeed;
    PlayAnimation(walk ? _walkAnimation : _runAnimation);
    NPCSteering::TurnTowards(body, _targetRotation, platform::Time::DeltaTime() * _angularSpeed);
    _npcControls->SimpleMove(body.Forward() * _speed);
}

// Also runs while the body stands near the target, so the heading is current when it sets off
// again.
void Follow::UpdateHeading() { _targetRotation = NPCSteering::FacingYaw(_target->Position() - GetTransform().Position(), _targetRotation); }

void Follow::Stand() {
    _speed = 0.0f;
    _npcControls->SimpleMove(glm::vec3(0.0f));
    PlayAnimation(_idleAnimation);
}

}  // namespace games::voxel

/*
 * Steers a walking NPC frame by frame toward one shared target rotation. Update first turns and
 * moves the body, then lets an obstacle ahead replace the target, and last lets the heading timer
 * replace it. Obstacles must be checked before the heading, since the flag set there holds back
 * random headings in the same frame.
 */
#include "games/voxel/npc/Wander.h"

#include "games/voxel/npc/NPCSteering.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace games::voxel {

void Wander::OnEnable() {
    PlayAnimation(_walkAnimation);
    StartCoroutine(WanderTime(RandomDuration()));
}

void Wander::Start() { _targetRotation = GetTransform().Rotation(); }

void Wander::Update() {
    // Move and AvoidObstacles use the controls unchecked, so this test must come first.
    if (!_npcControls) return;
    Move();
    AvoidObstacles();
    UpdateHeading();
}

void Wander::Move() {
    platform::Transform& body = GetTransform();
    // The factor is a share of the turn still left: at speed 2 and 0.02 seconds it is 0.04, so the
    // turn slows as it nears the target.
    NPCSteering::TurnTowards(body, _targetRotation, platform::Time::DeltaTime() * _angularSpeed);
    _npcControls->SimpleMove(body.Forward() * _speed);
}

void Wander::AvoidObstacles() {
    float angle = 0.0f;
    if (NPCSteering::ObstacleAhead(GetTransform(), _lineOfSight, _npcControls->ColliderRadius(), _avoidObstacleDistance, angle)) {
        TurnArround(angle);
    } else {
        _turnArround = false;
    }
}

// The timer is never set back: once the interval has built up, a new heading is chosen every frame.
void Wander::UpdateHeading() {
    const bool inside = IsInsideWanderArea();
    // Outside the area the timer starts from the full interval, so the check below passes at once
    // and the way back replaces even a heading just set by TurnArround.
    const float timer = inside ? _newHeadingUpdateTime : _headingUpdateInterval;
    _newHeadingUpdateTime = timer + platform::Time::DeltaTime();
    if (_newHeadingUpdateTime < _headingUpdateInterval) return;
    if (!inside) {
        RandomTargetPosition();
    } else if (!_turnArround) {
        RandomTargetRotation();
    }
}

bool Wander::IsInsideWanderArea() const {
    const glm::vec3 position = GetTransform().Position();
    const glm::vec3 start = _npcControls ? _npcControls->GetInitialPosition() : position;
    return position.x > start.x - _wanderArea.x && position.x < start.x + _wanderArea.x && position.z > start.z - _wanderArea.y &&
           position.z < start.z + _wanderArea.y;
}

void Wander::RandomTargetRotation() {
    const float yaw = NPCSteering::YawOf(GetTransform());
    _targetRotation = NPCSteering::Yaw(Random().Range(yaw - _maxHeadingChange, yaw + _maxHeadingChange));
}

void Wander::RandomTargetPosition() {
    const glm::vec3 position = GetTransform().Position();
    const glm::vec3 start = _npcControls ? _npcControls->GetInitialPosition() : position;
    // At the start point itself there is no direction to face, and the present target is kept.
    _targetRotation = NPCSteering::FacingYaw(start - position, _targetRotation);
}

bool Wander::ForwardRayCast(float& angleDirection, float xOffset) const {
    return NPCSteering::ForwardRayCast(GetTransform(), _lineOfSight, xOffset, _avoidObstacleDistance, angleDirection);
}

void Wander::TurnArround(float angleDirection) {
    _turnArround = true;
    _targetRotation = NPCSteering::Yaw(angleDirection);
}

}  // namespace games::voxel

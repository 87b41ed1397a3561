#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "games/voxel/npc/NPCBehaviour.h"

namespace games::voxel {

// Walks about inside an area around the NPC's start point for a random time: turns toward a heading
// that changes at random, turns back toward the start point while outside the area, and turns away
// from obstacles ahead.
class Wander : public NPCBehaviour {
public:
    // Serialized.
    float _speed = 5.0f;
    float _angularSpeed = 2.0f;
    float _headingUpdateInterval = 2.0f;  // seconds
    float _maxHeadingChange = 30.0f;      // degrees
    float _avoidObstacleDistance = 5.0f;
    glm::vec2 _wanderArea{5.0f, 5.0f};  // half extents along x and along z
    glm::vec3 _lineOfSight{0.0f, 0.5f, 0.0f};
    std::string _walkAnimation;

    // Plays the walk trigger and starts WanderTime with a random duration.
    void OnEnable() override;
    void Start() override;
    // Move, avoid obstacles, update heading.
    void Update() override;

    platform::Routine WanderTime(float time) { return FinishAfter(time); }
    void Move();
    void AvoidObstacles();
    void UpdateHeading();
    // Strictly inside, on x and z only.
    bool IsInsideWanderArea() const;
    void RandomTargetRotation();
    void RandomTargetPosition();
    bool ForwardRayCast(float& angleDirection, float xOffset) const;
    void TurnArround(float angleDirection);

    glm::quat TargetRotation() const { return _targetRotation; }
    bool IsTurningAround() const { return _turnArround; }

private:
    glm::quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _turnArround = false;
    float _newHeadingUpdateTime = 0.0f;
};

}  // namespace games::voxel

#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "games/voxel/npc/NPCBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace games::voxel {

// Walks after the object with a tag, runs when it is far, and stands when it is near. It never ends
// by itself. It faces its target every frame and so does not steer round obstacles (the turn away
// from one would be overridden in the same frame). Without a target (none had the tag when the scene
// started, or it was destroyed) it stands idle where it is.
class Follow : public NPCBehaviour {
public:
    static constexpr float kStopDistance = 5.0f;
    static constexpr float kRunDistance = 10.0f;

    // Serialized.
    float _walkSpeed = 2.0f;
    float _runSpeed = 4.0f;
    float _angularSpeed = 2.0f;
    std::string _tagTarget;
    std::string _idleAnimation;
    std::string _walkAnimation;
    std::string _runAnimation;

    // Finds the target by its tag.
    void Start() override;
    void OnEnable() override;
    // Move, then face the target.
    void Update() override;

    void Move();
    void UpdateHeading();

    float Speed() const { return _speed; }

private:
    void Stand();

    platform::Ref<platform::Transform> _target;
    glm::quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _speed = 0.0f;
};

}  // namespace games::voxel

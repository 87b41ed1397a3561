#pragma once

#include <glm/gtc/quaternion.hpp>

namespace platform {

class Transform;

// The look of a first-person controller: the virtual axes "Mouse X" and "Mouse Y" (in their units
// per frame, times the sensitivities, in degrees) turn the character about the vertical axis and its
// camera about its own horizontal axis, the camera's pitch held between MinimumX and MaximumX
// (negative looks up). With smoothing, both turn toward their targets by smoothTime × frame time a
// frame instead of at once.
class MouseLook {
public:
    float XSensitivity = 50.0f;
    float YSensitivity = 50.0f;
    bool clampVerticalRotation = true;
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;
    bool smooth = false;
    float smoothTime = 5.0f;

    // The targets start from the character's and the camera's local rotations.
    void Init(const Transform& character, const Transform& camera);
    void LookRotation(Transform& character, Transform& camera);

    glm::quat CharacterTargetRotation() const { return characterTargetRotation_; }
    // The character turns there on the next look update.
    void SetCharacterTargetRotation(glm::quat rotation) { characterTargetRotation_ = rotation; }
    // The character's target becomes the rotation of the Euler angles (degrees); the camera's pitch
    // target is left as it is.
    void ForceOrientation(glm::vec3 eulerDegrees);
    glm::quat CameraTargetRotation() const { return cameraTargetRotation_; }

private:
    glm::quat ClampPitch(glm::quat rotation) const;

    glm::quat characterTargetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat cameraTargetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform

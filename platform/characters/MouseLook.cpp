/*
 * Adds each frame's mouse movement to two stored target rotations, then copies them onto the
 * transforms or eases toward them. Init comes first: LookRotation builds on the stored targets, so
 * without it the view would turn from the identity rotation.
 */
#include "platform/characters/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/VirtualInput.h"
#include "platform/math/Rotation.h"

namespace platform {

namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kRight{1.0f, 0.0f, 0.0f};

}  // namespace

void MouseLook::Init(const Transform& character, const Transform& camera) {
    characterTargetRotation_ = character.LocalRotation();
    cameraTargetRotation_ = camera.LocalRotation();
}

void MouseLook::LookRotation(Transform& character, Transform& camera) {
    const float yaw = VirtualInput::GetAxis("Mouse X") * XSensitivity;
    const float pitch = VirtualInput::GetAxis("Mouse Y") * YSensitivity;
    characterTargetRotation_ = characterTargetRotation_ * glm::angleAxis(glm::radians(yaw), kUp);
    cameraTargetRotation_ = cameraTargetRotation_ * glm::angleAxis(glm::radians(-pitch), kRight);
    if (clampVerticalRotation) cameraTargetRotation_ = ClampPitch(cameraTargetRotation_);
    if (!smooth) {
        character.SetLocalRotation(characterTargetRotation_);
        camera.SetLocalRotation(cameraTargetRotation_);
        return;
    }
    // Capped at 1 so that a long frame lands on the target: with smoothTime 5, a 0.3 s frame would
    // give 1.5 and overshoot.
    const float step = std::clamp(smoothTime * Time::DeltaTime(), 0.0f, 1.0f);
    character.SetLocalRotation(glm::slerp(character.LocalRotation(), characterTargetRotation_, step));
    camera.SetLocalRotation(glm::slerp(camera.LocalRotation(), cameraTargetRotation_, step));
}

void MouseLook::ForceOrientation(glm::vec3 eulerDegrees) { characterTargetRotation_ = Euler(eulerDegrees); }

// The camera's target is a turn about its horizontal axis only: its angle is clamped.
glm::quat MouseLook::ClampPitch(glm::quat rotation) const {
    // A quaternion and its negative are the same turn; a non-negative w keeps the angle within
    // -180..180. A 270 degree turn thus reads as -90 and is clamped from there.
    if (rotation.w < 0.0f) rotation = -rotation;
    const float angle = glm::degrees(2.0f * std::atan2(rotation.x, rotation.w));
    return glm::angleAxis(glm::radians(std::max(MinimumX, std::min(angle, MaximumX))), kRight);
}

}  // namespace platform

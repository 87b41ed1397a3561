/*
 * Answers the main camera's contact by starting the flash and then placing it; a flash already
 * running is neither restarted nor moved.
 */
#include "games/voxel/effects/ForceField.h"

#include "games/voxel/effects/EnergyFieldFX.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/Camera.h"

namespace games::voxel {

void ForceField::OnTriggerEnter(platform::Collider& other) {
    if (!other.GetGameObject().CompareTag(platform::Camera::kMainCameraTag)) return;
    if (!_fieldFx || !_fieldFx->Play()) return;
    const glm::vec3 wall = GetTransform().Position();
    const glm::vec3 camera = other.GetTransform().Position();
    platform::Transform& effect = _fieldFx->GetTransform();
    // For an x-aligned wall at x 64 and a camera at (63, 10, 20), the default offset puts the
    // flash at (64, 10.4, 20).
    effect.SetPosition({_xAligned ? wall.x : camera.x, camera.y + _heightOffset, _xAligned ? camera.z : wall.z});
    effect.SetEulerAngles({90.0f, _xAligned ? 90.0f : 180.0f, 0.0f});
}

}  // namespace games::voxel

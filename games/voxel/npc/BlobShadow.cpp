/*
 * Casts a ray down after the frame's updates and fits the shadow disc to the hit, or scales it to
 * zero on a miss.
 */
#include "games/voxel/npc/BlobShadow.h"

#include <algorithm>

#include "games/voxel/npc/NPCSteering.h"

namespace games::voxel {

void BlobShadow::Start() { _initialScale = GetTransform().LocalScale().x; }

void BlobShadow::LateUpdate() {
    if (!_model) return;
    platform::Transform& self = GetTransform();
    platform::RaycastHit hit;
    if (!NPCSteering::RaycastFrom(self, self.Position(), glm::vec3(0.0f, -1.0f, 0.0f), kReach, hit)) {
        _model->SetLocalScale(glm::vec3(0.0f));
        return;
    }
    // The larger value as divisor caps the scale at 1: with _initialScale 0.5, a distance of 0.3
    // gives 1 and 2.0 gives 0.25.
    _model->SetLocalScale(glm::vec3(_initialScale / std::max(hit.distance, _initialScale)));
    _model->SetPosition(hit.point + glm::vec3(0.0f, kLift, 0.0f));
}

void BlobShadow::SetAmbientLight(float light) {
    if (_material) _material->SetFloat(kAlpha, light * kAlphaPerLight);
}

}  // namespace games::voxel

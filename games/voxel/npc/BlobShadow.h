#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Material.h"

namespace games::voxel {

// A soft round shadow on the ground under an NPC: each frame a ray from this object straight down
// (at most kReach units, leaving out the NPC's own colliders) places the disc `_model` just above what
// it hits, smaller the farther down that is, and hides it over a deeper drop. It fades with the light
// the NPC stands in.
class BlobShadow : public platform::Component {
public:
    static constexpr float kReach = 20.0f;
    static constexpr float kLift = 0.15f;
    static constexpr float kAlphaPerLight = 0.5f;
    static constexpr const char* kAlpha = "_Alpha";

    // Serialized.
    platform::Ref<platform::Transform> _model;
    std::shared_ptr<platform::Material> _material;

    // _initialScale is this object's local x scale.
    void Start() override;
    // After the body's move.
    void LateUpdate() override;

    // "_Alpha" of the material = light × 0.5.
    void SetAmbientLight(float light);

private:
    float _initialScale = 1.0f;
};

}  // namespace games::voxel

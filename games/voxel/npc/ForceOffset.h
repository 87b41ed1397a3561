#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace games::voxel {

// Pins its object at a fixed offset from where it was made, after the animations of every frame have
// moved it.
class ForceOffset : public platform::Component {
public:
    // Serialized.
    glm::vec3 _offset{0.0f};

    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec3 _initialPosition{0.0f};
};

}  // namespace games::voxel

#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace platform {
class Material;
}

namespace games::voxel {

// The energy wall's flash: Play shows this object and dissolves its material ("_Dissolved" from 0 past
// 1 at _speed a second), then hides it. One flash at a time.
class EnergyFieldFX : public platform::Component {
public:
    // Scene data.
    std::shared_ptr<platform::Material> _material;
    // Dissolve progress per second.
    float _speed = 1.0f;

    // False, changing nothing, while a flash runs.
    bool Play();
    bool Animating() const { return animating_; }

    void Update() override;

private:
    float progress_ = 0.0f;
    bool animating_ = false;
};

}  // namespace games::voxel

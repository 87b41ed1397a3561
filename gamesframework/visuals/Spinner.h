#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace gamesframework {

// Turns its object by _spin (Euler degrees about its local axes) every frame: a step per frame, not
// per second. Every enable and disable puts the object back to no local rotation.
class Spinner : public platform::Component {
public:
    glm::vec3 _spin{0.0f};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ResetRotation();
};

}  // namespace gamesframework

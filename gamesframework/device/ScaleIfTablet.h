#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace gamesframework {

// Gives its object another local scale on tablets, once, when it starts.
class ScaleIfTablet : public platform::Component {
public:
    // The local scale to use on a tablet.
    glm::vec3 _scale{1.0f, 1.0f, 1.0f};

    void Start() override;
};

}  // namespace gamesframework

#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace games::coloringbook {

// Warms up the scene's shaders when its object wakes, so the first frame that draws them does not
// pay for it.
class ShaderManager : public platform::Component {
public:
    std::vector<std::string> shaderVariantCollection;  // shader names

    void Awake() override;
};

}  // namespace games::coloringbook

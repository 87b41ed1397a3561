#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/ui/BaseMeshEffect.h"

namespace platform {

// Draws the graphic's geometry four more times under it, moved by effectDistance to each diagonal, in
// effectColor (its alpha times the graphic's), so a text gets an outline of that colour.
class Outline : public BaseMeshEffect {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};  // local units

    void ModifyMesh(std::vector<UIVertex>& vertices) const override;
};

}  // namespace platform

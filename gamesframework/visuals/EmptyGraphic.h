#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"

namespace gamesframework {

// A UI graphic that draws nothing but stays a ray target of its canvas: it catches taps over its
// rectangle.
class EmptyGraphic : public platform::Graphic {
public:
    EmptyGraphic() : platform::Graphic(platform::Color{1.0f, 1.0f, 1.0f, 1.0f}) {}

    void PopulateMesh(std::vector<platform::UIVertex>& /*vertices*/) const override {}
};

}  // namespace gamesframework

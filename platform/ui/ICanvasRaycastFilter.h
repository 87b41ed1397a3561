#pragma once

#include <glm/vec2.hpp>

namespace platform {

class Camera;

// A component beside a graphic that narrows where a pointer hits it (a button whose picture is
// partly transparent): the graphic is hit only where every enabled filter on its object agrees.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace platform

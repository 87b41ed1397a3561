#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/UIBehaviour.h"

namespace platform {

class Camera;

// Clips the graphics on its object and below it to its rectangle, typically a scroll view's viewport:
// they take no pointer outside it (Graphic::Raycast), and a renderer draws them only within it
// (Graphic::ClipRect, Graphic::IsCulled). Masks inside one another clip to the intersection of their
// rectangles. Enabling, disabling or moving a mask in the hierarchy takes effect at once.
class RectMask2D : public UIBehaviour {
public:
    // Whether the screen point falls within the mask's rectangle (its minimum edges in, its maximum
    // edges out).
    bool ContainsScreenPoint(glm::vec2 screenPoint, const Camera* eventCamera = nullptr) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform

#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/physics2d/Bounds2D.h"

namespace platform {

// A 2D shape in the world's xy plane, placed by its object's transform (z ignored) and `offset`
// (in the object's local units). Queries find it while it is active and enabled; triggers included.
// Subclasses that override OnEnable or OnDisable call the base version.
class Collider2D : public Component {
public:
    glm::vec2 offset{0.0f};
    bool isTrigger = false;

    // The smallest axis-aligned box around the shape, in world units.
    virtual Bounds2D Bounds() const = 0;
    // Whether the world point lies in the shape (its edge included).
    virtual bool OverlapPoint(glm::vec2 point) const = 0;

    // The order in which colliders were enabled, for stable query results.
    uint64_t EnableOrder() const { return enableOrder_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t enableOrder_ = 0;
};

}  // namespace platform

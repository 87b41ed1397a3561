#pragma once

#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/physics2d/RaycastHit2D.h"

namespace platform {

class Collider2D;

// Point queries over the active and enabled 2D colliders. Where several colliders hold the point,
// the one nearest a camera looking along +z (the lowest world z) comes first, then the one enabled
// first. A layer mask has bit n set for objects on layer n.
class Physics2D {
public:
    static constexpr int kAllLayers = ~0;

    Physics2D() = delete;

    // The first collider holding the point; null when none.
    static Collider2D* OverlapPoint(glm::vec2 point, int layerMask = kAllLayers);
    // Every collider holding the point, in query order, into `results` (cleared first; its storage is
    // reused). Returns the count.
    static int OverlapPointNonAlloc(glm::vec2 point, std::vector<Collider2D*>& results, int layerMask = kAllLayers);
    // A ray of zero length (direction (0, 0)) finds the first collider holding the origin. A ray
    // along a direction needs the 2D physics engine: it is refused with an error line and finds nothing.
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kAllLayers);

    // The active and enabled colliders, in the order they were enabled.
    static const std::vector<Collider2D*>& Colliders();

private:
    friend class Collider2D;
    static void Add(Collider2D& collider);
    static void Remove(Collider2D& collider);
};

}  // namespace platform

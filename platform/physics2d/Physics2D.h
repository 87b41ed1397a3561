#pragma once

#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/physics2d/RaycastHit2D.h"

namespace platform {

class Collider2D;

// The running engine's 2D physics world: its settings and its queries. Queries see the active and
// enabled colliders (triggers included) as the scene stands when they are asked. Where several
// colliders are found, the one nearest a camera looking along +z (the lowest world z) comes first,
// then the one enabled first. A layer mask has bit n set for objects on layer n. Bad input (a value
// that is not finite, a layer outside 0..31, a size of zero or less) gets an error line and finds
// nothing or changes nothing.
class Physics2D {
public:
    static constexpr int kAllLayers = ~0;
    // How far a ray of infinite distance reaches.
    static constexpr float kMaxRayMeters = 100000.0f;

    Physics2D() = delete;

    // In scene units per second squared; (0, -9.81) at first.
    static glm::vec2 Gravity();
    static void SetGravity(glm::vec2 gravity);
    // Scene units in a metre of the simulation, 1 at first. Box2D is tuned for moving objects of
    // 0.1 to 10 m that move less than 2 m a step, so a scene measured in pixels sets, say, 100.
    static float UnitsPerMeter();
    static void SetUnitsPerMeter(float unitsPerMeter);
    // Colliders of two ignored layers pass through each other; their contacts end at the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Brings the world up to date with moved transforms and changed colliders (each step and query
    // does it first).
    static void SyncTransforms();

    // The first collider holding the point; null when none.
    static Collider2D* OverlapPoint(glm::vec2 point, int layerMask = kAllLayers);
    // Every collider holding the point, in query order, into `results` (cleared first; its storage is
    // reused). Returns the count.
    static int OverlapPointNonAlloc(glm::vec2 point, std::vector<Collider2D*>& results, int layerMask = kAllLayers);
    // The colliders overlapping a circle, or a box of `size` turned by `angle` degrees about its centre.
    static Collider2D* OverlapCircle(glm::vec2 center, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius, int layerMask = kAllLayers);
    static Collider2D* OverlapBox(glm::vec2 center, glm::vec2 size, float angle, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle, int layerMask = kAllLayers);
    // The first collider along the ray within `distance` (scene units). A ray does not see a shape
    // it starts inside. A ray of zero direction is a point query: it finds the first collider holding
    // the origin, with the hit at the origin.
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kAllLayers);
    // Every collider along the ray, nearest first, each once.
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                                float distance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers);

    // The active and enabled colliders, in the order they were enabled.
    static const std::vector<Collider2D*>& Colliders();
};

}  // namespace platform

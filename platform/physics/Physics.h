#pragma once

#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Ray.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

// Whether a query finds triggers: as QueriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// A solid collider a capsule overlaps, and how to leave it: moving the capsule `distance` along the
// unit `direction` parts them.
struct Penetration {
    Collider* collider = nullptr;
    glm::vec3 direction{0.0f};
    float distance = 0.0f;
};

// The running engine's 3D physics world: its settings and its queries. Queries see the active and
// enabled colliders as the scene stands when they are asked. A layer mask has bit n set for objects
// on layer n; rays and casts leave out the "Ignore Raycast" layer unless their mask asks for it. A
// ray or cast does not see a collider it starts inside. Where several colliders are found, the
// nearest comes first, then the one enabled first. Bad input (a value that is not finite, a
// layer outside 0..31, a size below zero) gets an error line and finds nothing or changes nothing.
class Physics {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr int kIgnoreRaycastLayer = 1 << LayerMask::kIgnoreRaycast;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // How far a ray or cast of infinite distance reaches.
    static constexpr float kMaxDistance = 100000.0f;

    Physics() = delete;

    // In scene units per second squared; (0, -9.81, 0) at first. A change wakes resting bodies.
    static glm::vec3 Gravity();
    static void SetGravity(glm::vec3 gravity);
    // Whether queries find triggers when they leave it to this setting; true at first.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Colliders of two ignored layers pass through each other; their contacts end at the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Brings the world up to date with moved transforms and changed colliders (each step and query
    // does it first).
    static void SyncTransforms();

    // The first collider along the ray within `maxDistance`; `hit` is cleared when there is none.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first, each once (a mesh at its nearest triangle).
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first collider a ball of `radius` meets, swept from `origin` along `direction`; the
    // distance is how far the ball's centre travelled.
    static bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same for a capsule whose end balls of `radius` are centred on point1 and point2; `ignored`
    // (a controller's own collider) is left out, with the colliders on its object and below it.
    static bool CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction, RaycastHit& hit,
                            float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal, const Collider* ignored = nullptr);

    // The colliders overlapping a ball, a box of half size `halfExtents` turned by `orientation`, or
    // a capsule, in query order.
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation = glm::quat(1, 0, 0, 0),
                                             int layerMask = kAllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(glm::vec3 point1, glm::vec3 point2, float radius, int layerMask = kAllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                                 const Collider* ignored = nullptr);
    // Each solid collider in the mask the capsule overlaps, with the way out of its deepest
    // overlap, deepest first, into `results` (cleared first; its storage is reused). Triggers and
    // `ignored`, with the colliders on its object and below it, are left out. Returns the count.
    static int ComputeCapsulePenetrations(glm::vec3 point1, glm::vec3 point2, float radius, std::vector<Penetration>& results,
                                          int layerMask = kAllLayers, const Collider* ignored = nullptr);

    // The active and enabled colliders, in the order they were enabled.
    static const std::vector<Collider*>& Colliders();
};

}  // namespace platform

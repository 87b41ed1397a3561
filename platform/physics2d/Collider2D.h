#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/physics2d/Bounds2D.h"
#include "platform/physics2d/PhysicsMaterial2D.h"

namespace platform {

class ColliderBinding2D;
class Rigidbody2D;
class ShapeBuilder2D;

// A 2D shape in the world's xy plane, placed by its object's transform (z ignored) and `offset`
// (in the object's local units). While it is active and enabled it takes part in the physics world
// and queries find it, triggers included. It moves with the nearest active and enabled Rigidbody2D
// on its object or above it; without one it is static and follows its transform. Its values may
// change at any time: the simulation and the queries see them from the next step or query on.
// Subclasses that override OnEnable or OnDisable call the base version.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    glm::vec2 offset{0.0f};
    // Overlaps others without pushing them; raises trigger events instead of collisions.
    bool isTrigger = false;
    // Null: the default material.
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

    // The smallest axis-aligned box around the shape, in world units.
    virtual Bounds2D Bounds() const = 0;
    // Whether the world point lies in the shape (its edge included).
    virtual bool OverlapPoint(glm::vec2 point) const = 0;

    // The order in which colliders were enabled, for stable query results.
    uint64_t EnableOrder() const { return enableOrder_; }
    // The body it moves with; null while it is static (or not active and enabled).
    Rigidbody2D* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // What a subclass's shape is made of besides the placement and the fields above; a change
    // rebuilds the shape.
    struct ShapeParameters {
        glm::vec2 size{0.0f};
        float radius = 0.0f;
        uint64_t revision = 0;
    };
    virtual ShapeParameters Parameters() const = 0;
    // Adds the shape in the collider's local units, `offset` included. Values of the collider's own
    // that make no shape are logged here (a change of them rebuilds, so once each) and add nothing.
    virtual void AddShapes(ShapeBuilder2D& shapes) const = 0;

private:
    friend class ColliderBinding2D;
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;

    uint64_t enableOrder_ = 0;
    std::unique_ptr<ColliderBinding2D> binding_;  // while active and enabled
};

}  // namespace platform

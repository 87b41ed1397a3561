#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/rendering/Bounds.h"

class btCollisionShape;

namespace platform {

class ColliderBinding;
class Rigidbody;

// A 3D shape placed by its object's transform (its position, rotation and scale). While it is
// active and enabled it takes part in the physics world and queries find it. It moves with the
// nearest active and enabled Rigidbody on its object or above it; without one it is static and
// follows its transform. Its values may change at any time: the simulation and the queries see them
// from the next step or query on. Subclasses that override OnEnable or OnDisable call the base
// version.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Overlaps others without pushing them; raises trigger events instead of collisions.
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Null: the default material. Its values may change while it is set.
    const std::shared_ptr<PhysicMaterial>& SharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);

    // The smallest axis-aligned box around the shape, in world units.
    Bounds GetBounds() const;
    // The order in which colliders were enabled, for stable event and query order.
    uint64_t EnableOrder() const { return enableOrder_; }
    // The body it moves with; null while it is static (or not active and enabled).
    Rigidbody* AttachedRigidbody() const;
    // A collider that moves itself (a character controller) meets triggers and bodies as the
    // collider of a kinematic body does.
    virtual bool MovesItself() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // What a subclass's shape is made of besides its placement; a change builds the shape again.
    struct ShapeParameters {
        glm::vec3 size{0.0f};
        float radius = 0.0f;
        float height = 0.0f;
        int direction = 0;
        bool convex = false;
        uint64_t revision = 0;

        friend bool operator==(const ShapeParameters&, const ShapeParameters&) = default;
    };
    virtual ShapeParameters Parameters() const = 0;
    // The shape's centre in the object's local units.
    virtual glm::vec3 LocalCenter() const { return glm::vec3(0.0f); }
    // The box around the shape in the object's local units.
    virtual Bounds LocalBounds() const = 0;
    // The shape around LocalCenter, its axes the object's, sized by the object's world `scale`;
    // `convex` when a dynamic body carries it. Null when the collider's values make no shape (they
    // are logged here: a change of them rebuilds, so once each).
    virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale, bool convex) const = 0;
    // Whether Parameters or LocalCenter read public fields, which every step and query then compare.
    // A subclass whose values change only through its operations answers false and calls ValuesChanged.
    virtual bool ReadsPublicFields() const { return true; }
    // The shape's values changed: the next step or query builds it again.
    void ValuesChanged();

    void OnLayerChanged() override;

private:
    friend class ColliderBinding;
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool isTrigger_ = false;
    std::shared_ptr<PhysicMaterial> sharedMaterial_;
    uint64_t enableOrder_ = 0;
    std::unique_ptr<ColliderBinding> binding_;  // while active and enabled
};

}  // namespace platform

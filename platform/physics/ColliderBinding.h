#pragma once

#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Pose.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace platform {

class Rigidbody;

// A collider's shape in the Bullet world. A solid collider that a body carries is a child of the
// body's compound shape; any other (a static collider, a trigger, a collider that moves itself) has a
// collision object of its own that follows its transform. The binding follows the collider: it moves
// to another body when the nearest one changes, builds the shape again when its values, its scale,
// the trigger flag or the kind of its body change, places it when it moves, and pairs it anew when
// its object's layer changes. Whatever it leaves or reaches is woken.
class ColliderBinding {
public:
    explicit ColliderBinding(Collider& collider);
    ~ColliderBinding();
    ColliderBinding(const ColliderBinding&) = delete;
    ColliderBinding& operator=(const ColliderBinding&) = delete;

    Rigidbody* Body() const { return body_; }
    // Null while the collider's values make no shape.
    const btCollisionShape* Shape() const { return shape_.get(); }
    // Null for a solid collider that a body carries.
    const btCollisionObject* OwnObject() const { return own_.get(); }
    void Refresh();
    // Refresh, skipped while the collider stands where it stood at the last refresh with the same
    // centre, values and body kind (the material and the layer are still applied): a scene's static
    // colliders cost next to nothing at each query's sync.
    void Sync();

private:
    struct Built {
        Collider::ShapeParameters parameters;
        glm::vec3 scale{1.0f};
        bool isTrigger = false;
        bool convex = false;
        bool carried = false;       // a child of the body's compound shape
        bool movedByMover = false;  // without a body, under a collider that moves itself
    };

    Rigidbody* FindBody() const;
    // An enabled collider that moves itself (a character controller) on an object above this one's.
    bool UnderMover() const;
    Built Describe(const Rigidbody* body) const;
    void Attach(Rigidbody* body, const Built& wanted);
    void Detach();
    void Place();
    void ApplyMaterial();
    void ApplyLayer();
    // Where the shape stands: in the world, or in its body for a carried one.
    Pose WorldPlacement() const;
    Pose PlacementInBody() const;
    static bool Same(const Built& a, const Built& b);

    Collider& collider_;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> own_;
    std::optional<Built> built_;
    uint64_t refreshedChange_ = 0;  // the transform's change count at the last refresh
    glm::vec3 refreshedCenter_{0.0f};
    Pose placed_;
    std::optional<PhysicMaterial> material_;
    int layer_ = 0;
};

}  // namespace platform

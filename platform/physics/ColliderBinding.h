#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/core/TransformWatcher.h"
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
// its object's layer changes. Whatever it leaves or reaches is woken. It refreshes only when told
// that something it reads changed (its transform, the collider's values or layer, its body's kind, a
// mover above it): it asks the world for a refresh at the next sync. A collider whose values are
// public fields, or whose material may change, is polled by every sync instead.
class ColliderBinding final : public TransformWatcher {
public:
    explicit ColliderBinding(Collider& collider);
    ~ColliderBinding();
    ColliderBinding(const ColliderBinding&) = delete;
    ColliderBinding& operator=(const ColliderBinding&) = delete;

    Rigidbody* Body() const { return body_; }
    uint64_t EnableOrder() const { return collider_.EnableOrder(); }
    // Null while the collider's values make no shape.
    const btCollisionShape* Shape() const { return shape_.get(); }
    // Null for a solid collider that a body carries.
    const btCollisionObject* OwnObject() const { return own_.get(); }
    // Brings the shape up to date now.
    void Refresh();
    // The world's sync takes it off its list of pending refreshes: refreshes it if still stale.
    void RefreshQueued();
    // For a polled binding: marks it stale where the collider's public values changed since the last
    // refresh, and otherwise applies its material's new values.
    void Poll();
    // The next sync refreshes: something it reads changed.
    void MarkStale();
    // Whether every sync polls it.
    bool Polled() const { return polled_; }

    void OnWorldPoseChanged() override { MarkStale(); }

private:
    // What a poll compares: the values a collider may keep in public fields.
    struct Seen {
        Collider::ShapeParameters parameters;
        glm::vec3 center{0.0f};
    };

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
    Seen Look() const;
    static bool Same(const Built& a, const Built& b);
    static bool Same(const Seen& a, const Seen& b);
    static bool SameParameters(const Collider::ShapeParameters& p, const Collider::ShapeParameters& q);

    Collider& collider_;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> own_;
    std::optional<Built> built_;
    Pose placed_;
    std::optional<PhysicMaterial> material_;
    int layer_ = 0;
    Seen seen_;
    bool stale_ = false;
    bool queued_ = false;  // in the world's list of pending refreshes
    bool polled_ = false;
};

}  // namespace platform

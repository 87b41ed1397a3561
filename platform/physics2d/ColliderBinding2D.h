#pragma once

#include <optional>
#include <vector>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsMaterial2D.h"
#include "platform/physics2d/Pose2D.h"
#include "platform/physics2d/ShapeBuilder2D.h"

class b2Body;
class b2Fixture;

namespace platform {

class Rigidbody2D;
class Transform;

// A collider's fixtures on the body that carries it: its Rigidbody2D's, or a static body of its
// own while it has none. It follows the collider: it moves to another body when the nearest one
// changes, moves its own body with the collider's transform, rebuilds the fixtures when the shape,
// its place in the body, the material or the trigger flag changes, and refilters them when the
// object's layer changes. Whatever its fixtures leave or reach is woken.
class ColliderBinding2D {
public:
    explicit ColliderBinding2D(Collider2D& collider);
    ~ColliderBinding2D();
    ColliderBinding2D(const ColliderBinding2D&) = delete;
    ColliderBinding2D& operator=(const ColliderBinding2D&) = delete;

    Rigidbody2D* Body() const { return body_; }
    void Refresh();
    // The world's scale changed: the own body keeps its place in scene units.
    void Rescale(float factor);

private:
    struct Built {
        ShapeFrame2D frame;
        glm::vec2 offset{0.0f};
        Collider2D::ShapeParameters parameters;
        PhysicsMaterial2D material;
        bool isTrigger = false;
    };

    Rigidbody2D* FindBody() const;
    void MoveTo(Rigidbody2D* body);
    Built Describe() const;
    void Rebuild(const Built& wanted);
    void DestroyFixtures();
    b2Body& Carrier() const;
    static bool Same(const Built& a, const Built& b);

    Collider2D& collider_;
    Rigidbody2D* body_ = nullptr;
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::optional<Built> built_;
    int layer_ = 0;
    Pose2D shownPose_;  // of the own body
};

}  // namespace platform

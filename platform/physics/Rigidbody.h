#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Pose.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTransform;

namespace platform {

class Collider;

enum class ForceMode {
    Force,           // spread over the step: mass times acceleration
    Acceleration,    // spread over the step, whatever the mass
    Impulse,         // at once: mass times a change of velocity
    VelocityChange,  // at once, whatever the mass
};

// The bits of a body's constraints, combined with |.
struct RigidbodyConstraints {
    enum : unsigned {
        None = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

// A body of the 3D physics world, carrying the colliders on its object and below it. It exists
// while it is active and enabled; the fixed step moves it and its transform follows. Moving its
// transform from code teleports it at the next step or query. A dynamic body moves under gravity,
// forces and contacts; a kinematic one only by MovePosition, MoveRotation or its transform, and
// pushes dynamic ones aside. Its centre of mass is its object's origin. Angles in degrees, angular
// velocities in radians per second. The values set while the body does not exist are taken when it
// comes. Bad values (not finite, a mass of zero or less, a negative drag) are refused with an error
// line.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // The share of the velocity (and of the angular velocity) lost per second: each step divides
    // it by 1 + step × drag.
    float Drag() const { return drag_; }
    float AngularDrag() const { return angularDrag_; }
    void SetDrag(float drag);
    void SetAngularDrag(float drag);
    // A frozen axis keeps its coordinate (or its turn) through the steps: RigidbodyConstraints bits.
    unsigned Constraints() const { return constraints_; }
    void SetConstraints(unsigned constraints);

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 radiansPerSecond);
    // The body's pose in the simulation (its transform's, until the body exists).
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    // Only dynamic bodies feel forces and torques; they act in the next fixed step.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body to the pose through the next fixed step, with the velocity that takes it there,
    // so it pushes what is in its way; a dynamic body keeps its own velocity for the steps after.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    // A body at rest for a while sleeps until something touches, moves or wakes it; a kinematic body
    // never sleeps, and one that does not exist reads as sleeping.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ColliderBinding;
    friend class ContactTracker;
    friend class PhysicsWorld;

    // The world's side, run while no world step is under way.
    void CreateBody();
    void DestroyBody();
    // Teleports the body when its transform was moved by something else than the simulation, and
    // pairs it anew when its object's layer changed.
    void FollowTransform();
    void BeginStep(float deltaTime);
    void EndStep();
    void ApplyGravity();
    void ApplyConstraints();
    // Mass and inertia, after a change of the mass, the kind or the shapes.
    void UpdateMass();
    // The solid colliders it carries are the children of its compound shape.
    void AddShape(btCollisionShape& shape, const btTransform& local);
    void RemoveShape(btCollisionShape& shape);
    void MoveShape(btCollisionShape& shape, const btTransform& local);
    void ShapesChanged();
    // The object's pose as the body should stand.
    Pose TransformPose() const;
    bool Refuse(float value, bool valid, const char* operation) const;
    bool RefuseVector(glm::vec3 value, const char* operation) const;

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> colliders_;  // those that move with it
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    unsigned constraints_ = RigidbodyConstraints::None;
    glm::vec3 velocity_{0.0f};  // until the body exists
    glm::vec3 velocityBeforeStep_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    Pose shownPose_;  // what the transform read after the simulation last placed it
    std::optional<glm::vec3> pendingPosition_;
    std::optional<glm::quat> pendingRotation_;
    glm::vec3 keptVelocity_{0.0f};  // while a move of a dynamic body runs
    glm::vec3 keptAngularVelocity_{0.0f};
    Pose stepStart_;
    int layer_ = 0;  // its pairs are filtered by
};

}  // namespace platform

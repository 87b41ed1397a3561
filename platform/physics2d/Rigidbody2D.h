#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/physics2d/Pose2D.h"

class b2Body;

namespace platform {

class Collider2D;
struct WorldScale2D;

// Dynamic bodies move under gravity, forces and contacts; kinematic ones move only by their
// velocity or their transform and push dynamic ones aside; static ones move only by their transform.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    Force,    // spread over the step: mass times acceleration
    Impulse,  // at once: mass times a change of velocity
};

enum class RigidbodyInterpolation2D {
    None,         // the transform shows the pose after the last fixed step
    Interpolate,  // between fixed steps, a blend of the poses before and after the last one
};

enum class RigidbodyConstraints2D : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D constraint) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(constraint)) == static_cast<unsigned>(constraint);
}

// A body of the 2D physics world, carrying the colliders on its object and below it. It exists
// while it is active and enabled (simulated unless switched off); the fixed step moves it and its
// transform follows. Moving its transform from code teleports it at the next step or query. Values
// are in scene units (Physics2D::UnitsPerMeter), angles in degrees; the values set while the body
// does not exist are taken when it comes. Bad values (not finite, a mass of zero or less, a
// negative drag) are refused with an error line.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear and angular damping: the share of the velocity lost per second, roughly.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // A frozen position axis keeps the coordinate it had before each step.
    RigidbodyConstraints2D Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    // Switched off, the body and its colliders leave the simulation (their contacts end) and
    // queries no longer find them.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float AngularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    // Only dynamic bodies feel forces and torques; they act in the next fixed step.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to the position through the next fixed step, with the velocity that takes it
    // there, so it pushes what is in its way; its own velocity is kept for the steps after.
    void MovePosition(glm::vec2 position);

    // A body at rest for a while sleeps until something touches or moves it; a static body always
    // reads as sleeping, and so does one that does not exist.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ColliderBinding2D;
    friend class ContactTracker2D;
    friend class PhysicsWorld2D;

    // The world's side, run while no world step is under way.
    void CreateBody();
    void DestroyBody();
    // Teleports the body when its transform was moved by something else than the simulation.
    void FollowTransform();
    void BeginStep(float deltaTime, const WorldScale2D& scale);
    void EndStep(const WorldScale2D& scale);
    void ShowBlended(float alpha);
    void Rescale(float factor);
    // The body's mass is `Mass()`, spread as the areas of its colliders spread it.
    void UpdateMass();
    bool Refuse(float value, bool valid, const char* operation) const;

    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;  // those that move with it
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    glm::vec2 velocity_{0.0f};  // until the body exists
    float angularVelocity_ = 0.0f;
    Pose2D shownPose_;     // what the transform read after the simulation last placed it
    Pose2D previousPose_;  // the body's pose before the last step
    Pose2D currentPose_;   // and after it
    std::optional<glm::vec2> pendingMove_;
    glm::vec2 stepStart_{0.0f};     // metres
    glm::vec2 keptVelocity_{0.0f};  // metres per second, while a move runs
};

}  // namespace platform

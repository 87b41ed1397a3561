#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/navigation/AgentSteering.h"
#include "platform/navigation/NavMeshData.h"

class dtPathCorridor;

namespace platform {

// Walks its object over the navigation meshes of the scene's surfaces. A destination set on it is
// searched in the next navigation step (the path is pending until then); the agent then follows
// the path's corners at `Speed`, speeding up and braking at `Acceleration`, turning its object
// toward where it goes at `AngularSpeed`, and comes to rest where `StoppingDistance` of the path is
// left, keeping the path. A destination off the mesh leads to the nearest point the agent can
// reach. Stopping halts it at once; a new destination sets it walking again. Moving its object from
// code places it anew on the mesh. Bad values (not finite, negative) are refused with a log line.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Turns the object about the vertical axis toward where it walks.
    bool updateRotation = true;

    // False, with a log line, while the agent is not active and enabled or stands on no mesh, or
    // for a point that is not finite.
    bool SetDestination(glm::vec3 target);
    glm::vec3 Destination() const { return destination_; }
    void ResetPath();

    bool PathPending() const { return pathPending_; }
    bool HasPath() const { return hasPath_; }
    // Along the path to its end; unknown (infinite) while the path is pending, 0 without a path.
    float RemainingDistance() const;
    bool IsStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);
    // On the ground plane, in units per second.
    glm::vec3 Velocity() const { return velocity_; }
    // Whether the agent stands on a navigation mesh.
    bool IsOnNavMesh() const { return mesh_ != nullptr; }

    float Speed() const { return steering_.speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return steering_.acceleration; }
    void SetAcceleration(float acceleration);
    float StoppingDistance() const { return steering_.stoppingDistance; }
    void SetStoppingDistance(float distance);
    bool AutoBraking() const { return steering_.autoBraking; }
    void SetAutoBraking(bool autoBraking) { steering_.autoBraking = autoBraking; }
    // Degrees per second.
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    void Step(float deltaTime);
    // Finds the agent's place on the meshes when it has none, the meshes changed or its object was
    // moved by something else; false when it stands on none.
    bool FollowTransform();
    void SearchPath();
    void Walk(float deltaTime);
    void Turn(float deltaTime);
    bool Refuse(float value, const char* operation) const;

    AgentSteering steering_;
    float angularSpeed_ = 120.0f;
    std::unique_ptr<dtPathCorridor> corridor_;
    std::shared_ptr<NavMeshData> mesh_;
    uint64_t meshRevision_ = 0;
    glm::vec3 placedAt_{0.0f};  // where the agent last put its object
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    float remainingDistance_ = 0.0f;
    bool pathPending_ = false;
    bool hasPath_ = false;
    bool isStopped_ = false;
};

}  // namespace platform

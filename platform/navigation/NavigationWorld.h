#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/EngineOwned.h"
#include "platform/navigation/NavMeshData.h"

namespace platform {

class NavMeshAgent;
class NavMeshSurface;

// The engine's navigation: the enabled surfaces with their baked meshes and the enabled agents,
// stepped once a frame after the routines with the scaled frame time. A step first bakes the
// surfaces enabled since the last one, then moves every agent along its path.
class NavigationWorld : public EngineOwned<NavigationWorld> {
public:
    NavigationWorld();
    ~NavigationWorld();

    void Step(float deltaTime);
    void BakePending();

    // The nearest point to `point` on any surface's mesh, within the box of `halfExtents` around it.
    bool Locate(glm::vec3 point, glm::vec3 halfExtents, std::shared_ptr<NavMeshData>& mesh, NavMeshLocation& location);
    // Counts every bake and every surface that leaves, so agents know to find their place again.
    uint64_t MeshRevision() const { return meshRevision_; }

private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;

    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void MeshesChanged() { ++meshRevision_; }

    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshAgent*> agents_;
    uint64_t meshRevision_ = 0;
};

}  // namespace platform

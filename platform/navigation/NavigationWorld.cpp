/*
 * Keeps non-owning lists of surfaces and agents, which enter and leave through their add and
 * remove calls. Pending bakes run before agents step or a point is located, so both see current
 * meshes. The revision counter tells agents that the mesh they hold may be outdated.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

namespace platform {

NavigationWorld::NavigationWorld() = default;

NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::Step(float deltaTime) {
    BakePending();
    // The list must not change during this loop, as adding or removing an agent would invalidate
    // its iterators.
    for (NavMeshAgent* agent : agents_) agent->Step(deltaTime);
}

void NavigationWorld::BakePending() {
    for (size_t i = 0; i < surfaces_.size(); ++i) {
        if (surfaces_[i]->bakePending_) surfaces_[i]->BuildNavMesh();
    }
}

bool NavigationWorld::Locate(glm::vec3 point, glm::vec3 halfExtents, std::shared_ptr<NavMeshData>& mesh, NavMeshLocation& location) {
    BakePending();
    float nearest = std::numeric_limits<float>::infinity();
    for (NavMeshSurface* surface : surfaces_) {
        NavMeshLocation found;
        if (!surface->data_ || !surface->data_->FindNearest(point, halfExtents, found)) continue;
        const float distance = glm::distance(found.position, point);
        // Keeps the closest hit over all surfaces: at distances 0.8 and then 0.3 the second wins,
        // and a tie stays with the earlier surface. Without a hit, the outputs are left untouched.
        if (distance >= nearest) continue;
        nearest = distance;
        mesh = surface->data_;
        location = found;
    }
    return nearest != std::numeric_limits<float>::infinity();
}

void NavigationWorld::AddSurface(NavMeshSurface& surface) {
    // A surface added twice is listed once.
    if (std::find(surfaces_.begin(), surfaces_.end(), &surface) == surfaces_.end()) surfaces_.push_back(&surface);
}

void NavigationWorld::RemoveSurface(NavMeshSurface& surface) {
    std::erase(surfaces_, &surface);
    MeshesChanged();
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) { std::erase(agents_, &agent); }

}  // namespace platform

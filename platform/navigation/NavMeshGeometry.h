#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace platform {

class GameObject;

// The world-space triangles a navigation mesh is baked from: those of every mesh filter on the
// object and its active children.
struct NavMeshGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices each

    static NavMeshGeometry Collect(const GameObject& root);
    bool Empty() const { return triangles.empty(); }
};

}  // namespace platform

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/assets/Mesh.h"

namespace platform::testing {

// An axis-aligned box of `size` around `center` as 12 triangles wound as the renderer's front faces
// (clockwise seen from outside), so the cross product of a triangle's first two edges points out.
inline std::shared_ptr<Mesh> BoxMesh(glm::vec3 center, glm::vec3 size) {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            const auto base = static_cast<uint32_t>(vertices.size());
            for (const auto& [a, b] : std::array<std::array<float, 2>, 4>{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}) {
                glm::vec3 corner = normal;
                corner[u] = a;
                corner[v] = b;
                vertices.push_back(center + corner * size * 0.5f);
            }
            const glm::vec3 turn = glm::cross(vertices[base + 1] - vertices[base], vertices[base + 2] - vertices[base]);
            if (glm::dot(turn, normal) > 0.0f) {
                triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            } else {
                triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
            }
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

}  // namespace platform::testing

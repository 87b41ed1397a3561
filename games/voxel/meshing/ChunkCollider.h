#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace games::voxel {

// The collider builder's shared lists, kept for the world controllers' clean-up at scene end. The
// collision meshes themselves are built by ChunkRenderer::Render, so nothing fills these lists.
class ChunkCollider {
public:
    ChunkCollider() = delete;

    static const std::vector<glm::vec3>& Vertices() { return vertices_; }
    static const std::vector<uint32_t>& Triangles() { return triangles_; }
    // Empties both lists and gives their memory back.
    static void Free();

private:
    static inline std::vector<glm::vec3> vertices_;
    static inline std::vector<uint32_t> triangles_;
};

}  // namespace games::voxel

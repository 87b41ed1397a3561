/*
 * Builds a new prism mesh on each call from fixed corner and index tables.
 */
#include "games/piano/PrismMesh.h"

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/assets/Mesh.h"

namespace games::piano {

std::shared_ptr<platform::Mesh> MakePrismMesh() {
    // The first coordinates are just under 360 and 180.
    constexpr std::array<glm::vec3, 6> kVertices{{
        {0.0f, 359.99997f, 0.0f},
        {249.40799f, -179.99998f, 0.0f},
        {-249.40799f, -179.99998f, 0.0f},
        {0.0f, 359.99997f, 288.0f},
        {249.40799f, -179.99998f, 288.0f},
        {-249.40799f, -179.99998f, 288.0f},
    }};
    // Corners 0 to 2 are the front, 3 to 5 the back. Every triple keeps the same winding, with (b
    // - a) x (c - a) pointing outward; reordering one would flip that face.
    constexpr std::array<uint32_t, 24> kTriangles{0, 1, 2, 3, 1, 0, 4, 1, 3, 0, 2, 3, 2, 5, 3, 4, 2, 1, 4, 5, 2, 5, 4, 3};
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(kVertices);
    mesh->SetTriangles(kTriangles, 0);
    return mesh;
}

}  // namespace games::piano

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

namespace platform {
class Mesh;
}

namespace games::voxel {

// Boxes of plain colour built into one mesh. Faces are shaded by the way they face (sides a little
// darker, bottom darkest), so an unlit shader shows the shape.
class ShadedBoxes {
public:
    static constexpr size_t kVerticesPerBox = 24;

    void Add(glm::vec3 centre, glm::vec3 size, platform::Color color);

    size_t VertexCount() const { return vertices_.size(); }
    // Vertices, normals, colours and one submesh of triangles.
    std::shared_ptr<platform::Mesh> Build() const;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<platform::Color> colors_;
    std::vector<uint32_t> triangles_;
};

}  // namespace games::voxel

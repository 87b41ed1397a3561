/*
 * Gathers boxes as separately shaded faces and turns them into one mesh. Add appends four vertices
 * a face to parallel lists, since each face needs its own normal and shade. Build leaves the lists
 * as they are, so more boxes can be added and the mesh built again.
 */
#include "games/voxel/rendering/ShadedBoxes.h"

#include "platform/assets/Mesh.h"

namespace games::voxel {

namespace {

// Faces that share an edge always get different shades, so the edge stays visible.
float FaceShade(int axis, float sign) {
    if (axis == 1) return sign > 0.0f ? 1.0f : 0.55f;
    return axis == 0 ? 0.8f : (sign > 0.0f ? 0.9f : 0.7f);
}

}  // namespace

void ShadedBoxes::Add(glm::vec3 centre, glm::vec3 size, platform::Color color) {
    const glm::vec3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // Taking the axes in cyclic order keeps u, v and the face's axis equally handed for all
        // three axes, so one pair of corner tables serves them all.
        const int uAxis = (axis + 1) % 3;
        const int vAxis = (axis + 2) % 3;
        for (const float sign : {1.0f, -1.0f}) {
            // Corners in (u, v) signs, clockwise as seen from outside the face.
            static constexpr float kOutward[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            static constexpr float kInward[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
            // The far side is seen from the other direction, so its corners run the other way
            // round to keep the winding.
            const auto& corners = sign > 0.0f ? kOutward : kInward;
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            const float shade = FaceShade(axis, sign);
            // Must be read before the corners are pushed: the second box's first face starts at 24
            // and uses 24 to 27.
            const auto base = static_cast<uint32_t>(vertices_.size());
            for (const auto& corner : corners) {
                glm::vec3 point = centre + normal * half[axis];
                point[uAxis] += corner[0] * half[uAxis];
                point[vAxis] += corner[1] * half[vAxis];
                vertices_.push_back(point);
                normals_.push_back(normal);
                // The shade scales only the colour; the alpha passed in is not used.
                colors_.push_back({color.r * shade, color.g * shade, color.b * shade, 1.0f});
            }
            for (const uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u}) triangles_.push_back(base + index);
        }
    }
}

std::shared_ptr<platform::Mesh> ShadedBoxes::Build() const {
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(triangles_, 0);
    return mesh;
}

}  // namespace games::voxel

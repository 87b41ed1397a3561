#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/assets/Mesh.h"
#include "platform/math/Color32.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/ui/UIVertex.h"

namespace platform {

class Material;

// Draws the camera-space canvas on its object as part of its camera's scene: each frame, after the
// canvas's layout, its graphics become the sub-meshes of one mesh in the canvas's local units, in
// draw order, each through its own material of the graphic's shader ("UI/Default" when it has no
// material) with the graphic's texture, so a later graphic is drawn over an earlier one. Mesh effects
// on a graphic's object change its vertices as they do on an overlay; culled and masked-out graphics
// are skipped. An object without an enabled canvas draws nothing.
class CanvasMeshRenderer : public MeshRenderer {
public:
    // Run by the frame's UI step; allocates nothing once the mesh has reached its size.
    void Rebuild();

    const Mesh* DrawnMesh() const override { return mesh_.VertexCount() > 0 ? &mesh_ : nullptr; }

private:
    // The material of sub-mesh `index`, reused from the last frame when its shader is the same.
    std::shared_ptr<Material>& MaterialAt(size_t index, const Material* graphicMaterial);

    Mesh mesh_;
    std::vector<UIVertex> graphicVertices_;
    std::vector<glm::vec3> positions_;
    std::vector<Color32> colors_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::vector<uint32_t>> triangles_;  // per sub-mesh
};

}  // namespace platform

#include "platform/rendering/MeshRenderer.h"

#include <limits>

#include "platform/core/GameObject.h"

namespace platform {

const Mesh* MeshRenderer::DrawnMesh() const {
    NoteDrawn();
    return MeshToDraw();
}

const Mesh* MeshRenderer::MeshToDraw() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

bool MeshRenderer::LocalBounds(Bounds& bounds) const { return MeshBounds(MeshToDraw(), bounds); }

bool MeshRenderer::MeshBounds(const Mesh* mesh, Bounds& bounds) {
    if (!mesh || mesh->VertexCount() == 0) return false;
    glm::vec3 min(std::numeric_limits<float>::max());
    glm::vec3 max(std::numeric_limits<float>::lowest());
    for (const glm::vec3& vertex : mesh->Vertices()) {
        min = glm::min(min, vertex);
        max = glm::max(max, vertex);
    }
    bounds = Bounds::MinMax(min, max);
    return true;
}

}  // namespace platform

/*
 * Finds the mesh through the object's MeshFilter at each call and keeps no copy, so a replaced
 * filter or mesh counts from the next call on.
 */
#include "platform/rendering/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace platform {

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

// Goes through the virtual DrawnMesh(), so the box follows an override's mesh.
bool MeshRenderer::LocalBounds(Bounds& bounds) const { return MeshBounds(DrawnMesh(), bounds); }

bool MeshRenderer::MeshBounds(const Mesh* mesh, Bounds& bounds) {
    if (!mesh || mesh->VertexCount() == 0) return false;
    glm::vec3 min;
    glm::vec3 max;
    mesh->VertexBox(min, max);
    bounds = Bounds::MinMax(min, max);
    return true;
}

}  // namespace platform

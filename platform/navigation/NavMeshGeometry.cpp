/*
 * Flattens the meshes below an object into one vertex list and one index list, in world space, so
 * that the bake needs no transforms. Filters without a mesh are skipped.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <glm/mat4x4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/MeshFilter.h"

namespace platform {

NavMeshGeometry NavMeshGeometry::Collect(const GameObject& root) {
    NavMeshGeometry geometry;
    for (const MeshFilter* filter : root.GetComponentsInChildren<MeshFilter>()) {
        if (!filter->sharedMesh) continue;
        const Mesh& mesh = *filter->sharedMesh;
        const glm::mat4& toWorld = filter->GetTransform().LocalToWorldMatrix();
        // Indices are local to their mesh and get shifted past the vertices already collected:
        // after a mesh of 4 vertices, the next one's index 2 becomes 6.
        const int first = static_cast<int>(geometry.vertices.size());
        for (const glm::vec3& vertex : mesh.Vertices()) geometry.vertices.push_back(glm::vec3(toWorld * glm::vec4(vertex, 1.0f)));
        for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
            for (uint32_t index : mesh.Triangles(subMesh)) geometry.triangles.push_back(first + static_cast<int>(index));
        }
    }
    return geometry;
}

}  // namespace platform

#include "platform/rendering/shading/MeshVertices.h"

namespace platform::software {

void MeshVertexInput::Run(const void* source, size_t first, size_t count, RasterVertex* out) {
    const auto& input = *static_cast<const MeshVertexInput*>(source);
    input.function(input, first, count, out);
}

void CopyMeshAttributes(const Mesh& mesh, size_t first, size_t count, RasterVertex* out) {
    const size_t vertices = mesh.VertexCount();
    const std::vector<glm::vec2>& uvs = mesh.Uvs(0);
    const std::vector<Color>& colors = mesh.Colors();
    const std::vector<Color32>& bytes = mesh.Colors32();
    const bool hasUvs = uvs.size() == vertices;
    for (size_t i = 0; i < count; ++i) out[i].uv = hasUvs ? uvs[first + i] : glm::vec2(0.0f);
    if (colors.size() == vertices) {
        for (size_t i = 0; i < count; ++i) out[i].color = colors[first + i];
    } else if (bytes.size() == vertices) {
        for (size_t i = 0; i < count; ++i) {
            const Color32& color = bytes[first + i];
            out[i].color = glm::vec4(color.r, color.g, color.b, color.a) / 255.0f;
        }
    } else {
        for (size_t i = 0; i < count; ++i) out[i].color = glm::vec4(1.0f);
    }
}

void CopyMeshUvs(const Mesh& mesh, int channel, int slot, size_t first, size_t count, RasterVertex* out) {
    const std::vector<glm::vec2>& uvs = mesh.Uvs(channel);
    const bool has = uvs.size() == mesh.VertexCount();
    for (size_t i = 0; i < count; ++i) {
        const glm::vec2 uv = has ? uvs[first + i] : glm::vec2(0.0f);
        out[i].varyings[slot] = uv.x;
        out[i].varyings[slot + 1] = uv.y;
    }
}

void StandardMeshVertices(const MeshVertexInput& input, size_t first, size_t count, RasterVertex* out) {
    const std::vector<glm::vec3>& positions = input.mesh->Vertices();
    for (size_t i = 0; i < count; ++i) out[i].clip = input.objectToClip * glm::vec4(positions[first + i], 1.0f);
    CopyMeshAttributes(*input.mesh, first, count, out);
}

void UvSpaceMeshVertices(const MeshVertexInput& input, size_t first, size_t count, RasterVertex* out) {
    CopyMeshAttributes(*input.mesh, first, count, out);
    for (size_t i = 0; i < count; ++i) out[i].clip = glm::vec4(out[i].uv * 2.0f - 1.0f, 0.0f, 1.0f);
}

}  // namespace platform::software

/*
 * Vertex stages that turn a range of a mesh's vertices into raster vertices. The rasterizer enters
 * through Run, which forwards to the function held in the input. The standard and UV-space stages
 * both take uv and colour from one shared loop and differ in where the clip position comes from.
 * Neither writes varyings, which are filled separately by CopyMeshUvs.
 */
#include "platform/rendering/shading/MeshVertices.h"

namespace platform::software {
namespace {

// visit(i, uv, colour) for vertices [first, first + count) of the mesh: its uv channel 0 (0 without)
// and colours (the float ones, else the bytes, else white), the choice made once for all of them.
template <class Visit>
void ForMeshAttributes(const Mesh& mesh, size_t first, size_t count, Visit&& visit) {
    const size_t vertices = mesh.VertexCount();
    const std::vector<glm::vec2>& uvs = mesh.Uvs(0);
    // An array whose length differs from the vertex count is treated as absent, so first + i stays
    // inside it while the range lies within the mesh.
    const glm::vec2* uv = uvs.size() == vertices ? uvs.data() : nullptr;
    const std::vector<Color>& colors = mesh.Colors();
    const std::vector<Color32>& bytes = mesh.Colors32();
    const auto each = [&](auto&& colorOf) {
        // i counts from the start of the output and first + i from the start of the mesh: first
        // 100 and count 50 read 100..149 and visit 0..49.
        for (size_t i = 0; i < count; ++i) visit(i, uv != nullptr ? uv[first + i] : glm::vec2(0.0f), colorOf(first + i));
    };
    if (colors.size() == vertices) {
        each([&](size_t v) -> glm::vec4 { return colors[v]; });
    } else if (bytes.size() == vertices) {
        each([&](size_t v) {
            const Color32& color = bytes[v];
            return glm::vec4(color.r, color.g, color.b, color.a) / 255.0f;
        });
    } else {
        each([](size_t) { return glm::vec4(1.0f); });
    }
}

}  // namespace

void MeshVertexInput::Run(const void* source, size_t first, size_t count, RasterVertex* out) {
    // The cast is unchecked: source must point to a MeshVertexInput with its function set.
    const auto& input = *static_cast<const MeshVertexInput*>(source);
    input.function(input, first, count, out);
}

void CopyMeshAttributes(const Mesh& mesh, size_t first, size_t count, RasterVertex* out) {
    ForMeshAttributes(mesh, first, count, [out](size_t i, glm::vec2 uv, glm::vec4 color) {
        out[i].uv = uv;
        out[i].color = color;
    });
}

void CopyMeshUvs(const Mesh& mesh, int channel, int slot, size_t first, size_t count, RasterVertex* out) {
    const std::vector<glm::vec2>& uvs = mesh.Uvs(channel);
    const bool has = uvs.size() == mesh.VertexCount();
    for (size_t i = 0; i < count; ++i) {
        const glm::vec2 uv = has ? uvs[first + i] : glm::vec2(0.0f);
        // Two floats are written, so slot may be at most 2 of the four varyings.
        out[i].varyings[slot] = uv.x;
        out[i].varyings[slot + 1] = uv.y;
    }
}

// In one pass with the attributes, each vertex written whole while it is at hand.
void StandardMeshVertices(const MeshVertexInput& input, size_t first, size_t count, RasterVertex* out) {
    // Already advanced by first, so the visitor's i indexes it directly.
    const glm::vec3* positions = input.mesh->Vertices().data() + first;
    const glm::mat4& objectToClip = input.objectToClip;
    ForMeshAttributes(*input.mesh, first, count, [&](size_t i, glm::vec2 uv, glm::vec4 color) {
        out[i].clip = objectToClip * glm::vec4(positions[i], 1.0f);
        out[i].uv = uv;
        out[i].color = color;
    });
}

void UvSpaceMeshVertices(const MeshVertexInput& input, size_t first, size_t count, RasterVertex* out) {
    CopyMeshAttributes(*input.mesh, first, count, out);
    // Reads the uv just copied, so the copy must come first. A uv of (0.25, 1) lands at (-0.5, 1),
    // and w 1 keeps it there through the divide.
    for (size_t i = 0; i < count; ++i) out[i].clip = glm::vec4(out[i].uv * 2.0f - 1.0f, 0.0f, 1.0f);
}

}  // namespace platform::software

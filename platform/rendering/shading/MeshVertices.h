#pragma once

#include <cstddef>

#include <glm/mat4x4.hpp>

#include "platform/assets/Mesh.h"
#include "platform/rendering/shading/RasterVertex.h"

namespace platform::software {

struct MeshVertexInput;

// A mesh's vertex stage: writes vertices [first, first + count) of the input's mesh into
// out[0 .. count): the clip-space position, uv, colour and the shader's varyings. Runs on the tile
// workers, for parts of the mesh at once, so it must only read shared data.
using MeshVertexFunction = void (*)(const MeshVertexInput& input, size_t first, size_t count, RasterVertex* out);

// What a mesh's vertex function reads: the mesh, its matrices and the uniforms its shader's vertex
// bind placed. Lives until the draws are flushed.
struct MeshVertexInput {
    const Mesh* mesh = nullptr;
    glm::mat4 objectToWorld{1.0f};
    glm::mat4 worldToClip{1.0f};
    glm::mat4 objectToClip{1.0f};
    MeshVertexFunction function = nullptr;
    const void* uniforms = nullptr;

    // The rasterizer's vertex function (VertexFunction) over an input as its source.
    static void Run(const void* source, size_t first, size_t count, RasterVertex* out);
};

// The uv channel 0 (0 without) and colours (the float ones, else the bytes, else white) of the
// vertices, their clip positions and varyings left as they are: the shared part of vertex functions.
void CopyMeshAttributes(const Mesh& mesh, size_t first, size_t count, RasterVertex* out);
// A uv channel of the vertices into varyings[slot] and [slot + 1] (0 without).
void CopyMeshUvs(const Mesh& mesh, int channel, int slot, size_t first, size_t count, RasterVertex* out);

// The standard vertex stage: positions through objectToClip, with CopyMeshAttributes.
void StandardMeshVertices(const MeshVertexInput& input, size_t first, size_t count, RasterVertex* out);
// The mesh drawn into its own UV space, as a skin is painted onto a model: each vertex placed where
// its uv channel 0 lies on the whole target (0..1 to -1..1, z 0), with its uv and colour.
void UvSpaceMeshVertices(const MeshVertexInput& input, size_t first, size_t count, RasterVertex* out);

}  // namespace platform::software

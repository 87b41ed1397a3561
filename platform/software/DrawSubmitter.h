#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/rendering/Shader.h"
#include "platform/rendering/ShaderDraw.h"
#include "platform/rendering/shading/MeshVertices.h"
#include "platform/rendering/shading/RasterState.h"
#include "platform/rendering/shading/RasterVertex.h"
#include "platform/software/FrameTarget.h"
#include "platform/software/PixelRect.h"
#include "platform/software/Rasterizer.h"
#include "platform/software/StableArena.h"
#include "platform/software/UniformArena.h"

namespace platform::software {

// Where draws land: a target, the viewport (and scissor) on it, and whether it has a depth buffer.
struct TargetView {
    FrameTarget* frame = nullptr;
    bool hasDepth = true;
    // Only the viewport and scissor fields are used.
    RasterState area;

    static TargetView Whole(FrameTarget& frame, bool hasDepth);
    // The pixels whose centres lie in the rectangle, cut to the target.
    static TargetView Within(FrameTarget& frame, bool hasDepth, float xMin, float yMin, float xMax, float yMax);
    // A scissor of the pixels whose centres lie in the rectangle.
    void SetScissor(float xMin, float yMin, float xMax, float yMax);
    bool Empty() const { return !frame || area.viewportWidth <= 0 || area.viewportHeight <= 0; }
};

// A mesh's vertices queued until the flush, and what they are made from (null input: none).
struct QueuedMeshVertices {
    const MeshVertexInput* input = nullptr;
    Rasterizer::Vertices vertices;
};

// Sends triangles through a shader to the rasterizer: binds the shader for the draw (its uniforms
// live until the flush), and turns its state into the rasterizer's.
class DrawSubmitter {
public:
    explicit DrawSubmitter(int threadCount) : rasterizer_(threadCount) {}

    // The mesh's vertices through the shader's vertex stage (made on the workers at the flush), for the
    // draws of its sub-meshes until then. Gives back `queued` (vertices queued since the last flush)
    // when they come from the same mesh, matrices, vertex function and uniforms, so that a mesh drawn
    // through several materials places its vertices once.
    QueuedMeshVertices AddMeshVertices(const Shader& shader, const ShaderDraw& draw, const Mesh& mesh, const glm::mat4& objectToWorld,
                                       const glm::mat4& worldToClip, const QueuedMeshVertices& queued = {});
    // fullTarget: no depth test or write and both faces, whatever the shader says (blits, screen quads).
    void Draw(const TargetView& target, const Shader& shader, const ShaderDraw& draw, Rasterizer::Vertices vertices,
              std::span<const uint32_t> indices, bool fullTarget = false);
    // The same with vertices of its own (copied).
    void Draw(const TargetView& target, const Shader& shader, const ShaderDraw& draw, std::span<const RasterVertex> vertices,
              std::span<const uint32_t> indices, bool fullTarget = false);
    // Queued in order with the draws, within the target's viewport.
    void Clear(const TargetView& target, bool color, bool depth, Color background, float depthValue = 1.0f);
    // Runs every queued draw; the uniforms are free again after it.
    void Flush();
    // See Rasterizer::Resolve.
    void Resolve(const FrameTarget& samples, int columns, int rows, FrameTarget& out) { rasterizer_.Resolve(samples, columns, rows, out); }

private:
    bool DepthIsFar(const FrameTarget& frame) const;
    void SetDepthFar(const FrameTarget& frame, bool far);

    Rasterizer rasterizer_;
    UniformArena uniforms_;
    StableArena<MeshVertexInput> meshInputs_;
    // Where a vertex bind places its uniforms before they are compared with those of queued vertices.
    ShaderUniforms vertexUniforms_;
    // Targets whose whole depth buffer was cleared to 1 or more and not written since. Forgotten at
    // Flush, after which anyone may write the targets.
    std::vector<const FrameTarget*> farDepth_;
};

}  // namespace platform::software

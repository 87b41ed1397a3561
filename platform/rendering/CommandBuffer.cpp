/*
 * Turns calls into commands appended to one list, which keeps them in call order; nothing is drawn
 * while recording. Arguments are checked before anything is appended, so a refused call leaves the
 * list as it was and logs the buffer's name. Shared pointers are moved into the command, which
 * then co-owns its meshes, materials and textures for as long as it stays in the list.
 */
#include "platform/rendering/CommandBuffer.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering/FiniteMatrix.h"
#include "platform/util/EngineLog.h"

namespace platform {

void CommandBuffer::SetRenderTarget(std::shared_ptr<RenderTexture> target) {
    commands_.emplace_back(SetRenderTargetCommand{std::move(target)});
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor, float depth) {
    const bool finite = std::isfinite(backgroundColor.r) && std::isfinite(backgroundColor.g) && std::isfinite(backgroundColor.b) &&
                        std::isfinite(backgroundColor.a) && std::isfinite(depth);
    if (!finite) {
        EngineLog::Error("CommandBuffer.ClearRenderTarget: the colour or depth of '" + name + "' is not finite; not recorded");
        return;
    }
    // The finite test has to come first, because std::clamp passes a NaN through unchanged. A
    // depth of 1.5 is recorded as 1; the colour is not clamped.
    commands_.emplace_back(ClearRenderTargetCommand{clearDepth, clearColor, backgroundColor, std::clamp(depth, 0.0f, 1.0f)});
}

void CommandBuffer::DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix, std::shared_ptr<Material> material, int subMesh) {
    const std::string what = "CommandBuffer.DrawMesh in '" + name + "'";
    if (!mesh || !material) {
        EngineLog::Error(what + ": the mesh and the material must not be null; not recorded");
        return;
    }
    // Tested against the mesh as it is at recording. A mesh without sub-meshes refuses even the
    // default index 0, since 0 >= 0.
    if (subMesh < 0 || subMesh >= mesh->SubMeshCount()) {
        EngineLog::Error(what + ": the sub-mesh " + std::to_string(subMesh) + " is outside 0.." + std::to_string(mesh->SubMeshCount() - 1) +
                         "; not recorded");
        return;
    }
    if (!Finite(matrix)) {
        EngineLog::Error(what + ": the matrix is not finite; not recorded");
        return;
    }
    commands_.emplace_back(DrawMeshCommand{std::move(mesh), matrix, std::move(material), subMesh});
}

void CommandBuffer::Blit(std::shared_ptr<Texture2D> source, std::shared_ptr<RenderTexture> destination,
                         std::shared_ptr<Material> material) {
    // Of the three pointers only the source must be set: a null destination and a null material
    // have meanings of their own and are recorded as given.
    if (!source) {
        EngineLog::Error("CommandBuffer.Blit in '" + name + "': the source must not be null; not recorded");
        return;
    }
    commands_.emplace_back(BlitCommand{std::move(source), std::move(destination), std::move(material)});
}

void CommandBuffer::SetViewProjectionMatrices(const glm::mat4& view, const glm::mat4& projection) {
    if (!Finite(view) || !Finite(projection)) {
        EngineLog::Error("CommandBuffer.SetViewProjectionMatrices in '" + name + "': a matrix is not finite; not recorded");
        return;
    }
    commands_.emplace_back(SetViewProjectionCommand{view, projection});
}

}  // namespace platform

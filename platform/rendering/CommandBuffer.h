#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/assets/Mesh.h"
#include "platform/assets/Texture2D.h"
#include "platform/math/Color.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderTexture.h"

namespace platform {

// A list of drawing commands that a camera runs at one of its events (Camera::AddCommandBuffer),
// every frame until it is removed. Meshes, materials and textures are referred to, not copied: a
// command draws them as they are when it runs. Commands start on the camera's target, viewport and
// view; bad arguments are refused with a log line and record nothing.
class CommandBuffer {
public:
    // Draws into `target` (its whole area) from here on; null: the camera's own target and viewport.
    struct SetRenderTargetCommand {
        std::shared_ptr<RenderTexture> target;
    };
    struct ClearRenderTargetCommand {
        bool clearDepth;
        bool clearColor;
        Color backgroundColor;
        float depth;
    };
    struct DrawMeshCommand {
        std::shared_ptr<Mesh> mesh;
        glm::mat4 matrix;
        std::shared_ptr<Material> material;
        int subMesh;
    };
    // Leaves `destination` (null: the camera's target) as the target, as a blit does.
    struct BlitCommand {
        std::shared_ptr<Texture2D> source;
        std::shared_ptr<RenderTexture> destination;
        std::shared_ptr<Material> material;
    };
    struct SetViewProjectionCommand {
        glm::mat4 view;
        glm::mat4 projection;
    };
    using Command = std::variant<SetRenderTargetCommand, ClearRenderTargetCommand, DrawMeshCommand, BlitCommand, SetViewProjectionCommand>;

    std::string name;

    void Clear() { commands_.clear(); }
    const std::vector<Command>& Commands() const { return commands_; }

    void SetRenderTarget(std::shared_ptr<RenderTexture> target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor, float depth = 1.0f);
    // The mesh's sub-mesh through the material, placed by `matrix` (local to world), seen through the
    // camera's view unless SetViewProjectionMatrices said otherwise.
    void DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix, std::shared_ptr<Material> material, int subMesh = 0);
    // The source over the whole destination through the material (null: a plain copy).
    void Blit(std::shared_ptr<Texture2D> source, std::shared_ptr<RenderTexture> destination, std::shared_ptr<Material> material = nullptr);
    // World to camera and camera to clip matrices for the draws after it (see Camera).
    void SetViewProjectionMatrices(const glm::mat4& view, const glm::mat4& projection);

private:
    std::vector<Command> commands_;
};

}  // namespace platform

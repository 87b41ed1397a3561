#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/rendering/CameraEvent.h"
#include "platform/rendering/CommandBuffer.h"
#include "platform/rendering/ImageEffectChain.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderBackend.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/rendering/RenderTexture.h"
#include "platform/software/CanvasPainter.h"
#include "platform/software/DrawSubmitter.h"
#include "platform/software/FrameTarget.h"
#include "platform/software/SceneDrawList.h"

namespace platform {
class Camera;
}  // namespace platform

namespace platform::software {

// Coverage samples per pixel, columns x rows.
struct SampleGrid {
    int columns = 1;
    int rows = 1;
};

// The reference backend: draws every frame on the CPU, deterministically (the same bytes on every run
// and thread count). Per frame: the screen (device-sized) is cleared to opaque black; each enabled
// camera, by depth, clears its viewport of its target (the screen or its render texture) as its
// clear flags say and draws what its culling mask lets through (see SceneDrawList), running its
// command buffers at their events and its image effects (see ImageEffect); then the frame's
// Graphics::DrawTexture textures in call order; then the overlay canvases. Render textures are 8-bit
// RGBA: an R8 one keeps its red, and RGHalf is drawn as ARGB32 (with a log line), so it is not
// supported. Once its buffers have grown, a frame allocates nothing.
//
// Anti-aliasing (QualitySettings::AntiAliasing) supersamples what the cameras draw on the screen:
// at 2, 4 and 8 samples per pixel on a grid of 2 x 1, 2 x 2 and 4 x 2 (fewer where the sample target
// would pass FrameTarget::kMaxSize), each screen pixel the rounded mean of its samples, resolved before
// the screen textures and the overlay canvases, which are drawn at one sample. Cameras that draw into
// render textures draw at one sample.
class SoftwareRenderBackend : public RenderBackend {
public:
    // threadCount 0: every core.
    explicit SoftwareRenderBackend(int threadCount = 0);

    void RenderFrame() override;
    const Texture2D* Screen() const override { return screenTexture_.get(); }
    void Blit(const Texture2D& source, RenderTexture& destination, const Material* material) override;

private:
    // A camera's view while it draws; command buffers may change their own copy.
    struct CameraPass {
        const Camera* camera = nullptr;
        TargetView target;
        RenderTexture* texture = nullptr;  // the target's render texture; null: the screen
        glm::mat4 worldToCamera{1.0f};
        glm::mat4 projection{1.0f};
    };

    // False, with a log line, when the screen's size cannot be drawn.
    bool PrepareScreen(int width, int height);
    // Into `scene` (the screen or its samples, on `grid`) unless the camera has a target texture.
    void RenderCamera(const Camera& camera, RenderSystem& system, FrameTarget& scene, SampleGrid grid);
    // The camera's picture so far through the image effects collected, back into its target.
    void ApplyImageEffects(const CameraPass& pass, RenderSystem& system);
    void RunCommandBuffers(const CameraPass& pass, CameraEvent event, const ShaderProperties& globals);
    void RunCommand(const CommandBuffer::Command& command, const CameraPass& pass, CameraPass& state, const ShaderProperties& globals);
    void DrawScene(const CameraPass& pass, const SceneDraw& draw, const ShaderProperties& globals);
    // One draw of every live particle of the system, through the first material's "_MainTex".
    void DrawParticles(const CameraPass& pass, const SceneDraw& draw, const ShaderProperties& globals);
    void DrawMesh(const CameraPass& state, const Mesh& mesh, int subMesh, const glm::mat4& objectToWorld, const Material& material,
                  const ShaderProperties& globals);
    void DrawBlit(const Texture2D& source, const TargetView& destination, RenderTexture* destinationTexture, const Material* material,
                  const ShaderProperties& globals);
    void DrawScreenTextures(const RenderSystem& system);

    // The render texture's buffers, made or refreshed from its pixels when changed outside, and noted
    // as drawn into so its pixels are refreshed after the next flush.
    TargetView ViewOf(RenderTexture& texture);
    // Before a draw into `target` (null: the screen): flushes when the draw samples a render texture
    // drawn into since the last flush, so it reads the new picture; then notes the target as drawn into.
    void BeginDraw(const ShaderDraw& draw, RenderTexture* target);
    void NoteDrawn(RenderTexture* texture);
    // Runs the queued draws and copies what was drawn into render textures back to their pixels.
    void FlushAndSync();

    DrawSubmitter submitter_;
    ImageEffectChain imageEffects_;
    FrameTarget screen_{0, 0};
    FrameTarget samples_{0, 0};
    std::unique_ptr<Texture2D> screenTexture_;
    SceneDrawList drawList_;
    CanvasPainter canvasPainter_;
    Material spriteMaterial_;
    Material uiMaterial_;
    Material blitMaterial_;
    std::vector<RasterVertex> quadVertices_;
    std::vector<RasterVertex> particleVertices_;
    std::vector<uint32_t> quadIndices_;
    // Render textures drawn into since the last flush.
    std::vector<RenderTexture*> drawnTextures_;
    // The vertices queued for each mesh renderer of the camera's draw list (SceneDraw::meshIndex), until the flush.
    std::vector<QueuedMeshVertices> meshVertices_;
    std::vector<const Camera*> reportedCameras_;
    bool reportedScreen_ = false;
};

}  // namespace platform::software

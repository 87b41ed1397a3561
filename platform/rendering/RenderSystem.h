#pragma once

#include <memory>
#include <vector>

#include "platform/assets/Texture2D.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/rendering/RenderBackend.h"
#include "platform/rendering/RenderTexture.h"
#include "platform/rendering/RenderTexturePool.h"
#include "platform/rendering/ShaderLibrary.h"
#include "platform/rendering/ShaderProperties.h"

namespace platform {

class ImageEffect;
class Renderer;

// A texture drawn over a rectangle of the screen for one frame (Graphics::DrawTexture).
struct ScreenTextureDraw {
    Rect screenRect;
    std::shared_ptr<Texture2D> texture;
    Color color{1.0f};
};

// The engine's rendering: the backend that draws each frame (the null backend unless one is set),
// the shader library, global shader properties, the enabled renderers and image effects, the active
// and temporary render textures, and the frame's immediate-mode textures. Everything here lives as
// long as its engine.
class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Null: the null backend.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *backend_; }
    const Texture2D* Screen() const { return backend_->Screen(); }

    // The frame's render step: sets the global "_Time" (ShaderDraw::kTime) from the scaled time, marks
    // every renderer not visible, the backend draws the frame (marking those a camera keeps) (a failure is logged), then the frame's
    // immediate-mode textures are forgotten and long-unused temporaries freed.
    void Render();

    ShaderLibrary& Shaders() { return shaders_; }
    ShaderProperties& Globals() { return globals_; }
    const ShaderProperties& Globals() const { return globals_; }
    RenderTexturePool& Temporaries() { return temporaries_; }
    const std::shared_ptr<RenderTexture>& ActiveRenderTexture() const { return active_; }
    void SetActiveRenderTexture(std::shared_ptr<RenderTexture> texture) { active_ = std::move(texture); }

    // Enabled renderers on active objects, in the order they were enabled.
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);

    // Enabled image effects on active objects, in the order they were enabled.
    const std::vector<ImageEffect*>& ImageEffects() const { return imageEffects_; }
    void AddImageEffect(ImageEffect& effect);
    void RemoveImageEffect(ImageEffect& effect);

    // Queues a texture for this frame, drawn in call order over the cameras' pictures and under the
    // overlay canvases. A null texture or a rectangle or colour that is not finite is refused with a log line.
    void DrawTexture(Rect screenRect, std::shared_ptr<Texture2D> texture, Color color);
    const std::vector<ScreenTextureDraw>& ScreenTextures() const { return screenTextures_; }

private:
    std::unique_ptr<RenderBackend> backend_;
    ShaderLibrary shaders_;
    ShaderProperties globals_;
    RenderTexturePool temporaries_;
    std::shared_ptr<RenderTexture> active_;
    std::vector<Renderer*> renderers_;
    std::vector<ImageEffect*> imageEffects_;
    std::vector<ScreenTextureDraw> screenTextures_;
};

}  // namespace platform

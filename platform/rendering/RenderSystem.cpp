/*
 * Runs the render step and keeps the lists it works from. Between frames, renderers and image
 * effects are registered and DrawTexture queues pictures; Render then sets the time, clears the
 * visible flags, lets the backend draw and empties the queue. Renderers and effects are held as
 * plain pointers, so each must be removed before it is destroyed.
 */
#include "platform/rendering/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineServices.h"
#include "platform/core/Time.h"
#include "platform/rendering/NullRenderBackend.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/ShaderDraw.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {

// Backend() and Screen() dereference backend_ unchecked, so it is filled from the start and
// SetBackend never leaves it null.
RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {
    globals_.SetColor(RenderSettings::kFogColor, Color(0.5f, 0.5f, 0.5f, 1.0f));
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::Render() {
    // With no current engine there is no clock to read, and the time vector keeps its last value.
    if (EngineServices::TryCurrent()) {
        const float time = Time::TimeSinceStart();
        // At 10 seconds this is (0.5, 10, 20, 30).
        globals_.SetVector(ShaderDraw::kTime, {time / 20.0f, time, time * 2.0f, time * 3.0f});
    }
    // Must come before the backend draws, or a renderer that has left every camera's view would
    // still count as visible.
    for (Renderer* renderer : renderers_) renderer->SetVisible(false);
    // An exception stops here so that the clean-up below still runs; otherwise the queued textures
    // would be drawn again next frame.
    try {
        backend_->RenderFrame();
    } catch (...) {
        EngineLog::Error("RenderSystem: drawing the frame failed: " + DescribeError(std::current_exception()));
    }
    screenTextures_.clear();
    temporaries_.EndFrame();
}

void RenderSystem::AddRenderer(Renderer& renderer) {
    // A second add keeps the first position, so the order stays and nothing is listed twice.
    if (std::find(renderers_.begin(), renderers_.end(), &renderer) == renderers_.end()) renderers_.push_back(&renderer);
}

void RenderSystem::RemoveRenderer(Renderer& renderer) { std::erase(renderers_, &renderer); }

void RenderSystem::AddImageEffect(ImageEffect& effect) {
    if (std::find(imageEffects_.begin(), imageEffects_.end(), &effect) == imageEffects_.end()) imageEffects_.push_back(&effect);
}

void RenderSystem::RemoveImageEffect(ImageEffect& effect) { std::erase(imageEffects_, &effect); }

void RenderSystem::DrawTexture(Rect screenRect, std::shared_ptr<Texture2D> texture, Color color) {
    if (!texture) {
        EngineLog::Error("Graphics.DrawTexture: the texture is null; nothing drawn");
        return;
    }
    const float values[] = {screenRect.x, screenRect.y, screenRect.width, screenRect.height, color.r, color.g, color.b, color.a};
    if (!std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); })) {
        EngineLog::Error("Graphics.DrawTexture: the rectangle or colour for '" + texture->Name() + "' is not finite; nothing drawn");
        return;
    }
    // The queue shares ownership, so the texture lives until Render clears it even if the caller
    // lets go.
    screenTextures_.push_back({screenRect, std::move(texture), color});
}

}  // namespace platform

/*
 * Implements render textures, whose pixels sit in the Texture2D base while the backend attaches
 * its own buffers as storage. The static calls go through the running engine's RenderSystem, which
 * keeps the active texture and the pool of temporaries. Without an engine they log an error and
 * return null or do nothing.
 */
#include "platform/rendering/RenderTexture.h"

#include <stdexcept>

#include "platform/core/EngineServices.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Called from the constructor's initialiser list, so a negative depth throws before a
// RenderTexture exists.
int CheckedDepth(int depth) {
    if (depth < 0) throw std::invalid_argument("RenderTexture: the depth " + std::to_string(depth) + " is negative");
    return depth;
}

// Null means that no engine runs and that this is already logged; callers only need to fall back.
RenderSystem* Rendering(const char* caller) {
    EngineServices* engine = EngineServices::TryCurrent();
    if (!engine) EngineLog::Error(std::string("RenderTexture.") + caller + ": no engine is running; ignored");
    return engine ? &engine->Rendering() : nullptr;
}

}  // namespace

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    EngineServices* engine = EngineServices::TryCurrent();
    if (!engine) {
        EngineLog::Error("Texture2D.ReadPixels into '" + Name() + "': no engine is running; nothing read");
        return;
    }
    const Texture2D* from = engine->Rendering().ActiveRenderTexture().get();
    // An active render texture wins over the screen. Screen() is null when none has been drawn, so
    // ReadPixelsFrom can be handed null.
    ReadPixelsFrom(from ? from : engine->Rendering().Screen(), source, destX, destY);
}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format, std::string name)
    : Texture2D(std::move(name), width, height), depth_(CheckedDepth(depth)), format_(format) {}

bool RenderTexture::Create() {
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    storage_.reset();
    created_ = false;
}

void RenderTexture::SetBackendStorage(std::unique_ptr<RenderTargetStorage> storage) {
    storage_ = std::move(storage);
    // Attaching storage counts as creation, so a texture drawn into without a call to Create still
    // reports itself created.
    created_ = true;
}

const std::shared_ptr<RenderTexture>& RenderTexture::Active() {
    // Active returns a reference, so the case without an engine needs a null pointer that outlives
    // the call.
    static const std::shared_ptr<RenderTexture> none;
    RenderSystem* rendering = Rendering("Active");
    return rendering ? rendering->ActiveRenderTexture() : none;
}

// The engine shares ownership of the active texture, which therefore stays alive until another one
// or null is set.
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    if (RenderSystem* rendering = Rendering("SetActive")) rendering->SetActiveRenderTexture(std::move(texture));
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    RenderSystem* rendering = Rendering("GetTemporary");
    return rendering ? rendering->Temporaries().Get(width, height, depth, format) : nullptr;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (RenderSystem* rendering = Rendering("ReleaseTemporary")) rendering->Temporaries().Release(texture);
}

}  // namespace platform

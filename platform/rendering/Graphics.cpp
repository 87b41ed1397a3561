/*
 * Static entry points that look up the running engine on each call and pass the drawing on to it,
 * keeping no state of their own. Blit goes straight to the backend, while DrawTexture hands its
 * arguments to the render system.
 */
#include "platform/rendering/Graphics.h"

#include "platform/core/EngineServices.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/util/EngineLog.h"

namespace platform {

void Graphics::Blit(const std::shared_ptr<Texture2D>& source, const std::shared_ptr<RenderTexture>& destination,
                    const std::shared_ptr<Material>& material) {
    EngineServices* engine = EngineServices::TryCurrent();
    // The textures are passed on as references, so null must be caught here; a null material
    // travels on as a null pointer.
    if (!engine || !source || !destination) {
        EngineLog::Error(engine ? "Graphics.Blit: the source and the destination must not be null; nothing drawn"
                                : "Graphics.Blit: no engine is running; nothing drawn");
        return;
    }
    engine->Rendering().Backend().Blit(*source, *destination, material.get());
}

void Graphics::DrawTexture(Rect screenRect, std::shared_ptr<Texture2D> texture, Color color) {
    EngineServices* engine = EngineServices::TryCurrent();
    if (!engine) {
        EngineLog::Error("Graphics.DrawTexture: no engine is running; nothing drawn");
        return;
    }
    engine->Rendering().DrawTexture(screenRect, std::move(texture), color);
}

}  // namespace platform

/*
 * Passes the question to the render backend of the engine current at the call; nothing is cached,
 * so the answer can change with the engine.
 */
#include "platform/rendering/SystemInfo.h"

#include "platform/core/EngineServices.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/util/EngineLog.h"

namespace platform {

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    EngineServices* engine = EngineServices::TryCurrent();
    if (!engine) {
        EngineLog::Error("SystemInfo.SupportsRenderTextureFormat: no engine is running; answered false");
        return false;
    }
    return engine->Rendering().Backend().SupportsRenderTextureFormat(format);
}

}  // namespace platform

/*
 * Saves the backend's last screen picture by checking the input, resolving the path and writing
 * the encoded PNG through an atomic file write.
 */
#include "platform/rendering/ScreenCapture.h"

#include "platform/core/EngineServices.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/services/ApplicationFolders.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"

namespace platform {

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) {
    EngineServices* engine = EngineServices::TryCurrent();
    const Texture2D* screen = engine ? engine->Rendering().Screen() : nullptr;
    // The screen is null without an engine too, so past this check the engine pointer can be used
    // below.
    if (!screen || path.empty()) {
        EngineLog::Error(path.empty() ? "ScreenCapture.CaptureScreenshot: the path is empty; nothing written"
                                      : "ScreenCapture.CaptureScreenshot: no screen has been drawn; '" + path.string() + "' not written");
        return false;
    }
    // Only a relative path needs the engine's folder: "shots/a.png" lands in shots under it.
    const std::filesystem::path target = path.is_absolute() ? path : std::filesystem::path(engine->Folders().PersistentDataPath()) / path;
    return WriteFileAtomically(target, screen->EncodeToPNG());
}

}  // namespace platform

#include "host/MiniGames.h"

#include <exception>
#include <memory>
#include <string>

#include "bundles/ContentCatalogUpdater.h"
#include "bundles/RemoteLoadPath.h"
#include "host/LibraryStartup.h"
#include "platform/core/Engine.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

struct MiniGamesLibrary {
    explicit MiniGamesLibrary(platform::EngineOptions options) : engine(std::move(options)), catalogUpdater(engine.Content()) {
        host::LibraryStartup::Start(engine);
        bundles::RemoteLoadPath::SetCatalogUpdater(&catalogUpdater);
    }
    ~MiniGamesLibrary() { bundles::RemoteLoadPath::SetCatalogUpdater(nullptr); }

    platform::Engine engine;
    bundles::ContentCatalogUpdater catalogUpdater;
};

namespace {

// No exception crosses the C boundary.
template <class Call>
void Guarded(const char* entry, const Call& call) {
    try {
        call();
    } catch (...) {
        platform::EngineLog::Error(std::string(entry) + ": " + platform::DescribeError(std::current_exception()));
    }
}

bool Usable(MiniGamesLibrary* library, const char* entry) {
    if (library) return true;
    platform::EngineLog::Error(std::string(entry) + ": the library handle is null");
    return false;
}

std::string TextOrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

extern "C" {

MiniGamesLibrary* minigames_create(const char* persistentDataPath, const char* streamingAssetsPath) {
    MiniGamesLibrary* library = nullptr;
    Guarded("minigames_create", [&] {
        platform::EngineOptions options;
        options.persistentDataPath = TextOrEmpty(persistentDataPath);
        options.streamingAssetsPath = TextOrEmpty(streamingAssetsPath);
        library = new MiniGamesLibrary(std::move(options));
    });
    return library;
}

void minigames_destroy(MiniGamesLibrary* library) {
    Guarded("minigames_destroy", [&] { delete library; });
}

void minigames_set_host_callback(MiniGamesLibrary* library, MiniGamesHostCallback callback, void* userData) {
    if (!Usable(library, "minigames_set_host_callback")) return;
    Guarded("minigames_set_host_callback", [&] {
        if (!callback) {
            library->engine.Host().SetHostCallback(nullptr);
            return;
        }
        library->engine.Host().SetHostCallback([callback, userData](const std::string& message) { callback(message.c_str(), userData); });
    });
}

void minigames_send_message(MiniGamesLibrary* library, const char* objectName, const char* method, const char* text) {
    if (!Usable(library, "minigames_send_message")) return;
    Guarded("minigames_send_message", [&] {
        library->engine.Host().SendMessage(TextOrEmpty(objectName), TextOrEmpty(method), TextOrEmpty(text));
    });
}

void minigames_step(MiniGamesLibrary* library, float deltaTime) {
    if (!Usable(library, "minigames_step")) return;
    Guarded("minigames_step", [&] { library->engine.Step(deltaTime); });
}

void minigames_touch(MiniGamesLibrary* library, int fingerId, int phase, float x, float y) {
    if (!Usable(library, "minigames_touch")) return;
    if (phase < MINIGAMES_TOUCH_BEGAN || phase > MINIGAMES_TOUCH_CANCELED) {
        platform::EngineLog::Error("minigames_touch: unknown touch phase " + std::to_string(phase));
        return;
    }
    Guarded("minigames_touch", [&] {
        library->engine.GetInput().InjectTouch(fingerId, static_cast<platform::TouchPhase>(phase), {x, y});
    });
}

void minigames_set_paused(MiniGamesLibrary* library, int paused) {
    if (!Usable(library, "minigames_set_paused")) return;
    Guarded("minigames_set_paused", [&] { library->engine.SetPaused(paused != 0); });
}

}  // extern "C"

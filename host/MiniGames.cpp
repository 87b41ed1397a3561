#include "host/MiniGames.h"

#include <exception>
#include <memory>
#include <stdexcept>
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
    // The remote content path lives as long as the library.
    ~MiniGamesLibrary() {
        bundles::RemoteLoadPath::SetCatalogUpdater(nullptr);
        bundles::RemoteLoadPath::SetUrl("");
    }

    platform::Engine engine;
    bundles::ContentCatalogUpdater catalogUpdater;
    bool stepping = false;
};

namespace {

// No exception crosses the C boundary, not even one raised while logging another.
template <class Call>
void Guarded(const char* entry, const Call& call) noexcept {
    try {
        call();
    } catch (...) {
        try {
            platform::EngineLog::Error(std::string(entry) + ": " + platform::DescribeError(std::current_exception()));
        } catch (...) {
        }
    }
}

// Queued calls only hand something to the next frame, so a host callback may make them during a step;
// exclusive ones change the library and are refused then.
enum CallKind { Queued, Exclusive };

template <class Call>
void WithLibrary(MiniGamesLibrary* library, const char* entry, CallKind kind, const Call& call) noexcept {
    Guarded(entry, [&] {
        if (!library) throw std::invalid_argument("the library handle is null");
        if (kind == Exclusive && library->stepping) {
            throw std::logic_error("called from inside a frame; the host must wait for the step to return");
        }
        call(*library);
    });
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
    if (!library) return;
    WithLibrary(library, "minigames_destroy", Exclusive, [](MiniGamesLibrary& lib) { delete &lib; });
}

void minigames_set_host_callback(MiniGamesLibrary* library, MiniGamesHostCallback callback, void* userData) {
    WithLibrary(library, "minigames_set_host_callback", Exclusive, [&](MiniGamesLibrary& lib) {
        if (!callback) {
            lib.engine.Host().SetHostCallback(nullptr);
            return;
        }
        lib.engine.Host().SetHostCallback([callback, userData](const std::string& message) { callback(message.c_str(), userData); });
    });
}

void minigames_send_message(MiniGamesLibrary* library, const char* objectName, const char* method, const char* text) {
    WithLibrary(library, "minigames_send_message", Queued, [&](MiniGamesLibrary& lib) {
        lib.engine.Host().SendMessage(TextOrEmpty(objectName), TextOrEmpty(method), TextOrEmpty(text));
    });
}

void minigames_step(MiniGamesLibrary* library, float deltaTime) {
    WithLibrary(library, "minigames_step", Exclusive, [&](MiniGamesLibrary& lib) {
        lib.stepping = true;
        struct EndOfStep {
            bool& stepping;
            ~EndOfStep() { stepping = false; }
        } end{lib.stepping};
        lib.engine.Step(deltaTime);
    });
}

void minigames_touch(MiniGamesLibrary* library, int fingerId, int phase, float x, float y) {
    WithLibrary(library, "minigames_touch", Queued, [&](MiniGamesLibrary& lib) {
        if (phase < MINIGAMES_TOUCH_BEGAN || phase > MINIGAMES_TOUCH_CANCELED) {
            throw std::invalid_argument("unknown touch phase " + std::to_string(phase));
        }
        lib.engine.GetInput().InjectTouch(fingerId, static_cast<platform::TouchPhase>(phase), {x, y});
    });
}

void minigames_set_paused(MiniGamesLibrary* library, int paused) {
    WithLibrary(library, "minigames_set_paused", Exclusive, [&](MiniGamesLibrary& lib) { lib.engine.SetPaused(paused != 0); });
}

}  // extern "C"

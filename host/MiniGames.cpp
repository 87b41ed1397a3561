#include "host/MiniGames.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "bundles/ContentCatalogUpdater.h"
#include "bundles/RemoteLoadPath.h"
#include "gamesframework/shell/BackButtonPresenter.h"
#include "host/LibraryStartup.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/software/SoftwareRenderBackend.h"
#include "platform/ui/Button.h"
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
    // A call that runs game code is under way: game code may call the host, and the host back in.
    bool runningGameCode = false;
    // Asked for by the host; carried out when no call is under way. The host hears nothing more.
    bool destroyRequested = false;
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
        } catch (...) {}
    }
}

// Queued calls only hand something to the next frame, so a host callback may make them; exclusive
// ones change the library and are refused while game code runs; game-code calls run frames or hooks,
// which may call the host, whose callback may destroy the library: that waits for the call to end.
enum CallKind { Queued, Exclusive, RunsGameCode };

template <class Call>
void WithLibrary(MiniGamesLibrary* library, const char* entry, CallKind kind, const Call& call) noexcept {
    bool ranGameCode = false;
    Guarded(entry, [&] {
        if (!library) throw std::invalid_argument("the library handle is null");
        if (kind != Queued && library->runningGameCode) {
            throw std::logic_error(
                "called while the library runs game code (from a host callback); the host must wait for the call to return");
        }
        if (kind == RunsGameCode) {
            library->runningGameCode = ranGameCode = true;
        }
        call(*library);
    });
    if (!ranGameCode) return;
    library->runningGameCode = false;
    if (library->destroyRequested) delete library;
}

std::string TextOrEmpty(const char* text) { return text ? text : ""; }

// The safe area keeps its distances from the screen's edges, as a notch does when a window resizes.
platform::Rect SafeAreaForScreen(const platform::DeviceProfile& device, int width, int height) {
    const platform::Rect& old = device.safeArea;
    const float left = std::clamp(old.x, 0.0f, static_cast<float>(width));
    const float bottom = std::clamp(old.y, 0.0f, static_cast<float>(height));
    const float right = std::max(0.0f, static_cast<float>(device.screenWidth) - old.x - old.width);
    const float top = std::max(0.0f, static_cast<float>(device.screenHeight) - old.y - old.height);
    return platform::Rect(left, bottom, std::max(0.0f, static_cast<float>(width) - left - right),
                          std::max(0.0f, static_cast<float>(height) - bottom - top));
}

// The shell's back button, found among the loaded scenes; null when none is shown that takes presses.
gamesframework::BackButtonPresenter* ShownBackButton(platform::Engine& engine) {
    for (platform::Scene* scene : engine.GetSceneManager().AllScenes()) {
        for (platform::GameObject* root : scene->GetRootGameObjects()) {
            for (auto* presenter : root->GetComponentsInChildren<gamesframework::BackButtonPresenter>()) {
                const platform::Button* button = presenter->button.Get();
                if (presenter->IsVisible() && button && button->IsActiveAndEnabled() && button->IsInteractable()) return presenter;
            }
        }
    }
    return nullptr;
}

}  // namespace

extern "C" {

MiniGamesLibrary* minigames_create(const char* persistentDataPath, const char* streamingAssetsPath) {
    MiniGamesLibrary* library = nullptr;
    Guarded("minigames_create", [&] {
        platform::EngineOptions options;
        options.persistentDataPath = TextOrEmpty(persistentDataPath);
        options.streamingAssetsPath = TextOrEmpty(streamingAssetsPath);
        // A new seed each launch, so shuffled games do not deal the same table every time.
        options.randomSeed = std::random_device{}();
        library = new MiniGamesLibrary(std::move(options));
    });
    return library;
}

void minigames_destroy(MiniGamesLibrary* library) {
    if (!library) return;
    library->destroyRequested = true;
    if (library->runningGameCode) return;  // the call under way deletes it as it returns
    delete library;
}

void minigames_set_host_callback(MiniGamesLibrary* library, MiniGamesHostCallback callback, void* userData) {
    WithLibrary(library, "minigames_set_host_callback", Exclusive, [&](MiniGamesLibrary& lib) {
        if (!callback) {
            lib.engine.Host().SetHostCallback(nullptr);
            return;
        }
        lib.engine.Host().SetHostCallback([&lib, callback, userData](const std::string& message) {
            if (!lib.destroyRequested) callback(message.c_str(), userData);
        });
    });
}

void minigames_send_message(MiniGamesLibrary* library, const char* objectName, const char* method, const char* text) {
    WithLibrary(library, "minigames_send_message", Queued, [&](MiniGamesLibrary& lib) {
        lib.engine.Host().SendMessage(TextOrEmpty(objectName), TextOrEmpty(method), TextOrEmpty(text));
    });
}

void minigames_step(MiniGamesLibrary* library, float deltaTime) {
    WithLibrary(library, "minigames_step", RunsGameCode, [&](MiniGamesLibrary& lib) { lib.engine.Step(deltaTime); });
}

void minigames_touch(MiniGamesLibrary* library, int fingerId, int phase, float x, float y) {
    WithLibrary(library, "minigames_touch", Queued, [&](MiniGamesLibrary& lib) {
        if (phase < MINIGAMES_TOUCH_BEGAN || phase > MINIGAMES_TOUCH_CANCELED) {
            throw std::invalid_argument("unknown touch phase " + std::to_string(phase));
        }
        // A position that is not a number would reach every drag and scroll that follows the finger.
        if (!std::isfinite(x) || !std::isfinite(y)) {
            throw std::invalid_argument("the touch position (" + std::to_string(x) + ", " + std::to_string(y) +
                                        ") is not a finite number; the touch is dropped");
        }
        lib.engine.GetInput().InjectTouch(fingerId, static_cast<platform::TouchPhase>(phase), {x, y});
    });
}

void minigames_set_paused(MiniGamesLibrary* library, int paused) {
    WithLibrary(library, "minigames_set_paused", RunsGameCode, [&](MiniGamesLibrary& lib) { lib.engine.SetPaused(paused != 0); });
}

void minigames_set_screen_size(MiniGamesLibrary* library, int width, int height) {
    WithLibrary(library, "minigames_set_screen_size", Exclusive, [&](MiniGamesLibrary& lib) {
        constexpr int kMax = platform::Texture2D::kMaxSize;
        if (width < 1 || height < 1 || width > kMax || height > kMax) {
            throw std::invalid_argument("the screen size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1 to " +
                                        std::to_string(kMax) + " pixels a side; the screen keeps its size");
        }
        platform::DeviceProfile& device = lib.engine.Device();
        device.safeArea = SafeAreaForScreen(device, width, height);
        device.screenWidth = width;
        device.screenHeight = height;
    });
}

void minigames_set_random_seed(MiniGamesLibrary* library, unsigned int seed) {
    WithLibrary(library, "minigames_set_random_seed", Exclusive, [&](MiniGamesLibrary& lib) { lib.engine.GetRandom().SetSeed(seed); });
}

int minigames_back(MiniGamesLibrary* library) {
    int pressed = 0;
    WithLibrary(library, "minigames_back", Exclusive, [&](MiniGamesLibrary& lib) {
        if (!ShownBackButton(lib.engine)) return;
        // The press a tap on the button makes, in the next frame as a tap's: its click listeners run
        // the shell's back action, which may close the game and tell the host.
        platform::Engine& engine = lib.engine;
        engine.Tasks().Post([&engine] {
            if (gamesframework::BackButtonPresenter* presenter = ShownBackButton(engine)) presenter->button->Press();
        });
        pressed = 1;
    });
    return pressed;
}

void minigames_use_software_renderer(MiniGamesLibrary* library) {
    WithLibrary(library, "minigames_use_software_renderer", Exclusive, [](MiniGamesLibrary& lib) {
        platform::RenderSystem& rendering = lib.engine.Rendering();
        if (dynamic_cast<platform::software::SoftwareRenderBackend*>(&rendering.Backend())) return;  // keeps its last frame
        rendering.SetBackend(std::make_unique<platform::software::SoftwareRenderBackend>());
    });
}

const unsigned char* minigames_screen_pixels(MiniGamesLibrary* library, int* width, int* height) {
    const unsigned char* pixels = nullptr;
    if (width) *width = 0;
    if (height) *height = 0;
    WithLibrary(library, "minigames_screen_pixels", Exclusive, [&](MiniGamesLibrary& lib) {
        const platform::Texture2D* screen = lib.engine.Rendering().Screen();
        if (!screen) return;
        pixels = screen->Pixels().data();
        if (width) *width = screen->Width();
        if (height) *height = screen->Height();
    });
    return pixels;
}

}  // extern "C"

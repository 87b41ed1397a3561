// The desktop host: opens one game the way the mobile app does, in a window or headless, and prints
// what the library tells it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "games/voxel/scenes/VoxelEditorScene.h"
#include "host/MiniGames.h"
#include "platform/engine/Engine.h"
#include "player/PlayerOptions.h"
#include "player/Screenshot.h"
#include "player/SdlAudioOutput.h"
#include "player/SdlWindow.h"
#include "player/TouchScript.h"

namespace {

// The scene object the host addresses with the game-metadata message.
constexpr const char* kEntryObject = "GameInitializer";
constexpr const char* kCloseMessage = "CLOSE_UNITY";
// A window steps with the time that passed, at most this much, and waits out what is left of a
// sixtieth of a second when presenting does not wait for the display.
constexpr float kMaxWindowFrameSeconds = 0.1f;
constexpr std::chrono::duration<double> kWindowFramePeriod(1.0 / 60.0);

// Unless told otherwise, the player keeps its data and finds its content beside its executable.
std::string BesideExecutable(const std::string& given, const char* folder) {
    if (!given.empty()) return given;
    std::error_code error;
    const auto executable = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string(folder) : (executable.parent_path() / folder).string();
}

struct Session {
    bool gameOpened = false;
    bool closeRequested = false;
    bool windowClosed = false;
    bool editorFailed = false;

    bool Ended() const { return closeRequested || editorFailed; }
    const char* Ending() const {
        return closeRequested ? "closed by the library" : editorFailed ? "no editor" : windowClosed ? "window closed" : "frames done";
    }
};

// "Loading memory game...": the library took the message and opens the game.
bool IsGameLoading(std::string_view message) { return message.starts_with("Loading ") && message.ends_with(" game..."); }

void OnHostMessage(const char* message, void* userData) {
    std::printf("host <- %s\n", message);
    std::fflush(stdout);
    Session& session = *static_cast<Session*>(userData);
    session.gameOpened = session.gameOpened || IsGameLoading(message);
    if (std::string_view(message) == kCloseMessage) session.closeRequested = true;
}

// Hands the library each scripted touch before the frame that should see it.
class TouchReplay {
public:
    explicit TouchReplay(std::vector<player::ScriptedTouch> touches) : touches_(std::move(touches)) {}

    void InjectDue(MiniGamesLibrary* library, int frame) {
        for (; next_ < touches_.size() && touches_[next_].frame <= frame; ++next_) {
            const player::TouchEvent& touch = touches_[next_].touch;
            minigames_touch(library, touch.finger, touch.phase, touch.x, touch.y);
        }
    }

private:
    std::vector<player::ScriptedTouch> touches_;
    size_t next_ = 0;
};

// What the player does before each frame: the scripted touches and, for an authoring run, opening the
// voxel game's editor once its selection screen is up.
class FrameDriver {
public:
    FrameDriver(TouchReplay replay, const std::string& editorDrawing, Session& session) : replay_(std::move(replay)), session_(session) {
        if (!editorDrawing.empty()) editor_.emplace(editorDrawing);
    }

    void BeforeFrame(MiniGamesLibrary* library, int frame) {
        replay_.InjectDue(library, frame);
        if (!editor_ || !session_.gameOpened) return;
        const auto state = editor_->Current();
        if (state == games::voxel::ColoringEditorOpener::State::Open || state == games::voxel::ColoringEditorOpener::State::Failed) return;
        if (editor_->Update() == games::voxel::ColoringEditorOpener::State::Failed) {
            std::fprintf(stderr, "player: --voxel-editor: %s\n", editor_->Error().c_str());
            session_.editorFailed = true;
        }
    }

private:
    TouchReplay replay_;
    Session& session_;
    std::optional<games::voxel::ColoringEditorOpener> editor_;
};

int RunHeadless(MiniGamesLibrary* library, const player::PlayerOptions& options, const Session& session, FrameDriver& driver) {
    int frame = 0;
    for (; frame < options.HeadlessFrames() && !session.Ended(); ++frame) {
        driver.BeforeFrame(library, frame);
        minigames_step(library, options.deltaTime);
    }
    return frame;
}

int RunWindow(MiniGamesLibrary* library, player::SdlWindow& window, const player::PlayerOptions& options, Session& session,
              FrameDriver& driver) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frame = 0;
    for (; (!options.frames || frame < *options.frames) && !session.Ended(); ++frame) {
        if (!window.PollEvents()) {
            session.windowClosed = true;
            break;
        }
        driver.BeforeFrame(library, frame);
        const auto now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        minigames_step(library, std::min(elapsed, kMaxWindowFrameSeconds));
        window.Present();
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(kWindowFramePeriod));
    }
    return frame;
}

// The window's sound goes to the default audio device; without one the game plays silently.
void OpenAudio() {
    std::string error;
    std::shared_ptr<player::SdlAudioOutput> output = player::SdlAudioOutput::Open(error);
    if (!output) {
        std::fprintf(stderr, "player: no audio output (%s); the game plays silently\n", error.c_str());
        return;
    }
    platform::Engine::Current().Audio().SetMixer(std::move(output));
}

// Owns the library for main, so every way out destroys it.
struct LibraryHandle {
    MiniGamesLibrary* library;
    ~LibraryHandle() { minigames_destroy(library); }
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = player::ParsePlayerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "player: %s\n%s", error.c_str(), player::PlayerUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", player::PlayerUsage().c_str());
        return 0;
    }
    std::vector<player::ScriptedTouch> script;
    if (!options->scriptPath.empty()) {
        auto loaded = player::LoadTouchScript(options->scriptPath, error);
        if (!loaded) {
            std::fprintf(stderr, "player: --script %s\n", error.c_str());
            return 2;
        }
        script = std::move(*loaded);
    }

    const std::string persistent = BesideExecutable(options->persistentDataPath, "PersistentData");
    const std::string streaming = BesideExecutable(options->streamingAssetsPath, "StreamingAssets");
    Session session;  // outlives the library, which may call the host while it shuts down
    const LibraryHandle handle{minigames_create(persistent.c_str(), streaming.c_str())};
    MiniGamesLibrary* library = handle.library;
    if (!library) return 1;
    minigames_set_screen_size(library, options->width, options->height);
    if (options->seed) minigames_set_random_seed(library, *options->seed);

    std::unique_ptr<player::SdlWindow> window;
    if (!options->headless) {
        window = player::SdlWindow::Open(library, "Mini-games: " + options->game, options->width, options->height, error);
        if (!window) std::fprintf(stderr, "player: no window (%s); running headless\n", error.c_str());
    }
    const bool windowed = window != nullptr;
    const std::optional<int> frameLimit = windowed ? options->frames : options->HeadlessFrames();
    if (frameLimit && !player::TouchScriptFitsRun(script, *frameLimit, error)) {
        std::fprintf(stderr, "player: --script %s: %s\n", options->scriptPath.c_str(), error.c_str());
        return 2;
    }
    if (windowed || !options->screenshotPath.empty()) minigames_use_software_renderer(library);
    if (windowed) OpenAudio();

    minigames_set_host_callback(library, &OnHostMessage, &session);
    const std::string metadata = player::GameMetadataJson(*options);
    std::printf("host -> %s.SetGameMetadata(%s)\n", kEntryObject, metadata.c_str());
    minigames_send_message(library, kEntryObject, "SetGameMetadata", metadata.c_str());

    FrameDriver driver(TouchReplay(std::move(script)), options->voxelEditorDrawing, session);
    const int frames = windowed ? RunWindow(library, *window, *options, session, driver) : RunHeadless(library, *options, session, driver);
    std::printf("player: %d frames, %s\n", frames, session.Ending());
    if (session.editorFailed) return 1;
    if (!session.gameOpened) {
        std::fprintf(stderr, "player: the library opened no game for --game %s (its log says why)\n", options->game.c_str());
        return 1;
    }

    if (!options->screenshotPath.empty()) {
        int width = 0;
        int height = 0;
        const unsigned char* pixels = minigames_screen_pixels(library, &width, &height);
        if (!player::WriteScreenshot(pixels, width, height, options->screenshotPath, error)) {
            std::fprintf(stderr, "player: no screenshot: %s\n", error.c_str());
            return 1;
        }
        std::printf("player: wrote the last frame (%dx%d) to %s\n", width, height, options->screenshotPath.c_str());
    }
    return 0;
}

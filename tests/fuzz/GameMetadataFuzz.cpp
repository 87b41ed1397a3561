// Feeds arbitrary text to SetGameMetadata through the C API and steps a few frames.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "host/MiniGames.h"
#include "platform/util/EngineLog.h"

namespace {

MiniGamesLibrary* CreateLibrary() {
    // The sink drops engine messages, and is set first so that those from creating the library are
    // dropped too.
    platform::EngineLog::SetSink([](const platform::LogEntry&) {});
    const auto persistent = std::filesystem::temp_directory_path() / "minigames-fuzz";
    return minigames_create(persistent.c_str(), MINIGAMES_STREAMING_DIR);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One library serves all inputs of the process, so its state carries over between them.
    static MiniGamesLibrary* library = CreateLibrary();
    if (!library) __builtin_trap();
    // Fuzz data has no terminator; the copy adds one. A zero byte inside ends the text early.
    const std::string text(reinterpret_cast<const char*>(data), size);
    minigames_send_message(library, "GameInitializer", "SetGameMetadata", text.c_str());
    for (int frame = 0; frame < 3; ++frame) minigames_step(library, 1.0f / 60.0f);
    return 0;
}

// Loads arbitrary bytes as the stored-settings file, saves one new key and loads again: every entry the
// first load could read must come back with the same type and value, and a file the load reported
// damaged must be kept byte for byte in "<file>.corrupt" (and only such a file).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/services/StoredSettings.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"

namespace {

namespace fs = std::filesystem;

// Every getter's answer with two different fallbacks: equal records mean the same type and value.
struct Entry {
    std::string key;
    int ints[2];
    uint32_t floatBits[2];
    std::string strings[2];

    bool operator==(const Entry&) const = default;
};

Entry Record(const platform::StoredSettings& settings, const std::string& key) {
    return {key,
            {settings.GetInt(key, 0), settings.GetInt(key, 1)},
            {std::bit_cast<uint32_t>(settings.GetFloat(key, 0.0f)), std::bit_cast<uint32_t>(settings.GetFloat(key, 1.0f))},
            {settings.GetString(key, ""), settings.GetString(key, "-")}};
}

std::vector<Entry> RecordAll(const platform::StoredSettings& settings) {
    std::vector<Entry> entries;
    for (const std::string& key : settings.Keys()) entries.push_back(Record(settings, key));
    return entries;
}

// The load reports each damage it finds with a warning.
bool warned = false;

// One folder for the process, removed when it exits.
struct Scratch {
    Scratch() {
        platform::EngineLog::SetSink([](const platform::LogEntry& entry) {
            if (entry.level != platform::LogLevel::Log) warned = true;
        });
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    const fs::path folder = fs::temp_directory_path() / ("stored-settings-fuzz-" + std::to_string(::getpid()));
    const fs::path file = folder / "StoredSettings.json";
    const fs::path copy = folder / "StoredSettings.json.corrupt";
};

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void WriteInput(const fs::path& file, std::string_view bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(stream.flush()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Scratch scratch;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fs::remove(scratch.copy);
    WriteInput(scratch.file, input);

    warned = false;
    platform::StoredSettings settings(scratch.file);
    const bool damaged = warned;
    const std::vector<Entry> loaded = RecordAll(settings);

    std::string newKey = "NumberOfPlayableCards";
    while (settings.HasKey(newKey)) newKey += '+';
    settings.SetInt(newKey, 4);
    Check(settings.Save());

    warned = false;
    const platform::StoredSettings reloaded(scratch.file);
    Check(!warned);
    Check(reloaded.Keys().size() == loaded.size() + 1);
    Check(reloaded.GetInt(newKey, 5) == 4);
    for (const Entry& entry : loaded) Check(Record(reloaded, entry.key) == entry);

    const std::optional<std::string> copy = platform::ReadWholeFile(scratch.copy);
    Check(damaged ? copy && *copy == input : !copy);
    return 0;
}

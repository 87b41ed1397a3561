// Content from bundles: a game opened from packed content (host message to its first scene), and 100
// pack pictures loaded by label through the bundle manager.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bundles/BundleConfigProviderManager.h"
#include "bundles/BundleInstaller.h"
#include "bundles/IBundleManager.h"
#include "host/MiniGames.h"
#include "logger/LoggerInstaller.h"
#include "platform/assets/Texture2D.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Json.h"
#include "tools/content-packer/ContentPacker.h"

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kPictures = 100;

// The process id in the name keeps simultaneous runs out of each other's files. The path is
// returned without being created, and whatever an earlier call left there is gone, which matters
// because the benchmark library may call one function several times while it settles on an
// iteration count.
fs::path BenchFolder(const char* name) {
    fs::path folder = fs::temp_directory_path() / (std::string("minigames-bench-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    return folder;
}

// The sources get the localization bundle every start-up needs.
void WriteContent(const fs::path& content, const std::string& sources) {
    // When a game is opened, the gameId here has to equal the game_id of the host message, and the
    // scene name has to match both an address in the sources and a scene registered with the
    // engine.
    platform::WriteFileAtomically(content / "GameConfigs.json", R"({"gameConfigs": [{"gameId": "memory", "bundleId": "MemoryScenes",
        "gameEntryScene": {"sceneName": "MemoryPackSelection"}}]})");
    platform::WriteFileAtomically(content / "Localization.json", R"({"locales": [{"code": "en", "name": "English"}], "fallbackLocale": "en",
        "defaultStringTable": "Strings", "defaultAssetTable": "Assets", "stringTables": {"Strings": {}}, "assetTables": {"Assets": {}}})");
    // `sources` must be a JSON object with a "bundles" array. The localization bundle goes in
    // after the caller's own, and its file is the document written just above.
    platform::Json json = platform::ParseJson(sources);
    json["bundles"].push_back(platform::ParseJson(R"({"id": "Localization", "entries": [{"address": "Localization", "type": "data",
        "dataType": "LocalizationDocument", "file": "Localization.json"}]})"));
    platform::WriteFileAtomically(content / "ContentSources.json", platform::DumpJson(json));
}

void OpenGameFromPackedContent(benchmark::State& state) {
    const fs::path folder = BenchFolder("open");
    WriteContent(folder / "content", R"({"catalog": "AddressablesMainContentCatalog", "bundles": [{"id": "MemoryScenes", "entries": [
        {"address": "MemoryInstallerScene", "type": "scene", "labels": ["MemoryScenes"]},
        {"address": "MemoryPackSelection", "type": "scene", "labels": ["MemoryScenes"]}]}]})");
    // Packing comes before the library is created, because the library is handed the streaming
    // folder that this fills.
    tools::ContentPacker::Pack(folder / "content", folder / "streaming");

    // Log entries are dropped so that writing them is not part of the measured time. The old sink
    // is kept and put back once the library is destroyed, so shutdown is silent too.
    platform::EngineLog::Sink previous = platform::EngineLog::SetSink([](const platform::LogEntry&) {});
    MiniGamesLibrary* library = minigames_create((folder / "persistent").c_str(), (folder / "streaming").c_str());
    platform::Engine& engine = platform::Engine::Current();
    // Each scene builds a single object, so the time goes to the path from message to scene and
    // hardly to scene content. The lambda copies the pointer to a string literal, which outlives
    // the loop.
    for (const char* scene : {"MemoryInstallerScene", "MemoryPackSelection"}) {
        engine.Scenes().Register(scene, [scene](platform::SceneBuilder& builder) { builder.CreateObject(scene); });
    }
    long frames = 0;
    for (auto _ : state) {
        minigames_send_message(library, "GameInitializer", "SetGameMetadata", R"({"game_id": "memory", "app_language": "en"})");
        minigames_step(library, kDt);  // the entry scene is asked for
        // Gives up after 600 frames, ten seconds of game time, so a scene that never appears
        // cannot hang the run. `frames` grows only here: the step just above and the fade-out
        // frames are not in the reported average.
        for (int frame = 0; frame < 600 && !engine.GetSceneManager().GetSceneByName("MemoryPackSelection"); ++frame, ++frames) {
            minigames_step(library, kDt);
        }
        state.PauseTiming();
        for (int frame = 0; frame < 30; ++frame) minigames_step(library, kDt);  // let the fade-out end
        state.ResumeTiming();
    }
    state.counters["frames_to_first_scene"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    // The library goes first, while its folders still exist; the files are removed last.
    minigames_destroy(library);
    platform::EngineLog::SetSink(std::move(previous));
    fs::remove_all(folder);
}
BENCHMARK(OpenGameFromPackedContent)->Unit(benchmark::kMillisecond);

void LoadPackPicturesByLabel(benchmark::State& state) {
    const fs::path folder = BenchFolder("pictures");
    platform::Json entries = platform::Json::array();
    for (int i = 1; i <= kPictures; ++i) {
        const std::string name = "memory_card_" + std::to_string(i);
        platform::Texture2D picture(name, 64, 64);
        // The picture's pixels are never set: the benchmark needs a hundred valid PNG files, not
        // any particular image.
        platform::WriteFileAtomically(folder / "content" / "Animals" / (name + ".png"), picture.EncodeToPNG());
        entries.push_back(
            {{"address", "Animals/" + name + ".png"}, {"type", "texture"}, {"file", "Animals/" + name + ".png"}, {"labels", {"Animals"}}});
    }
    WriteContent(folder / "content", platform::DumpJson({{"catalog", "AddressablesMainContentCatalog"},
                                                         {"bundles", {{{"id", "Animals"}, {"entries", entries}}}}}));
    tools::ContentPacker::Pack(folder / "content", folder / "streaming");

    platform::EngineOptions options;
    options.persistentDataPath = folder / "persistent";
    options.streamingAssetsPath = folder / "streaming";
    platform::Engine engine(options);
    // The catalog has to be loaded before the bundle manager is asked for any address in it.
    engine.Content().LoadCatalog(folder / "streaming" / tools::ContentPacker::kCatalogFile);
    platform::Container& container = engine.ApplicationContainer();
    container.Install<logger::LoggerInstaller>();
    container.Bind<platform::ContentSystem>().FromInstance(engine.Content());
    bundles::BundleInstaller installer;
    // The one provider type registered here is also the one named in the unload call of the
    // measured loop.
    installer.providersRegistered = {bundles::BundleProviderType::AddressableAssets};
    // The packer writes this file, so Pack must have succeeded by now: the result of the read is
    // dereferenced directly.
    installer.bundleConfigProviderManager =
        std::make_shared<bundles::BundleConfigProviderManager>(bundles::BundleConfigProviderManager::FromJson(
            platform::ParseJson(*platform::ReadWholeFile(folder / "streaming" / tools::ContentPacker::kBundleConfigsFile))));
    container.Install<bundles::BundleInstaller>(std::move(installer));
    bundles::IBundleManager& manager = container.Resolve<bundles::IBundleManager>();

    for (auto _ : state) {
        std::vector<platform::Task<bool>> loads;
        // The dot after the number keeps names apart: "memory_card_1." occurs in memory_card_1.png
        // but not in memory_card_10.png or memory_card_100.png, where "memory_card_1" alone would
        // occur too.
        for (int i = 1; i <= kPictures; ++i)
            loads.push_back(manager.LoadAddressableAsset<platform::Texture2D>("Animals", "memory_card_" + std::to_string(i) + "."));
        auto pending = [&] { return std::any_of(loads.begin(), loads.end(), [](const auto& load) { return !load.IsDone(); }); };
        // All hundred loads are started first and then share the same frames. The check comes
        // before the step, so loads that are already done cost no frame, and the limit of 1000
        // keeps a stuck load from blocking the benchmark.
        for (int frame = 0; frame < 1000 && pending(); ++frame) engine.Step(kDt);
        // Unloading is inside the measured time as well; it lets go of this iteration's pictures
        // before the next iteration asks for the same ones.
        platform::Task<bool> unload = manager.UnLoadAllAddressableAssets(bundles::BundleProviderType::AddressableAssets);
        for (int frame = 0; frame < 100 && !unload.IsDone(); ++frame) engine.Step(kDt);
    }
    state.counters["pictures"] = kPictures;
    fs::remove_all(folder);
}
BENCHMARK(LoadPackPicturesByLabel)->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bundles/BundleConfigProviderManager.h"
#include "bundles/BundleInstaller.h"
#include "bundles/BundleManager.h"
#include "bundles/IBundleManager.h"
#include "bundles/TextureReference.h"
#include "logger/ILoggerDestination.h"
#include "logger/TbLogger.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/content/BundleArchive.h"
#include "platform/content/BundleCache.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/Container.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/util/ErrorDescription.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace bundles::testing {

using platform::testing::RecordingDestination;

// One catalog entry and the file it names.
struct TestEntry {
    std::string address;
    std::string type;  // "text", "texture", "data", "scene"
    std::vector<std::string> labels;
    std::string path;   // file inside the bundle; for a scene, the recipe name
    std::string bytes;  // the file's content (none for a scene)
    std::string dataType = {};
};

// An engine, a content system over its folders, and a container with the logger, the content system
// and a BundleInstaller. Bundles are written under the temporary streaming folder.
class BundleTest : public platform::testing::EngineTest {
protected:
    BundleTest() : content(engine().Folders()) { logger.AddProvider(logs); }

    // Writes one bundle file holding the entries' files, and a catalog of it, then loads the catalog.
    // loadPath: where the catalog says the bundle is (default: the streaming folder).
    void WriteContent(const std::vector<TestEntry>& entries, const std::string& bundleId = "main",
                      const std::string& loadPath = "{StreamingAssets}/main.bundle", const std::filesystem::path& file = {}) {
        std::map<std::string, std::string> files;
        platform::Json jsonEntries = platform::Json::array();
        for (const TestEntry& entry : entries) {
            if (entry.type != "scene") files[entry.path] = entry.bytes;
            platform::Json json = {
                {"address", entry.address}, {"labels", entry.labels}, {"type", entry.type}, {"bundle", bundleId}, {"path", entry.path}};
            if (!entry.dataType.empty()) json["dataType"] = entry.dataType;
            jsonEntries.push_back(json);
        }
        const std::string bytes = platform::BundleArchive::Write(files);
        const std::filesystem::path target =
            file.empty() ? std::filesystem::path(engine().Folders().StreamingAssetsPath()) / "main.bundle" : file;
        WriteFile(target, bytes);
        platform::Json catalog = {
            {"id", "AddressablesMainContentCatalog"},
            {"bundles",
             platform::Json::array({{{"id", bundleId}, {"loadPath", loadPath}, {"size", bytes.size()}, {"crc", platform::Crc32(bytes)}}})},
            {"entries", jsonEntries}};
        const std::filesystem::path catalogFile = folder() / "catalog.json";
        WriteFile(catalogFile, platform::DumpJson(catalog, 2));
        content.LoadCatalog(catalogFile);
    }

    static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // Installs the bundle layer over a bundle-configs JSON text and resolves the manager.
    void Install(const std::string& configsJson, std::vector<BundleProviderType> providers = {BundleProviderType::AddressableAssets}) {
        container = std::make_unique<platform::Container>();
        container->Bind<logger::TbLogger>().FromInstance(logger);
        container->Bind<platform::ContentSystem>().FromInstance(content);
        BundleInstaller installer;
        installer.providersRegistered = std::move(providers);
        installer.bundleConfigProviderManager =
            std::make_shared<BundleConfigProviderManager>(BundleConfigProviderManager::FromJson(platform::ParseJson(configsJson)));
        platform::Installer* list[] = {&installer};
        container->Install(list);
    }
    IBundleManager& Manager() { return container->Resolve<IBundleManager>(); }

    // Steps frames until the condition holds; after the first frames each waits a millisecond too,
    // for work on other threads (HTTP). False when it does not hold within about five seconds.
    bool StepUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 5000 && !condition(); ++frame) {
            Step();
            if (frame > 30) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    template <class T>
    bool Finish(const platform::Task<T>& task) {
        return StepUntil([&] { return task.IsDone(); });
    }
    // The task's value once done; fails the test when it is not done or failed.
    template <class T>
    T Run(const platform::Task<T>& task) {
        if (!Finish(task)) throw std::runtime_error("the task did not finish");
        return task.Result();
    }
    // The message of the Error the task failed with, or a text that says what happened instead.
    template <class Error, class T>
    std::string ErrorOf(const platform::Task<T>& task) {
        if (!Finish(task)) return "<not done>";
        try {
            (void)task.Result();
        } catch (const Error& error) {
            return error.what();
        } catch (...) {
            return "<another error: " + platform::DescribeError(std::current_exception()) + ">";
        }
        return "<no error>";
    }
    bool Logged(logger::Level level, const std::string& msg) const { return logs->LoggedExactly(level, msg); }

    std::shared_ptr<RecordingDestination> logs = std::make_shared<RecordingDestination>();
    logger::TbLogger logger;
    platform::ContentSystem content;
    std::unique_ptr<platform::Container> container;
};

// A small picture, as a PNG file.
inline std::string PicturePng() {
    platform::Texture2D picture("picture", 2, 3);
    picture.SetPixel(1, 2, platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
    return picture.EncodeToPNG();
}

// The content most tests share: texts, scenes and pictures under a few labels, and their configs.
// The scene "Flaky" fails to build the first time only.
class ContentBundleTest : public BundleTest {
protected:
    static constexpr const char* kConfigs = R"({"bundleConfigs": [
        {"label": "Cards", "providerType": 0, "assetReferences": [
            {"address": "Card10", "assetName": "Card10", "isSceneAsset": false},
            {"address": "Card1", "assetName": "Card1", "isSceneAsset": false},
            {"address": "Card2", "assetName": "Card2", "isSceneAsset": false}]},
        {"label": "Short", "providerType": 0, "assetReferences": [
            {"address": "Card1", "assetName": "S1", "isSceneAsset": false},
            {"address": "Card2", "assetName": "S2", "isSceneAsset": false},
            {"address": "Card3", "assetName": "S3", "isSceneAsset": false}]},
        {"label": "Mixed", "providerType": 0, "assetReferences": [
            {"address": "Intro", "assetName": "Intro", "isSceneAsset": false},
            {"address": "Level", "assetName": "Level", "isSceneAsset": true},
            {"address": "Outro", "assetName": "Outro", "isSceneAsset": false},
            {"address": "Other", "assetName": "Other", "isSceneAsset": true},
            {"address": "Flaky", "assetName": "Flaky", "isSceneAsset": true}]},
        {"label": "Pictures", "providerType": 0, "assetReferences": [
            {"address": "Picture", "assetName": "Picture", "isSceneAsset": false},
            {"address": "PictureRef", "assetName": "Framed", "isSceneAsset": false}]},
        {"label": "Empty", "providerType": 0, "assetReferences": []},
        {"label": "NoList", "providerType": 0},
        {"label": "Twin", "providerType": 0, "assetReferences": [{"address": "Intro", "assetName": "First", "isSceneAsset": false}]},
        {"label": "Twin", "providerType": 0, "assetReferences": [{"address": "Outro", "assetName": "Second", "isSceneAsset": false}]},
        {"label": "Local", "providerType": 1, "assetReferences": [{"address": "Intro", "assetName": "Intro", "isSceneAsset": false}]}
    ]})";

    ContentBundleTest() {
        for (const char* name : {"Level", "Other"}) {
            engine().Scenes().Register(name, [name](platform::SceneBuilder& builder) { builder.CreateObject(name); });
        }
        engine().Scenes().Register("Flaky", [this](platform::SceneBuilder& builder) {
            if (flakyBuilds++ == 0) throw std::runtime_error("the recipe broke");
            builder.CreateObject("Flaky");
        });
        content.RegisterDataType(TextureReference::kDataType, &TextureReference::Read);
        WriteContent({
            {"Card10", "text", {"Cards"}, "card10.txt", "ten"},
            {"Card1", "text", {"Cards", "Short"}, "card1.txt", "one"},
            {"Card2", "text", {"Cards", "Short"}, "card2.txt", "two"},
            {"Intro", "text", {"Mixed", "Empty"}, "intro.txt", "intro"},
            {"Level", "scene", {"Mixed"}, "Level", ""},
            {"Outro", "text", {"Mixed"}, "outro.txt", "outro"},
            {"Other", "scene", {"Mixed"}, "Other", ""},
            {"Flaky", "scene", {"Mixed"}, "Flaky", ""},
            {"Picture", "texture", {"Pictures"}, "picture.png", PicturePng()},
            {"PictureRef", "data", {"Pictures"}, "picture.json", R"({"texture": "picture.png"})", TextureReference::kDataType},
        });
        Install(kConfigs);
    }

    // The text of the TextAsset stored under the label and name.
    std::string TextOf(const std::string& label, const std::string& name) {
        std::shared_ptr<platform::TextAsset> text = Run(Manager().GetAddressableAsset<platform::TextAsset>(label, name));
        return text ? text->Text() : "<null>";
    }
    bool SceneLoaded(const std::string& name) { return engine().GetSceneManager().GetSceneByName(name) != nullptr; }

    int flakyBuilds = 0;
};

}  // namespace bundles::testing

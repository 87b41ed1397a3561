#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bundles/AssetBundleCache.h"
#include "bundles/AssetBundleManager.h"
#include "platform/assetbundles/AssetBundle.h"
#include "platform/assetbundles/AssetBundleWriter.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace bundles::testing {

// A data asset of the tests: {"title": text}.
class Descriptor : public platform::Asset {
public:
    explicit Descriptor(std::string title) : platform::Asset(""), title(std::move(title)) {}
    std::string title;

    static std::shared_ptr<platform::Asset> Read(const platform::Json& json, const std::function<std::string(const std::string&)>&) {
        return std::make_shared<Descriptor>(json.at("title").get<std::string>());
    }
};

// A component carried by prefab templates.
class Mascot : public platform::Component {};

// An engine with the "Descriptor" data type and the "Mascot" prefab, a recording logger, and an
// AssetBundleManager made on demand. The process-wide cache is emptied at the end.
class LegacyTest : public platform::testing::EngineTest {
protected:
    LegacyTest() {
        platform::AssetBundle::RegisterDataType("Descriptor", &Descriptor::Read);
        engine().Prefabs().Register("Mascot", [](platform::GameObject& root) { root.AddComponent<Mascot>(); });
        engine().Prefabs().Register("Empty", [](platform::GameObject&) {});
    }
    ~LegacyTest() override { AssetBundleCache::UnloadAll(); }

    // Injected before it wakes, as a scene does.
    AssetBundleManager& MakeManager(bool embedded = false, bool disabled = false) {
        platform::GameObject& object = platform::GameObject::Create("AssetBundleManager");
        object.SetActive(false);
        AssetBundleManager& made = object.AddComponent<AssetBundleManager>();
        made._isEmbeddedBundles = embedded;
        made._isDisabledBundles = disabled;
        made.Construct(recording.logger);
        object.SetActive(true);
        return made;
    }

    // A bundle whose descriptors are listed as "Assets/Descriptors/<name>.asset", each titled
    // bundle name + ":" + descriptor name.
    static platform::AssetBundleWriter Descriptors(const std::string& bundleName, const std::vector<std::string>& names) {
        platform::AssetBundleWriter writer;
        for (const std::string& name : names) {
            const platform::Json json = {{"title", bundleName + ":" + name}};
            writer.AddAsset("Assets/Descriptors/" + name + ".asset", platform::ContentType::Data, json.dump(), "Descriptor");
        }
        return writer;
    }
    static std::shared_ptr<platform::AssetBundle> Bundle(const std::string& bundleName, const std::vector<std::string>& names) {
        return platform::AssetBundle::LoadFromMemory(Descriptors(bundleName, names).Bytes(), bundleName);
    }
    // Writes the bundle file folder + bundleName.
    static void WriteBundle(const std::string& folder, const std::string& bundleName, const std::vector<std::string>& names) {
        ASSERT_TRUE(Descriptors(bundleName, names).WriteFile(folder + bundleName));
    }

    // How a routine run through Catching ended.
    struct Outcome {
        bool ended = false;
        std::exception_ptr error;
    };
    // Runs the routine, keeping the error that ends it.
    static platform::Routine Catching(platform::Routine routine, std::shared_ptr<Outcome> outcome) {
        try {
            co_await std::move(routine);
        } catch (...) {
            outcome->error = std::current_exception();
        }
        outcome->ended = true;
    }

    std::vector<platform::testing::RecordingDestination::Entry> Lines() const { return recording.destination->Entries(); }
    bool Logged(logger::Level level, const std::string& msg) const { return recording.destination->LoggedExactly(level, msg); }

    platform::testing::RecordingLogger recording;
};

}  // namespace bundles::testing

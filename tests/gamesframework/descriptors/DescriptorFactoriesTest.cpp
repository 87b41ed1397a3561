/*
 * Checks that two factories read typed game descriptors out of cached asset bundles, and that a
 * missing descriptor surfaces as an exception. The fixture registers a reader for its own data
 * type and sets up a bundle manager; one test then builds a bundle in memory and caches it, while
 * the other leaves the cache empty. The bundle cache is shared static state, so the fixture
 * unloads it when a test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bundles/AssetBundleCache.h"
#include "bundles/AssetBundleManager.h"
#include "bundles/AssetNotFoundException.h"
#include "gamesframework/descriptors/GameProgressionFactory.h"
#include "gamesframework/descriptors/LevelDescriptorFactory.h"
#include "platform/assetbundles/AssetBundle.h"
#include "platform/assetbundles/AssetBundleWriter.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace gamesframework::testing {
namespace {

// A game's descriptor data: {"levels": n}.
class Progression : public platform::Asset {
public:
    explicit Progression(int levels) : platform::Asset(""), levels(levels) {}
    int levels;

    // The second parameter is unused but belongs to the signature the bundle expects of a reader.
    static std::shared_ptr<platform::Asset> Read(const platform::Json& json, const std::function<std::string(const std::string&)>&) {
        return std::make_shared<Progression>(json.at("levels").get<int>());
    }
};

class DescriptorFactoriesTest : public platform::testing::EngineTest {
protected:
    DescriptorFactoriesTest() {
        // This name has to match the type name passed to AddAsset, which ties the stored JSON to
        // this reader.
        platform::AssetBundle::RegisterDataType("Progression", &Progression::Read);
        platform::GameObject& object = platform::GameObject::Create("AssetBundleManager");
        // Kept inactive while the component is added, so that the manager has its logger before
        // the object becomes active.
        object.SetActive(false);
        manager = &object.AddComponent<bundles::AssetBundleManager>();
        manager->Construct(recording.logger);
        object.SetActive(true);
    }
    // Without this, descriptors cached by one test would still be found by the test that expects
    // none.
    ~DescriptorFactoriesTest() override { bundles::AssetBundleCache::UnloadAll(); }

    void CacheDescriptors() {
        platform::AssetBundleWriter writer;
        // The level counts differ, 12 here and 3 below, so a factory that read the other's asset
        // would be noticed.
        writer.AddAsset("Assets/Games/Memory/GameProgression.asset", platform::ContentType::Data, R"({"levels": 12})", "Progression");
        writer.AddAsset("Assets/Games/Memory/LevelDescriptor.asset", platform::ContentType::Data, R"({"levels": 3})", "Progression");
        bundles::AssetBundleCache::CacheAssetBundle("memory-pack", platform::AssetBundle::LoadFromMemory(writer.Bytes(), "memory-pack"));
    }

    platform::testing::RecordingLogger recording;
    // Not owned: the component belongs to the game object created in the constructor.
    bundles::AssetBundleManager* manager = nullptr;
};

TEST_F(DescriptorFactoriesTest, TheFactoriesReadTheirDescriptorOutOfTheCachedBundles) {
    CacheDescriptors();
    const auto progression = GameProgressionFactory::CreateGameProgression<Progression>(*manager, recording.logger);
    ASSERT_TRUE(progression);
    EXPECT_EQ(progression->levels, 12);
    // Reading the JSON supplies only the level count; the name matches the asset path without
    // folder and extension.
    EXPECT_EQ(progression->Name(), "GameProgression");
    const auto level = LevelDescriptorFactory::LoadLevelDescriptor<Progression>(*manager, recording.logger);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->levels, 3);
    EXPECT_TRUE(recording.destination->Entries().empty());
}

TEST_F(DescriptorFactoriesTest, WithoutACachedDescriptorTheFactoriesFailAsTheReaderDoes) {
    // Nothing has been cached here, and both factories let the exception through instead of
    // returning a null descriptor.
    EXPECT_THROW(GameProgressionFactory::CreateGameProgression<Progression>(*manager, recording.logger), bundles::AssetNotFoundException);
    EXPECT_THROW(LevelDescriptorFactory::LoadLevelDescriptor<Progression>(*manager, recording.logger), bundles::AssetNotFoundException);
}

}  // namespace
}  // namespace gamesframework::testing

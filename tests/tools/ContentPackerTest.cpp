#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/content/BundleArchive.h"
#include "platform/content/BundleCache.h"
#include "platform/content/ContentCatalog.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/Json.h"
#include "tools/content-packer/ContentPacker.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

class ContentPackerTest : public ::testing::Test {
protected:
    ContentPackerTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() / ("minigames-packer-" + std::string(info->name()) + std::to_string(::getpid()));
        fs::remove_all(folder_);
        Write("GameConfigs.json", R"({"gameConfigs": []})");
        Write("pictures/cat.png", "cat bytes");
        Write("pictures/dog.png", "dog bytes");
    }
    ~ContentPackerTest() override { fs::remove_all(folder_); }

    void Write(const std::string& file, const std::string& text) { ASSERT_TRUE(platform::WriteFileAtomically(folder_ / "content" / file, text)); }
    void Pack() { ContentPacker::Pack(folder_ / "content", folder_ / "out"); }
    std::string Output(const std::string& file) const { return platform::ReadWholeFile(folder_ / "out" / file).value_or(""); }

    fs::path folder_;
};

TEST_F(ContentPackerTest, PacksBundlesACatalogAndConfigsInCatalogOrder) {
    Write("ContentSources.json", R"({"catalog": "AddressablesMainContentCatalog", "bundles": [
        {"id": "Animals", "entries": [
            {"address": "Animals/dog.png", "type": "texture", "file": "pictures/dog.png", "labels": ["Animals"]},
            {"address": "AnimalsScene", "type": "scene", "labels": ["Animals", "Scenes"]},
            {"address": "Animals/cat.png", "type": "texture", "file": "pictures/cat.png", "labels": ["Animals"], "name": "kitty"}]}]})");
    Pack();
    const platform::ContentCatalog catalog = platform::ContentCatalog::Parse(Output("catalog.json"));
    ASSERT_EQ(catalog.Bundles().size(), 1u);
    const std::string bundle = Output("bundles/Animals.bundle");
    EXPECT_EQ(catalog.Bundles()[0].size, bundle.size());
    EXPECT_EQ(catalog.Bundles()[0].crc, platform::Crc32(bundle));
    EXPECT_EQ(catalog.Bundles()[0].loadPath, "{StreamingAssets}/bundles/Animals.bundle");
    EXPECT_EQ(platform::BundleArchive::Read(bundle).File("pictures/cat.png"), "cat bytes");

    const platform::Json configs = platform::ParseJson(Output("BundleConfigs.json")).at("bundleConfigs");
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].at("label"), "Animals");
    const platform::Json& references = configs[0].at("assetReferences");
    ASSERT_EQ(references.size(), 3u);
    EXPECT_EQ(references[0].at("assetName"), "dog");
    EXPECT_EQ(references[1].at("isSceneAsset"), true);
    EXPECT_EQ(references[2].at("assetName"), "kitty");
    EXPECT_EQ(configs[1].at("label"), "Scenes");
    EXPECT_EQ(Output("GameConfigs.json"), R"({"gameConfigs": []})");
}

TEST_F(ContentPackerTest, BadSourcesFailAndWriteNothing) {
    struct Case {
        const char* sources;
        const char* error;
    };
    const Case cases[] = {
        {"{", "malformed"},
        {R"({"catalog": "c", "bundles": [{"id": "b", "entries": [{"address": "a", "type": "scene"}, {"address": "a", "type": "scene"}]}]})",
         "listed twice"},
        {R"({"catalog": "c", "bundles": [{"id": "b", "entries": [{"address": "a", "type": "texture", "file": "missing.png"}]}]})",
         "cannot read"},
        {R"({"catalog": "c", "bundles": [{"id": "b", "entries": [{"address": "a", "type": "sound", "file": "pictures/cat.png"}]}]})",
         "does not check"},
        {R"({"catalog": "c", "bundles": [{"entries": []}]})", "missing key 'id'"},
    };
    for (const Case& c : cases) {
        Write("ContentSources.json", c.sources);
        try {
            Pack();
            ADD_FAILURE() << "packed " << c.sources;
        } catch (const PackError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
        EXPECT_FALSE(fs::exists(folder_ / "out")) << c.sources;
    }
}

}  // namespace
}  // namespace tools

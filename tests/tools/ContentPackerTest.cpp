/*
 * Runs ContentPacker over small source trees and over the game's real content, then reads the
 * output back with the platform's own catalog, bundle, texture and sound readers. The fixture
 * gives each test a private folder with a content tree and an output path beside it. Tests write a
 * ContentSources.json, pack, and look at the catalog, the bundles and the config files. Failing
 * sources must name their fault in a PackError and leave no output folder behind.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "TestFolder.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/Texture2D.h"
#include "platform/audio/WavDecoder.h"
#include "platform/content/BundleArchive.h"
#include "platform/content/BundleCache.h"
#include "platform/content/ContentCatalog.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/Json.h"
#include "tools/content-packer/ContentPacker.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Owns a temporary folder with content/ as the input and out/ as the output. The constructor
// writes a GameConfigs.json and two picture files whose bytes are plain text, so they can be
// packed as files but not decoded as pictures.
class ContentPackerTest : public ::testing::Test {
protected:
    ContentPackerTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time in separate processes
        // out of each other's folders.
        folder_ = fs::temp_directory_path() / ("minigames-packer-" + std::string(info->name()) + std::to_string(::getpid()));
        // Removes what an earlier run with the same process id may have left, since several tests
        // check that out does not exist.
        fs::remove_all(folder_);
        Write("GameConfigs.json", R"({"gameConfigs": []})");
        Write("pictures/cat.png", "cat bytes");
        Write("pictures/dog.png", "dog bytes");
    }
    ~ContentPackerTest() override { fs::remove_all(folder_); }

    // No folder is created beforehand, so this relies on WriteFileAtomically making the parent
    // folders. A failed ASSERT leaves only this helper; the test itself goes on.
    void Write(const std::string& file, const std::string& text) {
        ASSERT_TRUE(platform::WriteFileAtomically(folder_ / "content" / file, text));
    }
    void Pack() { ContentPacker::Pack(folder_ / "content", folder_ / "out"); }
    // The message of the PackError that packing these sources throws.
    std::string PackRefusal(const std::string& sources) {
        Write("ContentSources.json", sources);
        try {
            Pack();
        } catch (const PackError& error) {
            return error.what();
        }
        // None of the expected error texts occurs in this word, so a pack that succeeds fails the
        // caller's check.
        return "packed";
    }
    // A file that was not written reads as an empty string, the same as an empty file.
    std::string Output(const std::string& file) const { return platform::ReadWholeFile(folder_ / "out" / file).value_or(""); }

    fs::path folder_;
};

TEST_F(ContentPackerTest, PacksBundlesACatalogAndConfigsInCatalogOrder) {
    // The picture entries are deliberately not in alphabetical order, the scene carries two
    // labels, and only the cat has a name of its own.
    Write("ContentSources.json", R"({"catalog": "AddressablesMainContentCatalog", "bundles": [
        {"id": "Animals", "entries": [
            {"address": "Animals/dog.png", "type": "texture", "file": "pictures/dog.png", "labels": ["Animals"]},
            {"address": "AnimalsScene", "type": "scene", "labels": ["Animals", "Scenes"]},
            {"address": "Animals/cat.png", "type": "texture", "file": "pictures/cat.png", "labels": ["Animals"], "name": "kitty"}]}]})");
    Pack();
    const platform::ContentCatalog catalog = platform::ContentCatalog::Parse(Output("catalog.json"));
    ASSERT_EQ(catalog.Bundles().size(), 1u);
    const std::string bundle = Output("bundles/Animals.bundle");
    // Size and checksum in the catalog must describe the bundle file exactly as it was written.
    EXPECT_EQ(catalog.Bundles()[0].size, bundle.size());
    EXPECT_EQ(catalog.Bundles()[0].crc, platform::Crc32(bundle));
    EXPECT_EQ(catalog.Bundles()[0].loadPath, "{StreamingAssets}/bundles/Animals.bundle");
    // A packed file keeps its source path inside the bundle; the address Animals/cat.png is known
    // only to the catalog.
    EXPECT_EQ(platform::BundleArchive::Read(bundle).File("pictures/cat.png"), "cat bytes");

    const platform::Json configs = platform::ParseJson(Output("BundleConfigs.json")).at("bundleConfigs");
    // There is one config for each label, so the scene, which has both, is listed under Animals
    // and under Scenes.
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].at("label"), "Animals");
    const platform::Json& references = configs[0].at("assetReferences");
    ASSERT_EQ(references.size(), 3u);
    // The entry gives no name, so its asset name is the plain dog, without folder or extension;
    // the cat's explicit name wins over that rule.
    EXPECT_EQ(references[0].at("assetName"), "dog");
    EXPECT_EQ(references[1].at("isSceneAsset"), true);
    EXPECT_EQ(references[2].at("assetName"), "kitty");
    EXPECT_EQ(configs[1].at("label"), "Scenes");
    // The game configs pass through byte for byte.
    EXPECT_EQ(Output("GameConfigs.json"), R"({"gameConfigs": []})");
}

TEST_F(ContentPackerTest, BadSourcesFailAndWriteNothing) {
    struct Case {
        const char* sources;
        const char* error;
    };
    // The cases are broken JSON, a repeated address, a file that does not exist, an unknown entry
    // type and a bundle without an id.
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
        // The folder itself must be missing, not just empty. The cases share it, so one that
        // packed by mistake would also fail this check for those after it.
        EXPECT_FALSE(fs::exists(folder_ / "out")) << c.sources;
    }
}

// A ten by ten page with the left half red and the right half clear.
constexpr const char* kHalfRedSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="10" fill="red"/></svg>)";

TEST_F(ContentPackerTest, RasterizesClipArtAndSynthesizesTonesIntoTheBundle) {
    Write("art/shapes/half.svg", kHalfRedSvg);
    // The first two entries are made during packing and carry the label Made. The third is an
    // ordinary file without a label.
    Write("ContentSources.json", R"({"catalog": "c", "clipArtFolder": "art", "bundles": [
        {"id": "Made", "entries": [
            {"address": "Pictures/half", "name": "half", "type": "texture", "labels": ["Made"], "svg": "shapes/half.svg", "size": 24},
            {"address": "Sounds/beep", "type": "audio", "labels": ["Made"], "tone": {"wave": "square", "volume": 0.5, "notes": [[880, 0.05]]}},
            {"address": "Pictures/cat", "type": "texture", "file": "pictures/cat.png"}]}]})");
    Pack();
    const platform::ContentCatalog catalog = platform::ContentCatalog::Parse(Output("catalog.json"));
    const auto locations = catalog.Locate("Made");
    // The cat is in the bundle but has no label, so the lookup finds just the two made assets.
    ASSERT_EQ(locations.size(), 2u);
    // A made asset has no source file to take a path from, so its path is the address plus the
    // extension of the format it is stored in.
    EXPECT_EQ(locations[0].path, "Pictures/half.png");
    EXPECT_EQ(locations[1].path, "Sounds/beep.wav");

    const platform::BundleArchive bundle = platform::BundleArchive::Read(Output("bundles/Made.bundle"));
    const auto picture = platform::Texture2D::Decode(bundle.File("Pictures/half.png"), "half");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 24);
    // At 24 pixels the red edge lies at column 12, so column 2 is well inside the red and column
    // 21 well inside the clear half.
    EXPECT_EQ(picture->GetPixel(2, 12).r, 1.0f);
    EXPECT_EQ(picture->GetPixel(21, 12).a, 0.0f);
    const auto sound = platform::WavDecoder::Decode(bundle.File("Sounds/beep.wav"), "beep");
    // One note of 0.05 seconds at 44100 samples a second gives 2205 samples.
    EXPECT_EQ(sound->Samples(), 2205);
    EXPECT_EQ(bundle.File("pictures/cat.png"), "cat bytes");
}

TEST_F(ContentPackerTest, BadClipArtOrToneEntriesFailNamingTheEntryAndWriteNothing) {
    Write("art/half.svg", kHalfRedSvg);
    Write("art/broken.svg", "<svg");
    // Defines Stone alone, so the icon case that asks for Sand finds no such block.
    Write("blocks.json", R"({"blocks": [{"type": "Stone", "tile": [3, 7]}]})");
    // Builds a catalog with a valid svg entry in front of the one under test, so the failure comes
    // after an entry that could already have been made. An empty clipArt argument leaves the
    // folder key out. The valid entry needs that folder as well, which is why the case for it does
    // not expect the entry 'a' to be named.
    const auto sources = [](const std::string& entry, const char* clipArt = R"("clipArtFolder": "art", )") {
        return std::string(R"({"catalog": "c", )") + clipArt + R"("bundles": [{"id": "b", "entries": [)" +
               R"({"address": "ok", "type": "texture", "svg": "half.svg", "size": 8}, )" + entry + "]}]}";
    };
    struct Case {
        std::string sources;
        const char* error;
    };
    // The expected texts are parts of the messages, mostly cut after the words that tell the entry
    // and the fault. They cover a missing or doubled source, a source that does not suit the
    // entry's type, and values refused by the tools that make the asset.
    const Case cases[] = {
        {sources(R"({"address": "a", "type": "texture", "svg": "half.svg", "file": "pictures/cat.png", "size": 8})"),
         "the entry 'a': it needs exactly one of 'file', 'svg', 'tone', 'piano', 'blockatlas' and 'blockicon'"},
        {sources(R"({"address": "a", "type": "texture"})"), "the entry 'a': it needs exactly one of"},
        {sources(R"({"address": "a", "type": "texture", "piano": {"frequency": 440, "seconds": 1}})"),
         "the entry 'a': only audio is made from a piano note"},
        {sources(R"({"address": "a", "type": "audio", "svg": "half.svg", "size": 8})"),
         "the entry 'a': only a texture is made from an svg"},
        {sources(R"({"address": "a", "type": "texture", "tone": {"notes": [[440, 1]]}})"), "the entry 'a': only audio is made from a tone"},
        {sources(R"({"address": "a", "type": "texture", "svg": "half.svg", "size": 8})", ""), "gives no 'clipArtFolder'"},
        {sources(R"({"address": "a", "type": "texture", "svg": "half.svg"})"), "the entry 'a': missing key 'size'"},
        {sources(R"({"address": "a", "type": "texture", "svg": "half.svg", "size": 0})"), "the entry 'a': the size 0 is not within"},
        {sources(R"({"address": "a", "type": "texture", "svg": "../pictures/cat.png", "size": 8})"), "the entry 'a': the svg path"},
        {sources(R"({"address": "a", "type": "texture", "svg": "gone.svg", "size": 8})"), "the entry 'a': the svg file"},
        {sources(R"({"address": "a", "type": "texture", "svg": "broken.svg", "size": 8})"), "the entry 'a': rsvg-convert cannot convert"},
        {sources(R"({"address": "a", "type": "audio", "tone": {"volume": 2, "notes": [[440, 1]]}})"), "the entry 'a': the tone's volume 2"},
        {sources(R"({"address": "a", "type": "texture", "svg": "half.svg", "size": 8, "trim": "yes"})"), "the entry 'a': key 'trim'"},
        {sources(R"({"address": "a", "type": "audio", "blockatlas": {"tileSize": 32}})"),
         "the entry 'a': only a texture is drawn as blocks"},
        {sources(R"({"address": "a", "type": "texture", "blockatlas": {"tileSize": 20}})"), "the entry 'a': the tile size 20"},
        {sources(R"({"address": "a", "type": "texture", "blockicon": {"blocks": "blocks.json", "block": "Sand", "size": 64}})"),
         "the entry 'a': 'blocks.json' defines no block 'Sand'"},
    };
    for (const Case& c : cases) {
        // The second PackRefusal call packs again, but only to print the message when the check
        // has failed.
        EXPECT_NE(PackRefusal(c.sources).find(c.error), std::string::npos) << c.sources << ": " << PackRefusal(c.sources);
        EXPECT_FALSE(fs::exists(folder_ / "out")) << c.sources;
    }
}

// The game's own content: every memory pack lists its thumbnail and twenty cards under its label.
TEST(ContentPackerRealContentTest, PacksTheMemoryPacksPicturesAndSounds) {
    const testing::TestFolder folder;
    const fs::path out = folder.Path() / "out";
    // MINIGAMES_SOURCE_DIR comes from the build and has to be the root of the source tree, with
    // content directly below it.
    ContentPacker::Pack(fs::path(MINIGAMES_SOURCE_DIR) / "content", out);
    const platform::ContentCatalog catalog = platform::ContentCatalog::Parse(platform::ReadWholeFile(out / "catalog.json").value_or(""));
    const platform::Json configs =
        platform::ParseJson(platform::ReadWholeFile(out / "BundleConfigs.json").value_or("{}")).at("bundleConfigs");
    // Finds the asset references listed for a label. A missing label is recorded as a failure and
    // gives an empty array, so the caller's loop does nothing and the test goes on to its other
    // checks.
    const auto configOf = [&](const std::string& label) {
        for (const platform::Json& config : configs) {
            if (config.at("label") == label) return config.at("assetReferences");
        }
        ADD_FAILURE() << "no config for " << label;
        return platform::Json::array();
    };
    // Bundle files are named after their id, so a label can be passed here only where a bundle has
    // the same name, as the memory packs do.
    const auto bundleOf = [&](const std::string& id) {
        return platform::BundleArchive::Read(platform::ReadWholeFile(out / "bundles" / (id + ".bundle")).value_or(""));
    };

    // The loop variable is a std::string rather than a C string because the body joins it to other
    // text with +.
    for (const std::string label : {"memory_animals", "memory_food", "memory_vehicles"}) {
        std::set<std::string> expected = {"memory_thumb"};
        // Two digits with a leading zero: memory_card_01 to memory_card_20, which makes 21 names
        // with the thumbnail.
        for (int i = 1; i <= 20; ++i) expected.insert(fmt::format("memory_card_{:02}", i));
        std::set<std::string> names;
        for (const platform::Json& reference : configOf(label)) {
            const std::string name = reference.at("assetName");
            names.insert(name);
            EXPECT_EQ(reference.at("address"), label + "/" + name);
        }
        // Comparing whole sets finds both missing and surplus pictures, whatever order the config
        // lists them in.
        EXPECT_EQ(names, expected) << label;

        const platform::BundleArchive bundle = bundleOf(label);
        // One card stands for all twenty here; the numbers are the expected widths in pixels.
        const std::vector<std::pair<std::string, int>> pictures = {{label + "/memory_thumb", 256}, {label + "/memory_card_07", 320}};
        for (const auto& [address, size] : pictures) {
            const auto location = catalog.Locate(address);
            // Has to be fatal, because the next lines read the first location.
            ASSERT_EQ(location.size(), 1u) << address;
            EXPECT_EQ(location[0].bundle, label);
            // The path is taken from the catalog and looked up in the bundle, so this also shows
            // that the two agree.
            const auto picture = platform::Texture2D::Decode(bundle.File(location[0].path), address);
            ASSERT_NE(picture, nullptr) << address;
            EXPECT_EQ(picture->Width(), size) << address;
        }
    }

    // The scene may stand anywhere in the list, so the whole list is searched.
    bool hasGameScene = false;
    for (const platform::Json& reference : configOf("MemoryScenes")) hasGameScene |= reference.at("address") == "MemoryGame";
    EXPECT_TRUE(hasGameScene);
    const platform::BundleArchive scenes = bundleOf("MemoryScenes");
    const std::vector<std::pair<std::string, int>> pictures = {
        {"Memory/CardBack", 320}, {"Memory/Plus", 256}, {"Memory/Minus", 256}, {"Memory/Star", 128}};
    for (const auto& [address, size] : pictures) {
        // Here the path is put together from the address instead of being read from the catalog,
        // which works because made pictures are stored as address plus .png.
        const auto picture = platform::Texture2D::Decode(scenes.File(address + ".png"), address);
        ASSERT_NE(picture, nullptr) << address;
        EXPECT_EQ(picture->Width(), size) << address;
    }
    for (const char* sound : {"Flip", "Wrong", "Right", "Victory", "Handing", "Withdraw", "MemoryIntro", "Confirm"}) {
        const auto clip = platform::WavDecoder::Decode(scenes.File(std::string("Memory/Sounds/") + sound + ".wav"), sound);
        // The bounds are wide on purpose: they catch a clip that is nearly empty or far too long
        // without fixing the exact length of each sound.
        EXPECT_GT(clip->Length(), 0.05f) << sound;
        EXPECT_LT(clip->Length(), 2.5f) << sound;
    }
}

}  // namespace
}  // namespace tools

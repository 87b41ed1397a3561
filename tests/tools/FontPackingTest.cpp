/*
 * Packs small content folders that hold font entries and checks both sides of the result: the
 * bytes and face list written to the bundle, and the font the engine loads from the packed output.
 * The fixture supplies a temporary folder with a config file; a test writes its bundle entries
 * with Sources, then calls Pack, or Refusal when the packer should throw. The system font files
 * named at the top are read as they are, so they must be installed for these tests to pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestFolder.h"
#include "platform/content/BundleArchive.h"
#include "platform/engine/Engine.h"
#include "platform/text/Font.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/Json.h"
#include "tools/content-packer/ContentPacker.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

const std::string kComicNeueBold = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
const std::string kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontPackingTest : public ::testing::Test {
protected:
    FontPackingTest() { folder.Write("content/GameConfigs.json", R"({"gameConfigs": []})"); }

    // The entries are pasted unparsed into the JSON list of the one bundle 'Fonts', so a caller
    // with several must put the commas between them itself. A second call replaces the file, which
    // lets one test try many entries in the same folder.
    void Sources(const std::string& entries) {
        folder.Write("content/ContentSources.json",
                     R"({"catalog": "AddressablesMainContentCatalog", "bundles": [{"id": "Fonts", "entries": [)" + entries + "]}]}");
    }
    void Pack() { ContentPacker::Pack(folder.Path() / "content", folder.Path() / "out"); }
    // The message of the PackError that packing these entries throws.
    std::string Refusal(const std::string& entries) {
        Sources(entries);
        try {
            Pack();
        } catch (const PackError& error) {
            return error.what();
        }
        // Reached only when nothing was thrown. The word matches none of the expected messages, so
        // an entry that was wrongly accepted fails the comparison.
        return "packed";
    }

    testing::TestFolder folder;
};

TEST_F(FontPackingTest, TheFacesGoIntoTheBundleAndTheContentSystemLoadsTheFont) {
    // One face from the system's fonts, one from the content folder; the two fonts share the first.
    fs::create_directories(folder.Path() / "content/faces");
    fs::copy_file(kDejaVuSansBold, folder.Path() / "content/faces/Extra.ttf");
    // The two ways to name a face: an absolute path, and a path relative to the content folder.
    // Naming the bold face again in the second font must not count as a name clash, since it is
    // the same file.
    Sources(R"({"address": "Fonts/Text", "type": "font", "faces": [")" + kComicNeueBold + R"(", "faces/Extra.ttf"]},
               {"address": "Fonts/Title", "type": "font", "faces": [")" +
            kComicNeueBold + R"("]})");
    Pack();
    const platform::BundleArchive bundle =
        platform::BundleArchive::Read(*platform::ReadWholeFile(folder.Path() / "out/bundles/Fonts.bundle"));
    // A face is stored under 'fonts/' plus its file name, without its source folder, so
    // 'faces/Extra.ttf' becomes 'fonts/Extra.ttf'. The bytes must be unchanged.
    EXPECT_EQ(bundle.File("fonts/ComicNeue-Bold.otf"), *platform::ReadWholeFile(kComicNeueBold));
    EXPECT_EQ(bundle.File("fonts/Extra.ttf"), *platform::ReadWholeFile(kDejaVuSansBold));
    // The list order matters: FaceFor below answers with an index into it.
    EXPECT_EQ(platform::ParseJson(bundle.File("Fonts/Text.font.json")).at("faces"),
              platform::Json::array({"fonts/ComicNeue-Bold.otf", "fonts/Extra.ttf"}));

    platform::EngineOptions options;
    options.persistentDataPath = folder.Path() / "persistent";
    options.streamingAssetsPath = folder.Path() / "out";
    platform::Engine engine(options);
    engine.Content().LoadCatalog(folder.Path() / "out/catalog.json");
    const auto font =
        std::static_pointer_cast<platform::Font>(engine.Content().LoadAssetNow("Fonts/Text", platform::AssetType::Of<platform::Font>()));
    ASSERT_EQ(font->FaceCount(), 2u);
    EXPECT_EQ(font->Name(), "Fonts/Text");
    EXPECT_EQ(font->FaceFor(U'a'), 0);
    EXPECT_EQ(font->FaceFor(U'\u0149'), 1) << "a letter only the second face has";
}

TEST_F(FontPackingTest, AFontEntryIsMadeOfItsFacesAlone) {
    struct Case {
        const char* name;
        std::string entry;
        std::string refusal;
    };
    // The last case has two different paths that end in the same file name. The second is not
    // present in the content folder, yet the message is about the clash, so the name is checked
    // before the file is read.
    const Case cases[] = {
        {"no faces", R"({"address": "F", "type": "font"})", "the entry 'F': missing key 'faces'"},
        {"an empty list", R"({"address": "F", "type": "font", "faces": []})",
         "the entry 'F': 'faces' needs a list of at least one font file"},
        {"a face that is no path", R"({"address": "F", "type": "font", "faces": [1]})",
         "the entry 'F': 'faces' holds a value that is not a path"},
        {"a file as well", R"({"address": "F", "type": "font", "faces": ["a.ttf"], "file": "a.ttf"})",
         "the entry 'F': a font is made from its 'faces' only"},
        {"a face that is missing", R"({"address": "F", "type": "font", "faces": ["/no/such/face.ttf"]})",
         "the entry 'F': cannot read '/no/such/face.ttf'"},
        {"two faces of one name", R"({"address": "F", "type": "font", "faces": [")" + kComicNeueBold + R"(", "ComicNeue-Bold.otf"]})",
         "the entry 'F': the bundle 'Fonts' already holds another file at 'fonts/ComicNeue-Bold.otf'"},
    };
    for (const Case& c : cases) EXPECT_EQ(Refusal(c.entry), c.refusal) << c.name;
}

}  // namespace
}  // namespace tools

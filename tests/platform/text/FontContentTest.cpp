/*
 * Loads fonts through the content system from a bundle that holds one usable description and three
 * faulty ones. A face that cannot be parsed is dropped with a log line, while a missing face file
 * or a malformed description fails the whole load with a ContentError naming the font and its
 * file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ContentTest.h"
#include "platform/content/ContentError.h"
#include "platform/text/Font.h"
#include "text/TextTestSupport.h"

namespace platform::testing {
namespace {

// A bundle of fonts described in every way a bundle may hold one.
class FontContentTest : public ContentTest {
protected:
    FontContentTest() {
        AddLocalBundle("fonts", {{"fonts/ComicNeue-Bold.otf", *ReadWholeFile(kComicNeueBold)},
                                 {"fonts/broken.ttf", "these bytes are no font"},
                                 {"good.font.json", R"({"faces": ["fonts/broken.ttf", "fonts/ComicNeue-Bold.otf"]})"},
                                 {"lost.font.json", R"({"faces": ["fonts/lost.ttf"]})"},
                                 {"bad.font.json", R"({"faces": "fonts/ComicNeue-Bold.otf"})"},
                                 {"torn.font.json", R"({"faces": [)"}});
        // Each key maps to its own description, "good" to "good.font.json" for example. The
        // entries are added before the catalog is applied.
        for (const char* name : {"good", "lost", "bad", "torn"}) AddEntry(name, "font", "fonts", std::string(name) + ".font.json");
        ApplyCatalog();
    }
    // Returns "" when the load succeeds, which matches none of the expected messages. An exception
    // of another type is not caught and fails the test.
    std::string Error(const std::string& key) {
        try {
            content.LoadAssetNow(key, AssetType::Of<Font>());
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(FontContentTest, AFontLoadsItsFacesAndABrokenDescriptionIsAContentError) {
    const auto font = std::static_pointer_cast<Font>(content.LoadAssetNow("good", AssetType::Of<Font>()));
    // Two faces are listed and the broken one comes first, so the good face moves up to index 0.
    EXPECT_EQ(font->FaceCount(), 1u) << "the face that is no font is left out";
    EXPECT_EQ(font->Face(0).Name(), "fonts/ComicNeue-Bold.otf");
    EXPECT_EQ(log.Count(LogLevel::Error, "Font: the face 'fonts/broken.ttf' is not a font file FreeType can read"), 1u);

    EXPECT_EQ(Error("lost"),
              "The font 'lost' cannot be read from 'lost.font.json': the bundle 'fonts' holds no face file 'fonts/lost.ttf'");
    EXPECT_EQ(Error("bad"), "The font 'bad' cannot be read from 'bad.font.json': key 'faces' is not an array");
    // Only the start is compared, which leaves the wording of the JSON syntax error open.
    EXPECT_NE(Error("torn").find("The font 'torn' cannot be read from 'torn.font.json'"), std::string::npos);
}

}  // namespace
}  // namespace platform::testing

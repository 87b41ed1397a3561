/*
 * Loads shipped assets by path and checks that the caller receives a separate copy. The fixture
 * fills one bundle and its catalog with text, picture, sound and data assets, some of which cannot
 * be copied or found. Two kinds of failure are kept apart: an asset whose type has no copy gives
 * null and an error line, while a path that yields no asset of the type throws a ContentError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "audio/WavBytes.h"
#include "bundles/ResourceLoader.h"
#include "bundles/TextureReference.h"
#include "content/ContentTest.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/content/ContentError.h"

namespace bundles::testing {
namespace {

using platform::AudioClip;
using platform::TextAsset;
using platform::Texture2D;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Data assets of the tests without a copy: one of their own, and one derived from a copyable type.
struct Note : platform::Asset {
    Note() : Asset("") {}
};
// Being a TextAsset, it passes a request for one, so only a check of the exact type can keep it
// from being copied as its base.
struct Letter : TextAsset {
    Letter() : TextAsset("", "dear") {}
};

// One embedded bundle holding an asset of every copyable type, and two that cannot be copied.
class ResourceLoaderTest : public platform::testing::ContentTest {
protected:
    ResourceLoaderTest() {
        content.RegisterDataType(TextureReference::kDataType, &TextureReference::Read);
        content.RegisterDataType("Note", [](const auto&, const auto&) { return std::make_shared<Note>(); });
        // The reader ignores the file's content, so "note" and "letter" can share data.json and
        // still become different types.
        content.RegisterDataType("Letter", [](const auto&, const auto&) { return std::make_shared<Letter>(); });
        AddLocalBundle("shipped", {{"hello.txt", "hello"},
                                   {"tree.png", Picture(3, 2)},
                                   {"song.wav", platform::testing::Pcm16(8000, {0, 16384, -16384})},
                                   {"framed.json", R"({"texture": "tree.png"})"},
                                   {"data.json", "{}"}});
        AddEntry("hello", "text", "shipped", "hello.txt", {"greetings"});
        AddEntry("tree", "texture", "shipped", "tree.png");
        AddEntry("song", "audio", "shipped", "song.wav");
        AddEntry("framed", "data", "shipped", "framed.json", {}, TextureReference::kDataType);
        AddEntry("note", "data", "shipped", "data.json", {}, "Note");
        AddEntry("letter", "data", "shipped", "data.json", {}, "Letter");
        // The bundle has no lost.txt: the key is found in the catalog, and the load fails only at
        // the file.
        AddEntry("lost", "text", "shipped", "lost.txt");
        ApplyCatalog();
    }
};

TEST_F(ResourceLoaderTest, CopiesTheShippedAssetAsANewInstanceOfItsType) {
    const std::shared_ptr<TextAsset> hello = ResourceLoader::Load<TextAsset>("hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->Text(), "hello");
    EXPECT_EQ(hello->Name(), "hello(Clone)");
    // "greetings" is a label on the same entry, so both keys lead to one shipped asset and yet
    // give different objects.
    EXPECT_NE(ResourceLoader::Load<TextAsset>("greetings"), hello) << "every load makes a copy of its own";

    const std::shared_ptr<Texture2D> tree = ResourceLoader::Load<Texture2D>("tree");
    ASSERT_NE(tree, nullptr);
    // Fetches the original from the content system to compare pixels with. The cast relies on the
    // asset having been requested as a Texture2D.
    const auto shipped = std::static_pointer_cast<Texture2D>(content.LoadAssetNow("tree", platform::AssetType::Of<Texture2D>()));
    EXPECT_EQ(tree->Width(), 3);
    EXPECT_EQ(tree->Height(), 2);
    EXPECT_EQ(tree->Pixels(), shipped->Pixels());
    EXPECT_EQ(tree->GetPixel(0, 0), platform::Color(1, 0, 0, 1));

    const std::shared_ptr<AudioClip> song = ResourceLoader::Load<AudioClip>("song");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->Channels(), 1);
    EXPECT_EQ(song->Frequency(), 8000);
    // 16-bit samples are scaled by 32768, so 16384 becomes 0.5 and -16384 becomes -0.5.
    EXPECT_THAT(song->Data(), ElementsAre(0.0f, 0.5f, -0.5f));

    const std::shared_ptr<TextureReference> framed = ResourceLoader::Load<TextureReference>("framed");
    ASSERT_NE(framed, nullptr);
    ASSERT_NE(framed->Texture(), nullptr) << "the copy refers to the texture of the original";
    EXPECT_EQ(framed->Texture()->Width(), 3);

    const std::shared_ptr<platform::Asset> any = ResourceLoader::Load<platform::Asset>("hello");
    EXPECT_NE(std::dynamic_pointer_cast<TextAsset>(any), nullptr) << "a copy asked for as a base keeps its own type";
    // None of the copies above may have logged an error, which is how a type without a copy would
    // show.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(ResourceLoaderTest, GivesNullWithAnErrorLineForAnAssetWhoseTypeHasNoCopy) {
    EXPECT_EQ(ResourceLoader::Load<Note>("note"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ResourceLoader: the asset 'note' is a"));
    // The lookup accepts the letter as a TextAsset and the copy step then refuses it; a copy made
    // as the base would lose the derived type.
    EXPECT_EQ(ResourceLoader::Load<TextAsset>("letter"), nullptr) << "a derived type is not copied as its base";
    // One line for the note and one for the letter.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "which cannot be copied"), 2u);
}

TEST_F(ResourceLoaderTest, RefusesAPathThatHoldsNoAssetOfTheType) {
    const struct {
        const char* what;
        std::function<void()> load;
        const char* message;
    } cases[] = {
        {"nothing at the path", [] { ResourceLoader::Load<TextAsset>("nowhere"); }, "No content is found for the key 'nowhere'"},
        {"an asset of another type", [] { ResourceLoader::Load<Texture2D>("hello"); },
         "is a platform::TextAsset, not a platform::Texture2D"},
        {"a file missing from the bundle", [] { ResourceLoader::Load<TextAsset>("lost"); }, "holds no file 'lost.txt'"},
    };
    // A load that does not throw is recorded and the loop goes on to the next row. An exception of
    // another type is not caught here and ends the test as failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.load();
            ADD_FAILURE() << "no error";
        } catch (const platform::ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace bundles::testing

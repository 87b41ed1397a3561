/*
 * Loads assets with LoadAssetNow, which gives the asset or throws within the call, so no test here
 * steps a frame. The fixture writes two embedded bundles and describes a remote one whose bytes
 * reach the cache only if a test stores them. Bundles are then damaged on disk, and the text of
 * the ContentError tells which check refused them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/ContentTest.h"
#include "platform/assets/TextAsset.h"
#include "platform/content/ContentError.h"

namespace platform::testing {
namespace {

using ::testing::HasSubstr;

// A data asset of the tests: the text of a file its JSON names.
struct Note : Asset {
    // The initialiser's inner "text" is the parameter, which hides the member of the same name.
    explicit Note(std::string text) : Asset(""), text(std::move(text)) {}
    std::string text;
};

// Embedded bundles (one with a dependency), and a remote one whose bytes the tests put in the cache or not.
class ContentLoadNowTest : public ContentTest {
protected:
    ContentLoadNowTest() {
        // A reader gets the parsed JSON and a function that fetches another file of the same
        // bundle by name. For note.json, "file" is "hello.txt", so the note's text becomes
        // "hello".
        content.RegisterDataType("Note", [](const Json& json, const auto& bundleFile) {
            return std::make_shared<Note>(bundleFile(Require<std::string>(json, "file")));
        });
        AddLocalBundle("shared", {{"base.txt", "base"}});
        AddLocalBundle("words", {{"hello.txt", "hello"}, {"tree.png", Picture(3, 2)}, {"note.json", R"({"file": "hello.txt"})"}},
                       {"shared"});
        remoteBytes = BundleArchive::Write({{"far.txt", "far away"}});
        AddBundle("remote", remoteBytes, "http://127.0.0.1:9/remote.bundle");
        AddEntry("hello", "text", "words", "hello.txt", {"greetings"});
        AddEntry("tree", "texture", "words", "tree.png");
        AddEntry("note", "data", "words", "note.json", {}, "Note");
        // The bundle "words" has no lost.txt. The catalog is accepted all the same, and the gap
        // shows only when the entry is loaded.
        AddEntry("lost", "text", "words", "lost.txt");
        AddEntry("menu", "scene", "words", "Menu");
        AddEntry("far", "text", "remote", "far.txt");
        // Must follow the additions: the entries and bundles gathered so far take effect when the
        // catalog is applied.
        ApplyCatalog();
    }

    // Gives the message of the refusal, or an empty string if the load succeeds, so an unexpected
    // success fails the comparison with the message.
    std::string Error(const std::string& key, const AssetType& type) {
        try {
            content.LoadAssetNow(key, type);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }
    // A new object on each call, but over the same folder the content system uses, so what is
    // stored here is what LoadAssetNow finds.
    BundleCache Cache() { return BundleCache(std::filesystem::path(engine().Folders().PersistentDataPath()) / "ContentCache"); }
    // The applied catalog must hold "remote", since the pointer from FindBundle is dereferenced at
    // once.
    const ContentBundleInfo& Remote() { return *content.Catalog().FindBundle("remote"); }

    std::string remoteBytes;
};

TEST_F(ContentLoadNowTest, LoadsEmbeddedContentWithinTheCallWithoutAFrame) {
    const auto hello = std::dynamic_pointer_cast<TextAsset>(content.LoadAssetNow("hello", AssetType::Of<TextAsset>()));
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->Text(), "hello");
    EXPECT_EQ(hello->Name(), "hello");
    EXPECT_EQ(std::static_pointer_cast<TextAsset>(content.LoadAssetNow("greetings", AssetType::Of<TextAsset>()))->Text(), "hello")
        << "a label gives its first location";
    EXPECT_EQ(std::static_pointer_cast<Texture2D>(content.LoadAssetNow("tree", AssetType::Of<Texture2D>()))->Width(), 3);
    const auto note = std::dynamic_pointer_cast<Note>(content.LoadAssetNow("note", AssetType::Of<Note>()));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "hello") << "the data reader reads files of the same bundle";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ContentLoadNowTest, RefusesWhatItCannotLoadWithAClearError) {
    const struct {
        const char* key;
        AssetType type;
        const char* message;
    } cases[] = {
        {"unknown", AssetType::Of<TextAsset>(), "No content is found for the key 'unknown'"},
        {"hello", AssetType::Of<Texture2D>(), "The asset 'hello' is a platform::TextAsset, not a platform::Texture2D"},
        {"menu", AssetType::Of<TextAsset>(), "The content 'menu' is a scene"},
        {"lost", AssetType::Of<TextAsset>(), "The bundle 'words' holds no file 'lost.txt'"},
        {"hello", AssetType{}, "The asset type to load is empty"},
        {"far", AssetType::Of<TextAsset>(), "The bundle 'remote' of 'far' is remote and not in the cache"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // "far" is the case to note: a remote bundle that isn't cached is refused, not downloaded,
        // because a download can't end within the call.
        EXPECT_THAT(Error(c.key, c.type), HasSubstr(c.message));
    }
    // Nothing is broken by a refusal.
    EXPECT_NE(content.LoadAssetNow("hello", AssetType::Of<TextAsset>()), nullptr);
}

TEST_F(ContentLoadNowTest, ChecksEmbeddedBundlesAndTheirDependencies) {
    const std::string shared = ReadWholeFile(StreamingAssets() / "shared.bundle").value();
    std::filesystem::remove(StreamingAssets() / "shared.bundle");
    // "hello" lies in "words", which is intact, yet the load fails on "shared": dependencies are
    // opened too.
    EXPECT_THAT(Error("hello", AssetType::Of<TextAsset>()), HasSubstr("The bundle 'shared' cannot be read from"));
    // Put back before "words" is damaged, so the next errors can only concern "words".
    ASSERT_TRUE(WriteFileAtomically(StreamingAssets() / "shared.bundle", shared));

    std::string words = ReadWholeFile(StreamingAssets() / "words.bundle").value();
    words.back() ^= 1;  // same size, another CRC
    ASSERT_TRUE(WriteFileAtomically(StreamingAssets() / "words.bundle", words));
    EXPECT_THAT(Error("hello", AssetType::Of<TextAsset>()), HasSubstr("The bundle 'words' from"));
    EXPECT_THAT(Error("hello", AssetType::Of<TextAsset>()), HasSubstr("has the CRC-32"));
    // These bytes have both a wrong CRC and one byte too many. The message speaks of the size, so
    // the size is compared first.
    ASSERT_TRUE(WriteFileAtomically(StreamingAssets() / "words.bundle", words + "x"));
    EXPECT_THAT(Error("hello", AssetType::Of<TextAsset>()), HasSubstr("bytes, not the"));
}

TEST_F(ContentLoadNowTest, LoadsARemoteBundleOnlyFromACheckedCachedCopy) {
    // Store checks the bytes against the catalog's size and CRC, so this succeeds only if the two
    // agree.
    ASSERT_TRUE(Cache().Store(Remote(), remoteBytes));
    const auto far = std::dynamic_pointer_cast<TextAsset>(content.LoadAssetNow("far", AssetType::Of<TextAsset>()));
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->Text(), "far away");

    // A cached copy spoilt on disk fails its check: it is dropped, and the load refused.
    std::string spoilt = remoteBytes;
    spoilt.back() ^= 1;
    ASSERT_TRUE(WriteFileAtomically(Cache().Folder() / "remote.bundle", spoilt));
    // The asset loaded before is still held by far, and even so this load goes back to the file
    // and checks it anew.
    EXPECT_THAT(Error("far", AssetType::Of<TextAsset>()), HasSubstr("is remote and not in the cache"));
    EXPECT_FALSE(Cache().Has(Remote()));
}

}  // namespace
}  // namespace platform::testing

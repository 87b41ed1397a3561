/*
 * Loads assets and scenes through the content system's asynchronous calls, over bundles written to
 * a temporary folder. A call returns a handle whose operation completes while the engine is
 * stepped, with a result or an error text that is also logged. Handles count as users: an asset is
 * shared while one is held, and a bundle stays open while an asset from it is loaded, so the order
 * of loads and releases decides what is read again. The tests also replace the catalog, the
 * readers of data types and the run-time properties to reach each refusal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/WavBytes.h"
#include "content/ContentTest.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/content/ContentError.h"
#include "platform/di/Container.h"
#include "platform/scenes/SceneBuilder.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A data asset of the tests: a number from its JSON and the size of a picture it names.
struct Level : Asset {
    // The inner "size" and "pictureBytes" of the initialisers are the parameters. The empty name
    // given to Asset is replaced in loading: a loaded level is named by its address.
    Level(int size, size_t pictureBytes) : Asset(""), size(size), pictureBytes(pictureBytes) {}
    int size;
    size_t pictureBytes;
};

// Fetches the picture through bundleFile but keeps only its length, which is enough to tell which
// file was found. A missing field or file leaves by an exception, which the content system turns
// into the error of the load.
std::shared_ptr<Asset> ReadLevel(const Json& json, const std::function<std::string(const std::string&)>& bundleFile) {
    return std::make_shared<Level>(Require<int>(json, "size"), bundleFile(Require<std::string>(json, "picture")).size());
}

// One bundle of each kind of content, and a label over the pictures.
class ContentSystemTest : public ContentTest {
protected:
    ContentSystemTest() {
        // Both bundles have a tree.png, 2 by 3 here and 5 by 5 in "words". The difference shows
        // whether a name was looked up in the right bundle.
        AddLocalBundle("pictures", {{"tree.png", Picture(2, 3)}, {"bush.png", Picture(4, 1)}, {"broken.png", "not a picture"}});
        AddLocalBundle("words", {{"hello.txt", "hello"},
                                 {"song.wav", Pcm16(8000, {0, 100, 200, 300})},
                                 {"level.json", R"({"size": 7, "picture": "tree.png"})"},
                                 {"bad.json", "{oops"},
                                 {"tree.png", Picture(5, 5)}});
        AddEntry("tree", "texture", "pictures", "tree.png", {"plants"});
        AddEntry("bush", "texture", "pictures", "bush.png", {"plants"});
        // A text under the same label as two textures, so a label may cover assets of different
        // types.
        AddEntry("hello", "text", "words", "hello.txt", {"plants"});
        AddEntry("song", "audio", "words", "song.wav");
        AddEntry("level", "data", "words", "level.json", {}, "Level");
        // Uses the good level.json but names a data type without a reader, so a failure here is
        // due to the type and not to the file.
        AddEntry("monster", "data", "words", "level.json", {}, "Monster");
        AddEntry("bad-level", "data", "words", "bad.json", {}, "Level");
        AddEntry("broken", "texture", "pictures", "broken.png");
        AddEntry("lost", "texture", "pictures", "lost.png");
        // For a scene the path is the name it is registered under with the engine, not a file, so
        // the bundle holds no "Menu".
        AddEntry("menu", "scene", "words", "Menu");
        ApplyCatalog();
    }

    // Gives null on an error. The handle is not released, so the asset and its bundle stay loaded
    // for the rest of the test; tests that need the bundle closed must use a handle of their own.
    std::shared_ptr<Asset> Load(const std::string& key, const AssetType& type) {
        AssetHandle handle = content.LoadAssetAsync(key, type);
        StepUntilDone(handle.operation);
        return handle.operation.Error() ? nullptr : handle.operation.Result();
    }
};

TEST_F(ContentSystemTest, LoadsEachTypeOfContentByKeyOnTheMainLoop) {
    const struct {
        const char* key;
        AssetType type;
        std::function<void(const Asset&)> check;
    } cases[] = {
        {"tree", AssetType::Of<Texture2D>(), [](const Asset& asset) { EXPECT_EQ(static_cast<const Texture2D&>(asset).Height(), 3); }},
        {"hello", AssetType::Of<TextAsset>(), [](const Asset& asset) { EXPECT_EQ(static_cast<const TextAsset&>(asset).Text(), "hello"); }},
        {"song", AssetType::Of<AudioClip>(),
         [](const Asset& asset) {
             // Four samples at 8000 a second last 4 / 8000 = 0.0005 seconds.
             EXPECT_FLOAT_EQ(static_cast<const AudioClip&>(asset).Length(), 0.0005f);
             EXPECT_EQ(static_cast<const AudioClip&>(asset).Channels(), 1);
         }},
        // A label loads the first of its locations.
        {"plants", AssetType::Of<Texture2D>(), [](const Asset& asset) { EXPECT_EQ(asset.Name(), "tree"); }},
        {"unknown", AssetType::Of<Texture2D>(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        AssetHandle handle = content.LoadAssetAsync(c.key, c.type);
        EXPECT_TRUE(handle.IsValid());
        // Even an unknown key doesn't fail within the call, so a caller always has time to attach
        // a callback.
        EXPECT_FALSE(handle.operation.IsDone());
        bool called = false;
        handle.operation.OnCompleted([&](const auto&) { called = true; });
        StepUntilDone(handle.operation);
        EXPECT_TRUE(called);
        // A case without a check is one that must fail.
        if (!c.check) {
            EXPECT_EQ(ErrorOf(handle.operation), "No content is found for the key 'unknown'");
            continue;
        }
        ASSERT_EQ(ErrorOf(handle.operation), "");
        // The asset is named by its address and not by the key used, so the label "plants" gives
        // "tree". The std::string makes this a comparison of text, where two char pointers would
        // compare addresses.
        EXPECT_EQ(handle.operation.Result()->Name(), c.key == std::string("plants") ? "tree" : c.key);
        c.check(*handle.operation.Result());
        content.Release(handle);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadAssetAsync('unknown'): No content is found for the key 'unknown'"));
}

TEST_F(ContentSystemTest, ListsTheLocationsOfAKeyAndLoadsFromOne) {
    LocationsHandle locations = content.LoadResourceLocationsAsync("plants");
    EXPECT_FALSE(locations.operation.IsDone());
    StepUntilDone(locations.operation);
    std::vector<std::string> addresses;
    for (const ResourceLocation& location : locations.operation.Result()) addresses.push_back(location.primaryKey);
    EXPECT_THAT(addresses, ElementsAre("tree", "bush", "hello"));

    // Index 1 is "bush". Loading from a location names one entry exactly, where the label itself
    // would give the first, "tree".
    AssetHandle bush = content.LoadAssetAsync(locations.operation.Result()[1], AssetType::Of<Texture2D>());
    StepUntilDone(bush.operation);
    ASSERT_EQ(ErrorOf(bush.operation), "");
    EXPECT_EQ(std::static_pointer_cast<Texture2D>(bush.operation.Result())->Width(), 4);

    LocationsHandle none = content.LoadResourceLocationsAsync("trees");
    StepUntilDone(none.operation);
    // Listing an unknown key succeeds with no locations, whereas loading one is an error.
    EXPECT_TRUE(none.operation.Result().empty());
    content.Release(locations);
    content.Release(none);
    content.Release(bush);
}

TEST_F(ContentSystemTest, FailsLoadsThatCannotGiveTheAssetAskedFor) {
    const struct {
        const char* key;
        AssetType type;
        const char* message;
    } cases[] = {
        {"tree", AssetType::Of<TextAsset>(), "The asset 'tree' is a platform::Texture2D, not a platform::TextAsset"},
        {"tree", AssetType::Of<Sprite>(), "The asset 'tree' is a platform::Texture2D, not a platform::Sprite"},
        {"menu", AssetType::Of<Texture2D>(), "The content 'menu' is a scene"},
        {"broken", AssetType::Of<Texture2D>(), "is not a PNG or JPEG picture"},
        {"lost", AssetType::Of<Texture2D>(), "The bundle 'pictures' holds no file 'lost.png'"},
        {"tree", AssetType{}, "The asset type to load is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        AssetHandle handle = content.LoadAssetAsync(c.key, c.type);
        StepUntilDone(handle.operation);
        EXPECT_THAT(ErrorOf(handle.operation), HasSubstr(c.message));
        // The fault must reach both the caller, through the operation, and the log, for callers
        // that never look at it.
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        content.Release(handle);
    }
    // A failed load leaves nothing behind: the same location loads as its right type.
    EXPECT_NE(std::dynamic_pointer_cast<Texture2D>(Load("tree", AssetType::Of<Texture2D>())), nullptr);
}

TEST_F(ContentSystemTest, SharesALoadedAssetUntilItsLastHandleIsReleased) {
    const AssetType texture = AssetType::Of<Texture2D>();
    AssetHandle first = content.LoadAssetAsync("tree", texture);
    AssetHandle second = content.LoadAssetAsync("tree", texture);  // joins the load under way
    StepUntilDone(first.operation);
    StepUntilDone(second.operation);
    // Holding the asset here keeps its memory in use after the content system lets go. A new asset
    // can't then get the same address, which the comparison with fresh relies on.
    const std::shared_ptr<Asset> original = first.operation.Result();
    EXPECT_EQ(second.operation.Result(), original);

    // The second handle still holds the asset, so the third load must find it and not read the
    // file again.
    content.Release(first);
    AssetHandle third = content.LoadAssetAsync("tree", texture);
    StepUntilDone(third.operation);
    EXPECT_EQ(third.operation.Result(), original);

    content.Release(second);
    content.Release(third);
    AssetHandle fresh = content.LoadAssetAsync("tree", texture);
    StepUntilDone(fresh.operation);
    // Both remaining handles were released, so the count fell to nothing and the texture was made
    // anew.
    EXPECT_NE(fresh.operation.Result(), original);

    log.Clear();
    // A second release is reported and changes nothing else. It must not take away the hold that
    // fresh has on the same key.
    content.Release(first);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ContentSystem.Release: the handle is released already"));
    // A handle that was never given out gets a message of its own, apart from the one for a double
    // release.
    content.Release(AssetHandle{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ContentSystem.Release: the handle is not one of this content system"));
    content.Release(fresh);
}

TEST_F(ContentSystemTest, KeepsABundleOpenWhileAnAssetFromItIsLoaded) {
    AssetHandle tree = content.LoadAssetAsync("tree", AssetType::Of<Texture2D>());
    StepUntilDone(tree.operation);
    // With the file gone, "bush" can come only from the bundle that "tree" keeps open.
    std::filesystem::remove(StreamingAssets() / "pictures.bundle");

    AssetHandle bush = content.LoadAssetAsync("bush", AssetType::Of<Texture2D>());
    StepUntilDone(bush.operation);
    EXPECT_EQ(ErrorOf(bush.operation), "");

    content.Release(tree);
    content.Release(bush);
    AssetHandle again = content.LoadAssetAsync("bush", AssetType::Of<Texture2D>());
    StepUntilDone(again.operation);
    // Once both assets were released the bundle closed, so this load goes back to the disk and
    // finds nothing.
    EXPECT_THAT(ErrorOf(again.operation), HasSubstr("The bundle 'pictures' cannot be read from"));
}

TEST_F(ContentSystemTest, ReadsDataAssetsThroughTheReaderOfTheirDataType) {
    // This reader throws whenever it is used, so the load below succeeds only if the second
    // registration took its place.
    content.RegisterDataType("Level", [](const Json&, const auto&) -> std::shared_ptr<Asset> { throw std::runtime_error("replaced"); });
    content.RegisterDataType("Level", ReadLevel);
    // An empty data type is refused with an error in the log.
    content.RegisterDataType("", ReadLevel);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ContentSystem.RegisterDataType"));

    const auto level = std::dynamic_pointer_cast<Level>(Load("level", AssetType::Of<Level>()));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "level");
    EXPECT_EQ(level->size, 7);
    // The size is that of the 5 by 5 picture: the reader's function looks in the bundle of the
    // data asset itself, not in "pictures".
    EXPECT_EQ(level->pictureBytes, Picture(5, 5).size());

    // Asks for a file that the bundle lacks. The message must carry the cause inside the one that
    // names the asset and its data type.
    content.RegisterDataType("Monster",
                             [](const Json&, const auto& bundleFile) { return std::make_shared<Level>(1, bundleFile("none").size()); });
    const struct {
        const char* key;
        const char* message;
    } failures[] = {
        {"bad-level", "The data asset 'bad-level' (Level) cannot be read: malformed JSON"},
        {"monster", "The data asset 'monster' (Monster) cannot be read: The bundle holds no file 'none'"},
    };
    for (const auto& failure : failures) {
        AssetHandle handle = content.LoadAssetAsync(failure.key, AssetType::Of<Level>());
        StepUntilDone(handle.operation);
        // "bad-level" fails on its JSON before the reader has anything to read, while "monster"
        // fails inside its reader.
        EXPECT_THAT(ErrorOf(handle.operation), HasSubstr(failure.message));
    }
}

TEST_F(ContentSystemTest, FailsDataAssetsWhoseDataTypeHasNoReader) {
    // The missing reader is noticed at the load and not when the catalog is applied, so readers
    // may be registered after the catalog.
    AssetHandle handle = content.LoadAssetAsync("monster", AssetType::Of<Level>());
    StepUntilDone(handle.operation);
    EXPECT_EQ(ErrorOf(handle.operation), "No reader is registered for the data type 'Monster' of the asset 'monster'");
}

TEST_F(ContentSystemTest, FillsRunTimePropertiesOnceUntilTheCacheIsCleared) {
    // Bundles stand in the order they were added: 0 is "pictures" and 1 is "words".
    catalog["bundles"][0]["loadPath"] = "{Root}/pictures.bundle";
    catalog["bundles"][1]["loadPath"] = "{Root}/{Missing}.bundle";
    ApplyCatalog();
    int calls = 0;
    content.SetRuntimeProperty("Root", [&] {
        ++calls;
        return StreamingAssets().string();
    });
    // A built-in property can't be replaced. The refused getter would otherwise send local bundles
    // to another folder.
    content.SetRuntimeProperty("StreamingAssets", [] { return std::string("/elsewhere"); });
    // The braces make an empty function, which is refused at once and not when a path first needs
    // it.
    content.SetRuntimeProperty("Empty", {});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'StreamingAssets' is built in"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the property 'Empty' has no getter"));

    for (const char* key : {"tree", "bush"}) {
        AssetHandle handle = content.LoadAssetAsync(key, AssetType::Of<Texture2D>());
        StepUntilDone(handle.operation);
        EXPECT_EQ(ErrorOf(handle.operation), "");
        content.Release(handle);  // the bundle closes, so the next load opens it again
    }
    // The bundle was opened twice, yet the getter ran once: its value is kept after the first use.
    EXPECT_EQ(calls, 1);
    content.ClearRuntimePropertyCache();
    // Clearing drops the kept value but not the getter, so this load asks it again and calls
    // becomes 2.
    EXPECT_NE(Load("tree", AssetType::Of<Texture2D>()), nullptr);
    EXPECT_EQ(calls, 2);

    AssetHandle hello = content.LoadAssetAsync("hello", AssetType::Of<TextAsset>());
    StepUntilDone(hello.operation);
    // "Root" is known here, but one unknown name is enough to refuse the path. The message shows
    // the path as the catalog has it, before any filling in.
    EXPECT_EQ(ErrorOf(hello.operation), "The path '{Root}/{Missing}.bundle' names the run-time property 'Missing', which is not set");
}

TEST_F(ContentSystemTest, RefusesLocalBundlesThatFailTheirChecks) {
    const std::string good = BundleArchive::Write({{"hello.txt", "hello"}});
    // As long as the good archive, so it passes the size check. Its case also sets the matching
    // CRC, which leaves the archive format as the first thing to fail.
    const std::string garbage(good.size(), 'x');
    const struct {
        const char* name;
        std::string bytes;                 // what the file holds
        std::function<void(Json&)> spoil;  // what the catalog says
        const char* message;
    } cases[] = {
        {"wrong CRC", good, [](Json& bundle) { bundle["crc"] = bundle["crc"].get<uint32_t>() ^ 1u; }, "has the CRC-32"},
        {"wrong size", good, [](Json& bundle) { bundle["size"] = bundle["size"].get<uint64_t>() + 1; }, "bytes, not the"},
        {"not an archive", garbage, [&](Json& bundle) { bundle["crc"] = Crc32(garbage); },
         "The bundle 'words' cannot be read: Bundle archive"},
        {"missing", "", [&](Json& bundle) { bundle["loadPath"] = "{StreamingAssets}/gone.bundle"; }, "cannot be read from"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing case writes an empty file here too, but its load path points elsewhere, so
        // this file is never opened.
        ASSERT_TRUE(WriteFileAtomically(StreamingAssets() / "words.bundle", c.bytes));
        Json spoiled = catalog;
        // Describes the good bytes first, and the case then changes one thing. The order matters,
        // as spoil works on these values: the size case, for one, adds 1 to the size set here.
        spoiled["bundles"][1]["size"] = good.size();
        spoiled["bundles"][1]["crc"] = Crc32(good);
        c.spoil(spoiled["bundles"][1]);
        content.SetCatalog(ContentCatalog::Parse(spoiled.dump()));
        log.Clear();

        AssetHandle handle = content.LoadAssetAsync("hello", AssetType::Of<TextAsset>());
        // The asset and the scene need the same bundle at the same time, and its failure must
        // reach both. "Menu" isn't registered in this test, so the bundle error also shows that
        // the bundle comes before the scene.
        SceneHandle scene = content.LoadSceneAsync("menu", LoadSceneMode::Additive);
        StepUntilDone(handle.operation);
        StepUntilDone(scene.operation);
        EXPECT_THAT(ErrorOf(handle.operation), HasSubstr(c.message));
        EXPECT_THAT(ErrorOf(scene.operation), HasSubstr(c.message));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'words'"));
        // Both are released so that the next case starts with no user of "words" left.
        content.Release(handle);
        content.Release(scene);
    }
}

TEST_F(ContentSystemTest, LoadsAndUnloadsScenesByAddress) {
    engine().Scenes().Register("Menu", [](SceneBuilder& builder) { builder.CreateObject("menu-root"); });
    engine().Scenes().Register("Forest", [](SceneBuilder& builder) { builder.CreateObject("forest-root"); });
    AddEntry("forest", "scene", "pictures", "Forest");
    // Needed again, because the fixture applied its catalog before "forest" was added.
    ApplyCatalog();

    SceneHandle menu = content.LoadSceneAsync("menu", LoadSceneMode::Single);
    StepUntilDone(menu.operation);
    ASSERT_EQ(ErrorOf(menu.operation), "");
    SceneHandle forest = content.LoadSceneAsync("forest", LoadSceneMode::Additive);
    StepUntilDone(forest.operation);
    ASSERT_EQ(ErrorOf(forest.operation), "");
    const Ref<Scene> forestScene = forest.operation.Result();
    EXPECT_EQ(forestScene->Name(), "Forest");
    // The single load replaced what was there and the additive one joined it, which leaves "Menu"
    // and "Forest".
    EXPECT_EQ(engine().GetSceneManager().SceneCount(), 2u);
    // Additive without a chosen parent: below the active scene's container.
    EXPECT_EQ(forestScene->GetContainer()->Parent(), menu.operation.Result()->GetContainer());

    AsyncOperation<bool> unload = content.UnloadSceneAsync(forest);
    // Unloading is asynchronous as well: the scene goes only as the engine is stepped.
    EXPECT_FALSE(unload.IsDone());
    StepUntilDone(unload);
    EXPECT_TRUE(unload.Result());
    EXPECT_EQ(engine().GetSceneManager().GetSceneByName("Forest"), nullptr);

    log.Clear();
    content.Release(forest);  // released when it unloaded
    EXPECT_TRUE(log.Contains(LogLevel::Error, "released already"));
    AsyncOperation<bool> again = content.UnloadSceneAsync(forest);
    StepUntilDone(again);
    // Unloading the same handle twice still completes, with false as its result, so a caller
    // waiting on it isn't left hanging.
    EXPECT_FALSE(again.Result());

    const struct {
        const char* address;
        const char* message;
    } failures[] = {
        {"tree", "The content 'tree' is a texture, not a scene"},
        {"plants", "No content is found for the key 'plants'"},  // scenes load by address only
    };
    for (const auto& failure : failures) {
        SceneHandle handle = content.LoadSceneAsync(failure.address, LoadSceneMode::Additive);
        StepUntilDone(handle.operation);
        EXPECT_EQ(ErrorOf(handle.operation), failure.message);
    }
    // Only "Menu" is left: the refused loads added no scene.
    EXPECT_EQ(engine().GetSceneManager().SceneCount(), 1u);
}

TEST_F(ContentSystemTest, LoadsACatalogFileAndKeepsTheCurrentOneOnAFault) {
    const std::filesystem::path file = folder() / "catalog.json";
    ContentCatalog other = ContentCatalog::Parse(R"({"id": "Other", "bundles": [], "entries": []})");
    ASSERT_TRUE(WriteFileAtomically(file, other.ToJson()));
    content.LoadCatalog(file);
    EXPECT_EQ(content.Catalog().Id(), "Other");

    // Valid JSON with an id but no entries, so it is the catalog's own check that fails and not
    // the JSON parser.
    ASSERT_TRUE(WriteFileAtomically(file, R"({"id": "Broken", "bundles": []})"));
    try {
        content.LoadCatalog(file);
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("'entries' is missing"));
        // The message names the file besides the fault, which the parser alone couldn't do, as it
        // sees only text.
        EXPECT_THAT(error.what(), HasSubstr("catalog.json"));
    }
    EXPECT_THROW(content.LoadCatalog(folder() / "none.json"), ContentError);
    // Neither the malformed file nor the missing one replaced the catalog: a new one takes over
    // only once it is read in full.
    EXPECT_EQ(content.Catalog().Id(), "Other");
}

}  // namespace
}  // namespace platform::testing

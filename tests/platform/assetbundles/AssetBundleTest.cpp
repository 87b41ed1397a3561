/*
 * Packs a few assets into a bundle file in the temporary folder, loads the file back and checks
 * lookup, typed loading, unloading, asynchronous loading and the reported errors. The fixture
 * fills a writer with one entry of each kind; a test may add more before WriteAndLoad turns them
 * into a file. The bundle stores data types and prefab recipes only by name, so a reader or recipe
 * must be registered before the entry is loaded. Failures come back as null or false, and the log
 * gives the reason.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assetbundles/AssetBundle.h"
#include "platform/assetbundles/AssetBundleWriter.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/content/BundleArchive.h"
#include "platform/core/Scene.h"
#include "platform/util/AtomicFile.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

// A data asset of the tests: {"number": n}.
class Level : public Asset {
public:
    // The name starts empty; the loading bundle gives the asset its name, which a test below
    // expects to be "Level".
    explicit Level(int number) : Asset(""), number(number) {}
    int number;
};

// A missing or non-numeric "number" makes this throw. The bundle is expected to turn that into a
// null asset and a logged error, as the entry Odd.asset shows.
std::shared_ptr<Asset> ReadLevel(const Json& json, const std::function<std::string(const std::string&)>&) {
    return std::make_shared<Level>(json.at("number").get<int>());
}

// The flag records whether Awake ever ran, which is how the tests tell a dormant template from a
// live object.
class Hero : public Component {
public:
    void Awake() override { awoken = true; }
    bool awoken = false;
};

// A bundle file with a text, a picture, a data asset, a prefab and a scene, under the temporary folder.
class AssetBundleTest : public EngineTest {
protected:
    // Runs before each test, so the names "Level" and "HeroRecipe" used by the entries below are
    // known to the engine by the time a bundle is loaded.
    AssetBundleTest() {
        AssetBundle::RegisterDataType("Level", &ReadLevel);
        engine().Prefabs().Register("HeroRecipe", [](GameObject& root) { root.AddComponent<Hero>(); });
        Texture2D picture("picture", 2, 1);
        writer.AddAsset("Assets/Texts/Hello.txt", ContentType::Text, "hello");
        writer.AddAsset("Assets/Pictures/Cat.png", ContentType::Texture, picture.EncodeToPNG());
        writer.AddAsset("Assets/Data/Level.asset", ContentType::Data, R"({"number": 7})", "Level");
        writer.AddPrefab("Assets/Prefabs/Hero.prefab", "HeroRecipe");
        writer.AddScene("Forest");
    }

    std::string Path(const std::string& name) const { return (folder() / name).string(); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // write it still tries to load, so callers check the pointer themselves. The file name becomes
    // the bundle's name.
    std::shared_ptr<AssetBundle> WriteAndLoad(const std::string& name = "pack-one") {
        EXPECT_TRUE(writer.WriteFile(Path(name)));
        return AssetBundle::LoadFromFile(Path(name));
    }

    // Writing does not use up the entries: one test writes the same content to two files.
    AssetBundleWriter writer;
};

TEST_F(AssetBundleTest, ListsItsAssetsInLowerCaseAndFindsThemByPathFileNameOrStemInAnyCase) {
    const auto bundle = WriteAndLoad();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "pack-one");
    // Asset names come in the order they were added and in lower case, whereas scene paths keep
    // their case.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"assets/texts/hello.txt", "assets/pictures/cat.png",
                                                                    "assets/data/level.asset", "assets/prefabs/hero.prefab"}));
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Forest"});
    // One scene among assets is not enough; the flag needs a bundle that holds scenes only.
    EXPECT_FALSE(bundle->IsStreamedSceneAssetBundle());
    for (const char* name : {"ASSETS/DATA/LEVEL.ASSET", "level.asset", "Level", "hero"}) EXPECT_TRUE(bundle->Contains(name)) << name;
    // A partial path such as "Data/Level" does not match, since a name must be the full path, the
    // file name or the stem. A scene is not an asset either.
    for (const char* name : {"Level.asset.asset", "Data/Level", "Forest", ""}) EXPECT_FALSE(bundle->Contains(name)) << name;
}

TEST_F(AssetBundleTest, LoadsEachAssetWithItsContentTypeOnceAndOnlyAsItsType) {
    const auto bundle = WriteAndLoad();
    ASSERT_TRUE(bundle);
    const auto text = bundle->LoadAsset<TextAsset>("Hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "hello");
    EXPECT_EQ(text->Name(), "Hello");
    const auto picture = bundle->LoadAsset<Texture2D>("cat");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 2);
    const auto level = bundle->LoadAsset<Level>("Level");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->number, 7);
    EXPECT_EQ(level->Name(), "Level");

    // Compares pointers: the full path and the stem lead to the same object, so the second load
    // returns the first result and reads nothing anew.
    EXPECT_EQ(bundle->LoadAsset<Level>("assets/data/level.asset"), level);  // loaded once
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("Level"));                    // not of that type
    EXPECT_FALSE(bundle->LoadAsset<Asset>("Hero"));                         // a prefab is no asset
    EXPECT_FALSE(bundle->LoadAsset<Asset>("Missing"));
    // A wrong type, a prefab asked for as an asset and an unknown name give null without an error.
    // Only broken content or an unloaded bundle is logged as one.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AssetBundleTest, APrefabLoadsAsADormantTemplateOwnedByTheBundle) {
    const auto bundle = WriteAndLoad();
    ASSERT_TRUE(bundle);
    GameObject* hero = bundle->LoadPrefab("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Name(), "Hero");
    ASSERT_NE(hero->GetComponent<Hero>(), nullptr);
    // The recipe has run, as the component is there, but Awake has not. The two steps further down
    // show that frames do not wake the template.
    EXPECT_FALSE(hero->GetComponent<Hero>()->awoken);
    EXPECT_TRUE(hero->IsDormant());
    EXPECT_EQ(GameObject::Find("Hero"), nullptr);  // in no loaded scene
    Step(2);
    EXPECT_FALSE(hero->GetComponent<Hero>()->awoken);
    // Another spelling of the name returns the same template, not a second one.
    EXPECT_EQ(bundle->LoadPrefab("hero.prefab"), hero);
    EXPECT_EQ(bundle->LoadPrefab("Hello"), nullptr);  // not a prefab
}

TEST_F(AssetBundleTest, APrefabWhoseRecipeIsMissingOrFailsLoadsNothing) {
    // Neither writing nor opening the bundle looks at recipes, so both bad prefabs get into a
    // loadable bundle and fail only when asked for.
    writer.AddPrefab("Assets/Prefabs/Ghost.prefab", "NoSuchRecipe");
    // The exception must stop inside LoadPrefab, with its text passed on to the log.
    engine().Prefabs().Register("Broken", [](GameObject&) { throw std::runtime_error("recipe broke"); });
    writer.AddPrefab("Assets/Prefabs/Broken.prefab", "Broken");
    const auto bundle = WriteAndLoad();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadPrefab("Ghost"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs the recipe 'NoSuchRecipe'"));
    EXPECT_EQ(bundle->LoadPrefab("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "recipe broke"));
}

TEST_F(AssetBundleTest, UnloadingWithItsObjectsDestroysWhatWasLoadedWithoutThemKeepsTheAssets) {
    const auto first = WriteAndLoad("first");
    const auto second = WriteAndLoad("second");
    ASSERT_TRUE(first && second);
    // The shared pointer keeps the memory but not the asset's life: after Unload(true) the pointer
    // is still set while IsAlive is false. The Ref to the prefab turns false instead.
    const auto level = first->LoadAsset<Level>("Level");
    const Ref<GameObject> hero(first->LoadPrefab("Hero"));
    const auto kept = second->LoadAsset<Level>("Level");

    first->Unload(true);
    second->Unload(false);
    EXPECT_FALSE(first->IsAlive());
    EXPECT_FALSE(level->IsAlive());
    EXPECT_FALSE(hero);
    EXPECT_FALSE(second->IsAlive());
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(kept->number, 7);

    // The bundle object can still be called through its shared pointer. After unloading it holds
    // nothing, and a load logs an error.
    EXPECT_FALSE(first->Contains("Level"));
    EXPECT_FALSE(first->LoadAsset<Level>("Level"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the bundle is unloaded"));
}

TEST_F(AssetBundleTest, AScenesOnlyBundleIsAStreamedSceneBundle) {
    // A writer of its own, because the fixture's already contains assets, which would make the
    // bundle a mixed one.
    AssetBundleWriter scenes;
    scenes.AddScene("Forest");
    scenes.AddScene("Beach");
    ASSERT_TRUE(scenes.WriteFile(Path("scenes")));
    const auto bundle = AssetBundle::LoadFromFile(Path("scenes"));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->IsStreamedSceneAssetBundle());
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    EXPECT_EQ(bundle->GetAllScenePaths(), (std::vector<std::string>{"Forest", "Beach"}));
}

TEST_F(AssetBundleTest, FilesThatAreNoBundleLoadAsNullWithTheReason) {
    // Builds the archive by hand, since the writer refuses most of these entries. The files are
    // taken by value so that the table can be added to them.
    const auto withTable = [](const std::string& table, std::map<std::string, std::string> files = {}) {
        files.emplace("assetbundle.json", table);
        return BundleArchive::Write(files);
    };
    // The reason is only a part of the expected message. Apart from the fault it names, a row is
    // kept as small as possible.
    const struct {
        const char* label;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not an archive", "plain text", "bundle magic"},
        {"no table", BundleArchive::Write({{"a.txt", "x"}}), "no table of contents"},
        {"table not JSON", withTable("{"), "not an asset bundle"},
        {"unknown type", withTable(R"({"assets":[{"name":"a.txt","type":"movie"}]})", {{"a.txt", "x"}}), "unknown type 'movie'"},
        {"scene as asset", withTable(R"({"assets":[{"name":"a","type":"scene"}]})", {{"a", "x"}}), "unknown type 'scene'"},
        {"data without type", withTable(R"({"assets":[{"name":"a.asset","type":"data"}]})", {{"a.asset", "{}"}}), "has no data type"},
        {"prefab without recipe", withTable(R"({"assets":[{"name":"a.prefab","type":"prefab"}]})"), "has no recipe"},
        {"file missing", withTable(R"({"assets":[{"name":"a.txt","type":"text"}]})"), "has no file"},
        {"listed twice", withTable(R"({"assets":[{"name":"a.txt","type":"text"},{"name":"a.txt","type":"text"}]})", {{"a.txt", "x"}}),
         "listed twice"},
        {"bad scene", withTable(R"({"scenes":[""]})"), "a scene is not a non-empty text"},
    };
    for (const auto& c : cases) {
        // The log is emptied for each row, so a reason found below cannot stem from an earlier
        // one. The file itself is overwritten each time.
        log.Clear();
        ASSERT_TRUE(WriteFileAtomically(Path("bad"), c.bytes));
        EXPECT_FALSE(AssetBundle::LoadFromFile(Path("bad"))) << c.label;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.label;
    }
    log.Clear();
    EXPECT_FALSE(AssetBundle::LoadFromFile(Path("missing")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
}

TEST_F(AssetBundleTest, AnAssetThatCannotBeReadLoadsAsNullWithTheReason) {
    writer.AddAsset("Assets/Pictures/Broken.png", ContentType::Texture, "not a picture");
    // Valid JSON with a text where a number is needed, so the failure comes from the registered
    // reader, not from the parser.
    writer.AddAsset("Assets/Data/Odd.asset", ContentType::Data, R"({"number": "seven"})", "Level");
    writer.AddAsset("Assets/Data/Unknown.asset", ContentType::Data, "{}", "Unregistered");
    const auto bundle = WriteAndLoad();
    // The bundle opens in spite of the three bad entries, because contents are read only when an
    // asset is asked for.
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Assets/Pictures/Broken.png"));
    EXPECT_FALSE(bundle->LoadAsset<Level>("Odd"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Assets/Data/Odd.asset"));
    EXPECT_FALSE(bundle->LoadAsset<Asset>("Unknown"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No reader is registered for the data type 'Unregistered'"));
}

TEST_F(AssetBundleTest, AsynchronousLoadsCompleteAtTheNextFrameOrAtOnceWhenLoadedBefore) {
    ASSERT_TRUE(writer.WriteFile(Path("pack-one")));
    const auto bundleLoad = AssetBundle::LoadFromFileAsync(Path("pack-one"));
    // Nothing is finished within the call itself; the result appears with the next step, for the
    // bundle as for the asset and prefab below.
    EXPECT_FALSE(bundleLoad.IsDone());
    Step();
    ASSERT_TRUE(bundleLoad.IsDone());
    const std::shared_ptr<AssetBundle> bundle = bundleLoad.Result();
    ASSERT_TRUE(bundle);

    const auto level = bundle->LoadAssetAsync("Level", AssetType::Of<Level>());
    const auto hero = bundle->LoadPrefabAsync("Hero");
    EXPECT_FALSE(level.IsDone());
    EXPECT_FALSE(hero.IsDone());
    EXPECT_EQ(level.Progress(), 0.0f);
    Step();
    ASSERT_TRUE(level.IsDone() && hero.IsDone());
    ASSERT_TRUE(level.Result());
    EXPECT_TRUE(hero.Result());

    // Both were loaded above, so these requests are done on return and need no step.
    EXPECT_TRUE(bundle->LoadAssetAsync("Level", AssetType::Of<Level>()).IsDone());
    EXPECT_TRUE(bundle->LoadPrefabAsync("Hero").IsDone());
    // The asset is loaded already but is not a text, so the request is done at once with a null
    // result.
    const auto wrongType = bundle->LoadAssetAsync("Level", AssetType::Of<TextAsset>());
    ASSERT_TRUE(wrongType.IsDone());
    EXPECT_FALSE(wrongType.Result());

    const auto missing = AssetBundle::LoadFromFileAsync(Path("missing"));
    Step();
    ASSERT_TRUE(missing.IsDone());
    // A failed load counts as done too, so callers must look at the result and not only at IsDone.
    EXPECT_FALSE(missing.Result());
}

TEST_F(AssetBundleTest, TheWriterRefusesNamesItCannotList) {
    // Nine refusals, each logging one error. Assets and prefabs share one set of names, the
    // table's own file name is reserved, and scenes must go through AddScene. Data needs a type
    // and a prefab needs a recipe.
    EXPECT_FALSE(writer.AddAsset("Assets/Texts/Hello.txt", ContentType::Text, "again"));
    EXPECT_FALSE(writer.AddPrefab("Assets/Texts/Hello.txt", "HeroRecipe"));
    EXPECT_FALSE(writer.AddAsset("", ContentType::Text, "x"));
    EXPECT_FALSE(writer.AddAsset("assetbundle.json", ContentType::Text, "x"));
    EXPECT_FALSE(writer.AddAsset("Assets/Scene", ContentType::Scene, ""));
    EXPECT_FALSE(writer.AddAsset("Assets/Data/Bare.asset", ContentType::Data, "{}"));
    EXPECT_FALSE(writer.AddPrefab("Assets/Prefabs/Bare.prefab", ""));
    EXPECT_FALSE(writer.AddScene("Forest"));
    EXPECT_FALSE(writer.AddScene(""));
    EXPECT_EQ(log.Count(LogLevel::Error), 9u);
    const auto bundle = WriteAndLoad();
    ASSERT_TRUE(bundle);
    // The refused calls leave the writer as it was: the four first entries remain, and the text is
    // still "hello" and not "again".
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 4u);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Hello")->Text(), "hello");
}

}  // namespace
}  // namespace platform::testing

/*
 * Loads assets by name from two cached bundles, directly and through coroutines, and checks which
 * bundle answers and how a miss is reported. Each descriptor's title starts with its bundle's
 * name, so the title shows where an asset came from. A miss differs by entry point: Load throws,
 * LoadFromAssetBundle logs and yields null, and LoadAsync logs and completes with null. Async
 * results reach the fixture's fields through callbacks, which the tests read between frames.
 */
#include <memory>
#include <string>
#include <vector>

#include "LegacyTest.h"
#include "bundles/AssetNotFoundException.h"
#include "bundles/ResourceAsset.h"
#include "bundles/Resources.h"
#include "platform/assets/TextAsset.h"

namespace bundles::testing {
namespace {

using logger::Level;

// Two cached bundles: "pack-a" with "Level" and the prefab templates "Mascot" and "Plain" (listed
// with ".asset", as the look-up wants), "pack-b" with "Level" and "Extra".
class ResourcesTest : public LegacyTest {
protected:
    // The manager member is initialized before this body runs, so the manager is already awake
    // when the bundles enter the cache. The base fixture's destructor empties that process-wide
    // cache, which keeps these bundles out of the next test.
    ResourcesTest() {
        platform::AssetBundleWriter a = Descriptors("pack-a", {"Level"});
        a.AddPrefab("Assets/Prefabs/Mascot.asset", "Mascot");
        a.AddPrefab("Assets/Prefabs/Plain.asset", "Empty");
        AssetBundleCache::CacheAssetBundle("pack-a", platform::AssetBundle::LoadFromMemory(a.Bytes(), "pack-a"));
        AssetBundleCache::CacheAssetBundle("pack-b", Bundle("pack-b", {"Level", "Extra"}));
    }

    // Starts LoadAsync<T> on a worker, recording progress and the result.
    template <class T>
    void StartLoadAsync(const std::string& name) {
        // The first step runs inside StartCoroutine, so either callback may already have fired
        // when this function returns. The callbacks write to the fixture, which therefore has to
        // outlive the routine.
        platform::GameObject::Create("Worker").AddComponent<Mascot>().StartCoroutine(Resources::LoadAsync<T>(
            name,
            [this](ResourceOf<T> result) {
                ++completions;
                // The explicit cast covers both result kinds, the shared pointer of an asset and
                // the Ref of a component.
                completedWithValue = static_cast<bool>(result);
                // The branch must be discarded at compile time, because Mascot has no title and
                // the template would not compile for it otherwise.
                if constexpr (std::is_same_v<T, Descriptor>) title = result ? result->title : "";
            },
            [this](float progress) { progressSeen.push_back(progress); }, manager, recording.logger));
    }

    AssetBundleManager& manager = MakeManager();
    std::vector<float> progressSeen;
    int completions = 0;
    bool completedWithValue = false;
    std::string title;
};

TEST_F(ResourcesTest, LoadFindsTheAssetInTheNamedBundleOrFallsBackToTheFirstBundleListingIt) {
    EXPECT_EQ(Resources::Load<Descriptor>("Level", manager, recording.logger)->title, "pack-a:Level");
    // The lower-case name still finds "Level", so the look-up ignores case.
    EXPECT_EQ(Resources::Load<Descriptor>("level", "pack-b", manager, recording.logger)->title, "pack-b:Level");
    EXPECT_EQ(Resources::Load<Descriptor>("Extra", "pack-a", manager, recording.logger)->title, "pack-b:Extra");  // fallback
    EXPECT_EQ(Resources::Load<Descriptor>("Extra", "no-such-pack", manager, recording.logger)->title, "pack-b:Extra");
    EXPECT_FALSE(Resources::Load<platform::TextAsset>("Level", manager, recording.logger));  // not of that type
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ResourcesTest, LoadOfANameNoBundleListsRaisesAssetNotFound) {
    // The look-up works on names without the extension, so "Level.asset" misses even though
    // "Level" is listed. The message repeats the name as it was passed in.
    for (const std::string name : {"Missing", "Level.asset"}) {
        try {
            Resources::Load<Descriptor>(name, manager, recording.logger);
            FAIL() << name;
        } catch (const AssetNotFoundException& error) {
            EXPECT_EQ(std::string(error.what()), "Asset \"" + name + "\" not found!");
        }
    }
}

TEST_F(ResourcesTest, LoadFromABundleThatIsNotCachedOrLacksTheAssetLogsAndYieldsNull) {
    EXPECT_FALSE(Resources::LoadFromAssetBundle<Descriptor>("Level", "", manager, recording.logger));
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(Resources::LoadFromAssetBundle<Descriptor>("Level", "pack-c", manager, recording.logger));
    EXPECT_TRUE(Logged(Level::Error, "[Resources] Asset \"Level\" should be available in \"pack-c\" bundle."));
    // "Extra" is in "pack-b", yet the result is null: unlike Load, this call stays within the
    // named bundle. A cached bundle without the asset and a bundle that is not cached log the same
    // message.
    EXPECT_FALSE(Resources::LoadFromAssetBundle<Descriptor>("Extra", "pack-a", manager, recording.logger));
    EXPECT_TRUE(Logged(Level::Error, "[Resources] Asset \"Extra\" should be available in \"pack-a\" bundle."));

    // A manager with bundles disabled gives the same null and the same error.
    AssetBundleManager& disabled = MakeManager(false, true);
    EXPECT_FALSE(Resources::LoadFromAssetBundle<Descriptor>("Level", "never-cached", disabled, recording.logger));
    EXPECT_TRUE(Logged(Level::Error, "[Resources] Asset \"Level\" should be available in \"never-cached\" bundle."));
}

TEST_F(ResourcesTest, AComponentTypeReadsTheComponentOfThePrefabTemplate) {
    const platform::Ref<Mascot> mascot = Resources::Load<Mascot>("Mascot", manager, recording.logger);
    ASSERT_TRUE(mascot);
    // The result belongs to the dormant template itself, not to an instance made from it.
    EXPECT_TRUE(mascot->GetGameObject().IsDormant());
    EXPECT_FALSE(Resources::Load<Mascot>("Plain", manager, recording.logger));  // the template carries none
    EXPECT_FALSE(Resources::Load<Mascot>("Level", manager, recording.logger));  // a data asset is no template

    // The Ref does not keep the template alive; it turns false once the bundle is unloaded, so
    // callers must not hold it beyond that point.
    AssetBundleCache::UnloadAssetBundle("pack-a");
    EXPECT_FALSE(mascot);  // the template went with its bundle
}

// Progress is reported only by steps that find the load unfinished: once at the start and once in
// the first frame. The second frame finds it finished and calls the completion instead.
TEST_F(ResourcesTest, LoadAsyncReportsProgressEachFrameUntilTheLoadIsDoneThenCompletes) {
    StartLoadAsync<Descriptor>("Extra");
    EXPECT_EQ(progressSeen, std::vector<float>{0.0f});
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(progressSeen, (std::vector<float>{0.0f, 0.0f}));  // the load completes after the routine's step
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(title, "pack-b:Extra");
    EXPECT_EQ(progressSeen.size(), 2u);  // never a final 1

    progressSeen.clear();
    StartLoadAsync<Descriptor>("Extra");  // loaded already: done in the first step
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(progressSeen.empty());
}

TEST_F(ResourcesTest, LoadAsyncOfAComponentTypeCompletesWithTheTemplatesComponentOrNull) {
    StartLoadAsync<Mascot>("Mascot");
    Step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(completedWithValue);
    // "Plain" loads like any template but carries no Mascot, so the routine completes normally
    // with null.
    StartLoadAsync<Mascot>("Plain");
    Step(2);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(completedWithValue);
}

// Where Load throws for an unknown name, the async form completes within its first step, so no
// frame is needed here.
TEST_F(ResourcesTest, LoadAsyncOfANameNoCachedBundleHoldsCompletesWithNullAndTheError) {
    StartLoadAsync<Descriptor>("Missing");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(completedWithValue);
    EXPECT_TRUE(Logged(Level::Error, "[Resources] No Asset Bundle found for \"Missing\"."));
    EXPECT_TRUE(progressSeen.empty());
}

// Both bundles hold "Level", so the "pack-b" title proves that the label's bundle name is used.
TEST_F(ResourcesTest, TheLegacyHandleReadsItsAssetFromItsLabelsBundle) {
    ResourceAsset handle;
    handle._info.SetAssetBundleName("pack-b");
    handle._info.SetAssetName("Level");
    EXPECT_EQ(handle.Asset<Descriptor>(manager, recording.logger)->title, "pack-b:Level");
    handle._info.SetAssetName("Missing");
    EXPECT_THROW(handle.Asset<Descriptor>(manager, recording.logger), AssetNotFoundException);
}

}  // namespace
}  // namespace bundles::testing

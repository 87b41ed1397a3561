/*
 * Drives the bundle manager's loads, gets and unloads of single assets against test content and
 * checks results, errors, log lines and lifetimes. Tests start a task on Manager() and take its
 * outcome through Run, which yields the value, or through ErrorOf, which yields the text of the
 * expected exception; TextOf reads a stored text back by label and name. The manager keeps loaded
 * objects per label and name, so a typical test loads, gets, then unloads and gets again. Weak
 * pointers show whether an unload gave up the last owner.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "BundleTest.h"
#include "platform/content/ContentError.h"

namespace bundles::testing {
namespace {

using platform::LoadSceneMode;
using platform::TextAsset;

constexpr logger::Level kWarning = logger::Level::Warning;

using BundleAssets = ContentBundleTest;

// The arguments are the label, the name to store under and the key to fetch: Card1 is fetched but
// kept as First, so later gets must ask for First.
TEST_F(BundleAssets, ALoadByKeyIsFetchedByItsExactLabelAndName) {
    ASSERT_TRUE(Run(Manager().LoadAddressableAsset<TextAsset>("Cards", "First", "Card1")));
    EXPECT_EQ(TextOf("Cards", "First"), "one");

    // Letter case alone makes this a miss. The get throws, and the same text also goes to the log
    // as a warning.
    EXPECT_EQ(ErrorOf<std::out_of_range>(Manager().GetAddressableAsset<TextAsset>("Cards", "first")), "Asset Cards/first is not loaded");
    EXPECT_TRUE(Logged(kWarning, "Asset Cards/first is not loaded"));
}

// The second load reports true although its Card2 is not stored, so a true result does not tell a
// caller which object the name now holds.
TEST_F(BundleAssets, ALaterLoadOfAStoredKeyKeepsTheFirstObject) {
    ASSERT_TRUE(Run(Manager().LoadAddressableAsset<TextAsset>("Cards", "Same", "Card1")));
    ASSERT_TRUE(Run(Manager().LoadAddressableAsset<TextAsset>("Cards", "Same", "Card2")));
    EXPECT_EQ(TextOf("Cards", "Same"), "one");
}

TEST_F(BundleAssets, ALoadByNameTakesTheFirstLocationWhoseKeyContainsTheName) {
    // "Card10" comes before "Card1" in the label's locations.
    ASSERT_TRUE(Run(Manager().LoadAddressableAsset<TextAsset>("Cards", "Card1")));
    // "Card10" contains "Card1", so the search stops there and its text "ten" is stored under the
    // name Card1. A caller who needs the exact asset has to pass the key as well.
    EXPECT_EQ(TextOf("Cards", "Card1"), "ten");
    ASSERT_TRUE(Run(Manager().LoadAddressableAsset<TextAsset>("Cards", "Card2")));
    EXPECT_EQ(TextOf("Cards", "Card2"), "two");

    // The search minds letter case. A name found in no location gives false and a warning, whereas
    // a load by a key that fails throws a ContentError.
    EXPECT_FALSE(Run(Manager().LoadAddressableAsset<TextAsset>("Cards", "card2")));
    EXPECT_TRUE(Logged(kWarning, "Asset location not found: card2"));
}

// Pairing goes by index, so the config's references and the label's locations must be in the same
// order, or a text would be stored under another one's name.
TEST_F(BundleAssets, LoadAllPairsReferencesWithLocationsByPositionAndSkipsScenes) {
    ASSERT_TRUE(Run(Manager().LoadAllAddressableAsset<TextAsset>("Mixed")));
    EXPECT_EQ(TextOf("Mixed", "Intro"), "intro");
    EXPECT_EQ(TextOf("Mixed", "Outro"), "outro");
    // Level is a scene reference: it is passed over without failing the call, and is neither
    // stored as an asset nor opened as a scene.
    EXPECT_EQ(ErrorOf<std::out_of_range>(Manager().GetAddressableAsset<TextAsset>("Mixed", "Level")), "Asset Mixed/Level is not loaded");
    EXPECT_FALSE(SceneLoaded("Level"));
}

// The label runs out of locations at the reference S3. There is no rollback: S1 and S2, loaded
// before the error, can still be fetched.
TEST_F(BundleAssets, LoadAllWithTooFewLocationsFailsAndKeepsWhatItLoaded) {
    EXPECT_THAT(ErrorOf<std::out_of_range>(Manager().LoadAllAddressableAsset<TextAsset>("Short")), ::testing::HasSubstr("S3"));
    EXPECT_EQ(TextOf("Short", "S1"), "one");
    EXPECT_EQ(TextOf("Short", "S2"), "two");
    // Unloading a label with nothing recorded gives false, so true here means the handles taken
    // before the failure can still be released.
    EXPECT_TRUE(Run(Manager().UnLoadAddressableAsset("Short"))) << "the loads were recorded";
}

TEST_F(BundleAssets, TheAssetTypeReachesTheLoadAndIsTestedOnTheGet) {
    // Card1 is a text, so asking for a texture fails in the load itself, with an error from the
    // content system that names the key.
    EXPECT_THAT(ErrorOf<platform::ContentError>(Manager().LoadAddressableAsset<platform::Texture2D>("Cards", "Card1", "Card1")),
                ::testing::HasSubstr("Card1"));
    // platform::Asset is the base type and accepts the text, which moves the type test to the get:
    // asking for a texture there is a failed cast.
    ASSERT_TRUE(Run(Manager().LoadAddressableAsset<platform::Asset>("Cards", "Card1", "Card1")));
    EXPECT_THAT(ErrorOf<InvalidAssetCastError>(Manager().GetAddressableAsset<platform::Texture2D>("Cards", "Card1")),
                ::testing::HasSubstr("platform::Texture2D"));
    // The failed cast leaves the stored object in place for a get with the right type.
    EXPECT_EQ(TextOf("Cards", "Card1"), "one");
}

// The first object stored under a name wins, so a failed load that claimed the name First would
// block the second attempt for good.
TEST_F(BundleAssets, AFailedLoadStoresNothingSoARetryStores) {
    EXPECT_FALSE(ErrorOf<platform::ContentError>(Manager().LoadAddressableAsset<TextAsset>("Cards", "First", "Missing")).starts_with("<"));
    EXPECT_EQ(ErrorOf<std::out_of_range>(Manager().GetAddressableAsset<TextAsset>("Cards", "First")), "Asset Cards/First is not loaded");
    ASSERT_TRUE(Run(Manager().LoadAddressableAsset<TextAsset>("Cards", "First", "Card1")));
    EXPECT_EQ(TextOf("Cards", "First"), "one");
}

TEST_F(BundleAssets, UnloadingALabelRemovesItsAssetsAndReleasesThem) {
    ASSERT_TRUE(Run(Manager().LoadAllAddressableAsset<TextAsset>("Mixed")));
    // Intro is now held twice by the label, as Intro and as Extra, so the unload has to release
    // both handles before the object can go.
    ASSERT_TRUE(Run(Manager().LoadAddressableAsset<TextAsset>("Mixed", "Extra", "Intro")));
    ASSERT_TRUE(Run(Manager().LoadAddressableAsset<TextAsset>("Cards", "Card1", "Card1")));
    // Held weakly, because a shared pointer in the test would itself keep the asset alive and hide
    // whether the unload worked.
    std::weak_ptr<TextAsset> intro = Run(Manager().GetAddressableAsset<TextAsset>("Mixed", "Intro"));

    EXPECT_TRUE(Run(Manager().UnLoadAddressableAsset("Mixed")));
    EXPECT_TRUE(intro.expired()) << "every handle of the label was released";
    for (const char* name : {"Intro", "Outro", "Extra"}) {
        EXPECT_EQ(ErrorOf<std::out_of_range>(Manager().GetAddressableAsset<TextAsset>("Mixed", name)),
                  std::string("Asset Mixed/") + name + " is not loaded");
    }
    // The label's record went with the first unload, so a second one finds nothing and gives
    // false.
    EXPECT_FALSE(Run(Manager().UnLoadAddressableAsset("Mixed")));
    EXPECT_EQ(TextOf("Cards", "Card1"), "one") << "other labels keep theirs";

    // An unload does not close the label: it can be loaded again and serves its assets as before.
    ASSERT_TRUE(Run(Manager().LoadAllAddressableAsset<TextAsset>("Mixed")));
    EXPECT_EQ(TextOf("Mixed", "Intro"), "intro");
}

TEST_F(BundleAssets, UnloadingEverythingEmptiesEveryLabel) {
    // Unlike the unload of one label, which gives false when nothing is loaded, unloading
    // everything succeeds on an empty store.
    EXPECT_TRUE(Run(Manager().UnLoadAllAddressableAssets(BundleProviderType::AddressableAssets))) << "with nothing loaded";
    ASSERT_TRUE(Run(Manager().LoadAllAddressableAsset<TextAsset>("Mixed")));
    ASSERT_TRUE(Run(Manager().LoadAddressableAsset<TextAsset>("Cards", "Card1", "Card1")));
    std::weak_ptr<TextAsset> card = Run(Manager().GetAddressableAsset<TextAsset>("Cards", "Card1"));

    EXPECT_TRUE(Run(Manager().UnLoadAllAddressableAssets(BundleProviderType::AddressableAssets)));
    EXPECT_TRUE(card.expired());
    EXPECT_EQ(ErrorOf<std::out_of_range>(Manager().GetAddressableAsset<TextAsset>("Cards", "Card1")), "Asset Cards/Card1 is not loaded");
    // Mixed was loaded above, so false here shows that its handle list was dropped too, not just
    // its stored assets.
    EXPECT_FALSE(Run(Manager().UnLoadAddressableAsset("Mixed"))) << "no label keeps a handle list";
}

// An unload while a load is pending: the load's handle is released at its completion and its asset
// is not stored.
TEST_F(BundleAssets, AnUnloadDuringALoadReleasesTheLoadWhenItCompletes) {
    const std::function<platform::Task<bool>(IBundleManager&)> unloads[] = {
        [](IBundleManager& m) { return m.UnLoadAddressableAsset("Cards"); },
        [](IBundleManager& m) { return m.UnLoadAllAddressableAssets(BundleProviderType::AddressableAssets); },
    };
    // Both kinds of unload go through the same steps, so each round has to end with nothing loaded
    // or the next would start with Card1 already stored.
    for (const auto& unload : unloads) {
        // A handle of our own shows when the shared asset is freed.
        platform::AssetHandle own = content.LoadAssetAsync("Card1", platform::AssetType::Of<TextAsset>());
        // Waiting for our own load first makes sure there is an object to watch before the
        // manager's load begins.
        std::weak_ptr<platform::Asset> asset = Run(platform::ToTask(own.operation));

        platform::Task<bool> load = Manager().LoadAddressableAsset<TextAsset>("Cards", "Card1", "Card1");
        // The unload has to arrive while the load is pending. If the load had already finished,
        // the rest would only test a plain unload.
        ASSERT_FALSE(load.IsDone());
        // The unload gives true although no asset is stored yet, so a pending load already counts
        // as something to unload. The load itself then ends with false, not with an exception.
        EXPECT_TRUE(Run(unload(Manager())));
        EXPECT_FALSE(Run(load));

        // Our own handle keeps the asset alive, so it must be released, and its operation dropped,
        // before the weak pointer can say anything about the manager's handle.
        content.Release(own);
        own = {};
        EXPECT_TRUE(asset.expired()) << "the pending load's handle was released";
        EXPECT_EQ(ErrorOf<std::out_of_range>(Manager().GetAddressableAsset<TextAsset>("Cards", "Card1")),
                  "Asset Cards/Card1 is not loaded");
        // The cancelled load leaves no mark on the label: the same name and key load normally
        // afterwards.
        ASSERT_TRUE(Run(Manager().LoadAddressableAsset<TextAsset>("Cards", "Card1", "Card1"))) << "the key loads again";
        ASSERT_TRUE(Run(Manager().UnLoadAllAddressableAssets(BundleProviderType::AddressableAssets)));
    }
}

TEST_F(BundleAssets, ReferencesOfTheFramedPictureResolveToTextures) {
    // Loading as platform::Asset lets one call take in both the texture and the TextureReference;
    // each get below then asks for the exact type.
    ASSERT_TRUE(Run(Manager().LoadAllAddressableAsset<platform::Asset>("Pictures")));
    std::shared_ptr<platform::Texture2D> picture = Run(Manager().GetAddressableAsset<platform::Texture2D>("Pictures", "Picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 2);
    // The reference is an asset of its own that leads to another texture. Reading the pixel in row
    // 2, the last of three, shows that real image data is behind it.
    std::shared_ptr<TextureReference> framed = Run(Manager().GetAddressableAsset<TextureReference>("Pictures", "Framed"));
    ASSERT_NE(framed, nullptr);
    ASSERT_NE(framed->Texture(), nullptr);
    EXPECT_EQ(framed->Texture()->Height(), 3);
    EXPECT_EQ(framed->Texture()->GetPixel(1, 2), platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

// Every operation behind the guard refuses a config without references; the check does not.
TEST_F(BundleAssets, AConfigWithoutReferencesLoadsNothing) {
    // The level belongs to each row because the same message is a warning for loads but only
    // information for download and delete.
    const struct {
        const char* name;
        std::function<platform::Task<bool>(IBundleManager&)> call;
        logger::Level level;
    } cases[] = {
        {"by key", [](IBundleManager& m) { return m.LoadAddressableAsset<TextAsset>("Empty", "Card1", "Card1"); }, kWarning},
        {"by name", [](IBundleManager& m) { return m.LoadAddressableAsset<TextAsset>("Empty", "Card1"); }, kWarning},
        {"all", [](IBundleManager& m) { return m.LoadAllAddressableAsset<TextAsset>("Empty"); }, kWarning},
        {"scene", [](IBundleManager& m) { return m.LoadAddressableScene("Empty", "Level", LoadSceneMode::Additive, {}); }, kWarning},
        {"download", [](IBundleManager& m) { return m.DownloadAllAddressableAssets("Empty", {}); }, logger::Level::Info},
        {"delete", [](IBundleManager& m) { return m.DeleteAllAddressableAssets("Empty"); }, logger::Level::Info},
    };
    for (const auto& c : cases) {
        // The message is the same in each case, so without clearing, a line logged by an earlier
        // case could satisfy the check for a later one.
        logs->Clear();
        EXPECT_FALSE(Run(c.call(Manager()))) << c.name;
        EXPECT_TRUE(Logged(c.level, "No bundle references registered: Empty")) << c.name;
    }
    EXPECT_EQ(ErrorOf<std::out_of_range>(Manager().GetAddressableAsset<TextAsset>("Empty", "Card1")), "Asset Empty/Card1 is not loaded");

    // An empty reference list and an invalid one are told apart: Empty passes the check with true,
    // NoList gives false and a warning.
    EXPECT_TRUE(Run(Manager().CheckAddressableAssetsDownloaded("Empty"))) << "an empty list still asks the content system";
    EXPECT_FALSE(Run(Manager().CheckAddressableAssetsDownloaded("NoList")));
    EXPECT_TRUE(Logged(kWarning, "Bundle config has invalid asset list"));
}

}  // namespace
}  // namespace bundles::testing

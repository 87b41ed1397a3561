/*
 * Checks how the bundle manager finds the config of a label and passes the work to the provider of
 * the config's type, and how the config file is read. Operations that take a label sit in one
 * table, so a rule can be tried on each of them: an unknown label fails in the lookup, a known
 * label without a provider fails just after it. Other tests cover which providers a manager can be
 * made with. The reading tests call BundleConfigProviderManager directly and need no content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "BundleTest.h"
#include "bundles/BundleSystemException.h"

namespace bundles::testing {
namespace {

using ::testing::HasSubstr;

// A labelled operation of the manager, by name.
struct LabelledOperation {
    // Becomes part of a test's name, so it must be unique in the table and made of letters, digits
    // or underscores.
    std::string name;
    // The label is the one argument left open; each row fixes the others.
    std::function<platform::Task<bool>(IBundleManager&, const std::string& label)> call;

    // GoogleTest finds this by argument-dependent lookup and prints the name for a parameter;
    // without it a failure would show the raw bytes of the struct.
    friend void PrintTo(const LabelledOperation& operation, std::ostream* os) { *os << operation.name; }
};

// A new operation that takes a label belongs here, and both the unknown-label test and the
// no-provider test then cover it. GetAddressableAsset yields an asset and not a bool, so it does
// not fit the signature and is tested on its own.
const std::vector<LabelledOperation> kLabelledOperations = {
    {"LoadByKey", [](IBundleManager& m, const std::string& l) { return m.LoadAddressableAsset<platform::TextAsset>(l, "Card1", "Card1"); }},
    {"LoadByName", [](IBundleManager& m, const std::string& l) { return m.LoadAddressableAsset<platform::TextAsset>(l, "Card1"); }},
    {"LoadAll", [](IBundleManager& m, const std::string& l) { return m.LoadAllAddressableAsset<platform::TextAsset>(l); }},
    {"UnLoadAsset", [](IBundleManager& m, const std::string& l) { return m.UnLoadAddressableAsset(l); }},
    {"LoadScene",
     [](IBundleManager& m, const std::string& l) { return m.LoadAddressableScene(l, "Level", platform::LoadSceneMode::Additive, {}); }},
    {"UnLoadScene", [](IBundleManager& m, const std::string& l) { return m.UnLoadAddressableScene(l, "Level"); }},
    {"UnLoadAllScenes", [](IBundleManager& m, const std::string& l) { return m.UnLoadAllAddressableScenes(l); }},
    {"Download", [](IBundleManager& m, const std::string& l) { return m.DownloadAllAddressableAssets(l, {}); }},
    {"Delete", [](IBundleManager& m, const std::string& l) { return m.DeleteAllAddressableAssets(l); }},
    {"Check", [](IBundleManager& m, const std::string& l) { return m.CheckAddressableAssetsDownloaded(l); }},
};

class BundleManagerLookup : public ContentBundleTest, public ::testing::WithParamInterface<LabelledOperation> {};

// "cards" differs from the config's "Cards" in letter case only.
TEST_P(BundleManagerLookup, AnUnknownLabelFailsBeforeAnyProviderWork) {
    // Loaded under a valid label beforehand, so that there is something a wrongly forwarded unload
    // could take away.
    ASSERT_TRUE(Run(Manager().LoadAddressableScene("Mixed", "Level", platform::LoadSceneMode::Additive, {})));
    for (const std::string label : {"Nope", "cards"}) {
        // The message repeats the label as it was passed: "cards" gives "Bundle Config not found
        // :cards", with no match to the config's Cards.
        EXPECT_EQ(ErrorOf<BundleSystemException>(GetParam().call(Manager(), label)), "Bundle Config not found :" + label);
    }
    EXPECT_TRUE(SceneLoaded("Level")) << "no provider was reached, so the scene stays";
    // The failure is reported by the exception alone, with nothing logged. The text after << is
    // evaluated only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(logs->Entries().empty()) << logs->Entries().front().msg;
}

// Names each case after its operation instead of its index, as in
// Operations/BundleManagerLookup.AnUnknownLabelFailsBeforeAnyProviderWork/LoadByKey.
INSTANTIATE_TEST_SUITE_P(Operations, BundleManagerLookup, ::testing::ValuesIn(kLabelledOperations),
                         [](const auto& info) { return info.param.name; });

TEST_F(ContentBundleTest, GetOfAnUnknownLabelFailsEvenWhenTheNameIsLoadedElsewhere) {
    ASSERT_TRUE(Run(Manager().LoadAddressableAsset<platform::TextAsset>("Cards", "Card1", "Card1")));
    // The label is looked up before the stored assets, so the error is a BundleSystemException and
    // not the std::out_of_range that a known label gives for an asset it has not loaded.
    EXPECT_EQ(ErrorOf<BundleSystemException>(Manager().GetAddressableAsset<platform::TextAsset>("Nope", "Card1")),
              "Bundle Config not found :Nope");
    EXPECT_EQ(TextOf("Cards", "Card1"), "one");
}

TEST_F(ContentBundleTest, TheFirstOfTwoConfigsWithOneLabelWins) {
    // GetConfig is called on the concrete class. A cast to a reference throws std::bad_cast if
    // Manager() ever returns another implementation.
    auto& manager = dynamic_cast<BundleManager&>(Manager());
    const BundleConfig* config = Run(manager.GetConfig("Twin"));
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->AssetReferences(), nullptr);
    // The twins share a label, so the name of the first reference tells which config was chosen.
    EXPECT_EQ(config->AssetReferences()->front().m_AssetName, "First");
    // Compares addresses, not contents: a repeated lookup must not build a new config.
    EXPECT_EQ(Run(manager.GetConfig("Twin")), config) << "every lookup gives the same config object";
}

TEST_F(ContentBundleTest, AConfigWhoseProviderTypeHasNoProviderFailsWithAMissingKey) {
    // The config itself is found; what is missing is a provider for its type, and the error names
    // that type.
    EXPECT_THAT(ErrorOf<std::out_of_range>(Manager().LoadAddressableAsset<platform::TextAsset>("Local", "Intro", "Intro")),
                HasSubstr("LocalAssets"));
    // This call takes the provider type directly, so it reaches the same missing entry without any
    // label.
    EXPECT_THAT(ErrorOf<std::out_of_range>(Manager().UnLoadAllAddressableAssets(BundleProviderType::LocalAssets)),
                HasSubstr("LocalAssets"));
    // The get always asks the AddressableAssets provider.
    EXPECT_EQ(ErrorOf<std::out_of_range>(Manager().GetAddressableAsset<platform::TextAsset>("Local", "Intro")),
              "Asset Local/Intro is not loaded");
}

TEST_F(BundleTest, WithoutProvidersEveryLabelledOperationFailsAfterTheLookup) {
    // The empty second argument installs no providers, while the config for Cards stays valid.
    Install(R"({"bundleConfigs": [{"label": "Cards", "providerType": 0, "assetReferences": []}]})", {});
    for (const LabelledOperation& operation : kLabelledOperations) {
        EXPECT_THAT(ErrorOf<std::out_of_range>(operation.call(Manager(), "Cards")), HasSubstr("AddressableAssets")) << operation.name;
        // With no provider at all, an unknown label still gives the config error, which shows that
        // the lookup comes first.
        EXPECT_EQ(ErrorOf<BundleSystemException>(operation.call(Manager(), "Nope")), "Bundle Config not found :Nope") << operation.name;
    }
}

// Unloading everything goes by provider type and not by label, so an empty config list does not
// get in its way.
TEST_F(BundleTest, UnloadingEverythingNeedsNoConfig) {
    Install(R"({"bundleConfigs": []})");
    EXPECT_TRUE(Run(Manager().UnLoadAllAddressableAssets(BundleProviderType::AddressableAssets)));
}

TEST_F(BundleTest, AProviderWithoutAnImplementationStopsTheManager) {
    const struct {
        // In the first case the error passes over AddressableAssets and names LocalAssets, the one
        // without an implementation. The second uses a value outside the enum, which has no name
        // and so appears as the number 7.
        std::vector<BundleProviderType> providers;
        std::string error;
    } cases[] = {
        {{BundleProviderType::AddressableAssets, BundleProviderType::LocalAssets}, "Needs to implement this provider : LocalAssets"},
        {{static_cast<BundleProviderType>(7)}, "Needs to implement this provider : 7"},
    };
    for (const auto& c : cases) {
        Install(R"({"bundleConfigs": []})", c.providers);
        try {
            // The manager is made by this call and not by Install, which is why only this call
            // needs to be inside the try.
            Manager();
            ADD_FAILURE() << "the manager was made";
        } catch (const std::logic_error& error) {
            // std::out_of_range and std::invalid_argument are also logic errors and would be
            // caught here, so the exact text is what identifies the fault.
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

TEST_F(BundleTest, ARepeatedProviderIsRefused) {
    Install(R"({"bundleConfigs": []})", {BundleProviderType::AddressableAssets, BundleProviderType::AddressableAssets});
    // A repeat gives std::invalid_argument; it is neither merged with the first entry nor ignored.
    EXPECT_THROW(Manager(), std::invalid_argument);
}

TEST(BundleConfigProviderManager, ReadsConfigsInFileOrder) {
    // B stands before A in the text, so a reader that sorted by label would fail the checks below.
    const BundleConfigProviderManager manager = BundleConfigProviderManager::FromJson(platform::ParseJson(R"({"bundleConfigs": [
        {"label": "B", "providerType": 1, "assetReferences": [
            {"address": "x/Pack", "assetName": "Pack", "subObjectName": "Cover", "isSceneAsset": false},
            {"address": "x/Level", "assetName": "Level", "isSceneAsset": true}]},
        {"label": "A", "providerType": 0}]})"));
    // Must stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(manager.ConfigFactories().size(), 2u);
    const AbstractBundleConfigFactory& first = *manager.ConfigFactories()[0];
    EXPECT_EQ(first.assetBundleId, "B");
    EXPECT_EQ(first.providerType, BundleProviderType::LocalAssets);
    ASSERT_EQ(first.assetReferences->size(), 2u);
    const NamedAssetReference& pack = (*first.assetReferences)[0];
    EXPECT_EQ(pack.assetAddress, "x/Pack");
    // With a sub-object, AssetName gives Cover alone and AddressableAssetName joins both parts as
    // Pack[Cover]. Without one, as for Level, both give the plain asset name.
    EXPECT_EQ(pack.AssetName(), "Cover");
    EXPECT_EQ(pack.AddressableAssetName(), "Pack[Cover]");
    const NamedAssetReference& level = (*first.assetReferences)[1];
    EXPECT_EQ(level.AssetName(), "Level");
    EXPECT_EQ(level.AddressableAssetName(), "Level");
    EXPECT_TRUE(level.IsSceneAsset());
    EXPECT_EQ(manager.ConfigFactories()[1]->assetBundleId, "A");
    // A left-out assetReferences stays null and does not become an empty list, so code using a
    // config has to test for it.
    EXPECT_EQ(manager.ConfigFactories()[1]->assetReferences, nullptr);
}

TEST(BundleConfigProviderManager, NamesTheFaultOfABadFile) {
    const struct {
        // The faults are parts of the message. In the last row the first config is valid, so the
        // error has to count to bundleConfigs[1] and then to the reference inside it.
        const char* json;
        const char* fault;
    } cases[] = {
        {R"([1])", "not a JSON object"},
        {R"({"configs": []})", "'bundleConfigs' is missing"},
        {R"({"bundleConfigs": [{"providerType": 0}]})", "bundleConfigs[0]: missing key 'label'"},
        {R"({"bundleConfigs": [{"label": "A", "providerType": "zero"}]})", "bundleConfigs[0]"},
        {R"({"bundleConfigs": [{"label": "A", "providerType": 0, "assetReferences": {}}]})", "'assetReferences' is not an array"},
        {R"({"bundleConfigs": [{"label": "A", "providerType": 0}, {"label": "B", "providerType": 0,
            "assetReferences": [{"assetName": "x", "isSceneAsset": false}]}]})",
         "bundleConfigs[1]: assetReferences[0]: missing key 'address'"},
    };
    for (const auto& c : cases) {
        try {
            // Each text is valid JSON, so the error must come from reading the configs. An
            // exception of another type is not caught here and fails the test.
            BundleConfigProviderManager::FromJson(platform::ParseJson(c.json));
            ADD_FAILURE() << c.json << " was read";
        } catch (const BundleSystemException& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.fault)) << c.json;
        }
    }
}

}  // namespace
}  // namespace bundles::testing

/*
 * Checks when a change of the remote URL makes the catalog reload. The URL and the updater are
 * static state of RemoteLoadPath, so the fixture resets both around each test and puts in an
 * updater that only counts. SetUrl just stores, while UpdateUrl may also clear the cache and
 * update the catalog.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bundles/ICatalogUpdater.h"
#include "bundles/RemoteLoadPath.h"

namespace bundles::testing {
namespace {

class CountingUpdater : public ICatalogUpdater {
public:
    void ClearRuntimePropertyCache() override { ++clears; }
    void UpdateCatalogs(std::vector<std::string> catalogIds) override { updates.push_back(std::move(catalogIds)); }

    int clears = 0;
    std::vector<std::vector<std::string>> updates;
};

class RemoteLoadPathTest : public ::testing::Test {
protected:
    RemoteLoadPathTest() {
        // An empty URL counts as none, so each test starts as if no URL had been set, whatever ran
        // before.
        RemoteLoadPath::SetUrl("");
        RemoteLoadPath::SetCatalogUpdater(&updater);
    }
    ~RemoteLoadPathTest() override {
        // The updater is a member of this fixture; the static pointer to it must be cleared before
        // it is destroyed.
        RemoteLoadPath::SetCatalogUpdater(nullptr);
        RemoteLoadPath::SetUrl("");
    }

    CountingUpdater updater;
};

// Only the first value (after none, or after an empty one) is merely stored; every later call
// re-points the catalog, even with the same URL.
TEST_F(RemoteLoadPathTest, EveryCallButTheFirstUpdatesTheMainCatalog) {
    const struct {
        std::string url;
        int updatesAfter;
    } calls[] = {{"https://cdn/a", 0}, {"https://cdn/a", 1}, {"https://cdn/b", 2}, {"", 3}, {"https://cdn/c", 3}, {"https://cdn/c", 4}};
    for (const auto& call : calls) {
        RemoteLoadPath::UpdateUrl(call.url);
        EXPECT_EQ(RemoteLoadPath::Url(), call.url);
        EXPECT_EQ(static_cast<int>(updater.updates.size()), call.updatesAfter) << "after '" << call.url << "'";
        EXPECT_EQ(updater.clears, call.updatesAfter) << "the cache is cleared before each update";
    }
    EXPECT_THAT(updater.updates, ::testing::Each(::testing::ElementsAre("AddressablesMainContentCatalog")));
}

TEST_F(RemoteLoadPathTest, WritingTheUrlOnlyStoresIt) {
    RemoteLoadPath::SetUrl("https://cdn/a");
    RemoteLoadPath::SetUrl("https://cdn/b");
    EXPECT_EQ(RemoteLoadPath::Url(), "https://cdn/b");
    EXPECT_EQ(updater.clears, 0);
    RemoteLoadPath::UpdateUrl("https://cdn/b");
    EXPECT_EQ(updater.updates.size(), 1u) << "a value set by SetUrl counts as set";
}

}  // namespace
}  // namespace bundles::testing

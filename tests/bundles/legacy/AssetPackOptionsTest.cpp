/*
 * Sets up packs as three parallel lists, where one index ties together a pack's name, type and
 * scenes, and checks the queries derived from them. The shared data repeats a pack name on
 * purpose, so a map built from the lists and a search through them give different answers. Later
 * tests break the agreement between the lists and expect an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "bundles/AssetPackOptions.h"

namespace bundles::testing {
namespace {

using StringList = AssetPackOptions::StringList;

// "pack-a" stands at indexes 0 and 2 with different types and scenes, so its scenes "Intro" and
// "Beach2" come from separate entries.
void Fill(AssetPackOptions& options) {
    options._packNames = {"pack-a", "pack-b", "pack-a"};
    options._packTypes = {AssetPackType::InstallTime, AssetPackType::OnDemand, AssetPackType::FastFollow};
    options._sceneNames = {StringList({"Intro"}), StringList({"Forest", "Beach"}), StringList({"Beach2"})};
}

TEST(AssetPackOptionsTest, PacksAreReadFromTheParallelLists) {
    AssetPackOptions options;
    Fill(options);
    EXPECT_EQ(options.AssetPacks(), (std::map<std::string, AssetPackType>{{"pack-a", AssetPackType::FastFollow},  // the later entry
                                                                          {"pack-b", AssetPackType::OnDemand}}));
    EXPECT_TRUE(options.IsAssetPack("pack-b"));
    EXPECT_EQ(options.GetPackType("pack-a"), AssetPackType::InstallTime);  // the first index
    EXPECT_EQ(options.GetPackType("pack-c"), std::nullopt);
    EXPECT_EQ(options.GetPackNameByScene("Beach"), "pack-b");
    EXPECT_EQ(options.GetPackNameByScene("Cave"), std::nullopt);
    EXPECT_EQ(options.GetSceneAccessInfo(),
              (std::map<std::string, std::string>{{"Intro", "pack-a"}, {"Forest", "pack-b"}, {"Beach", "pack-b"}, {"Beach2", "pack-a"}}));
}

TEST(AssetPackOptionsTest, InconsistentListsFail) {
    AssetPackOptions options;
    Fill(options);
    // "Forest" already belongs to index 1, so two entries now claim it and the scene map cannot
    // give it one pack.
    options._sceneNames[2].Add("Forest");
    EXPECT_THROW(options.GetSceneAccessInfo(), std::invalid_argument);
    // Three names now face two types, so index 2 has no type to read.
    options._packTypes.pop_back();
    EXPECT_THROW(options.AssetPacks(), std::out_of_range);
    options.ClearOptions();
    EXPECT_TRUE(options.AssetPacks().empty());
    EXPECT_FALSE(options.IsAssetPack("pack-a"));
}

TEST(AssetPackOptionsTest, AStringListWrapsItsList) {
    StringList list({"a", "b"});
    list.Add("c");
    EXPECT_TRUE(list.Remove("b"));
    EXPECT_FALSE(list.Remove("x"));
    list[0] = "z";
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), (std::vector<std::string>{"z", "c"}));
    EXPECT_TRUE(list.Contains("c"));
    // Two entries are left after the removal, so index 2 is one past the end.
    EXPECT_THROW(list[2], std::out_of_range);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
}  // namespace bundles::testing
